#!/usr/bin/env bash
# The ghost of the best run on the goal test ground, played headless through the real
# executable. A timed replay that sets a new best time leaves the level's ghost file in the
# data folder; the next timed run shows the ghost going the same way while the hero stands
# still, touching nothing; a damaged ghost file is left out with one log line, and the next
# best run writes a good one over it.
set -u
quimby="$1"; savetool="$2"; content="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

data="$work/data"
ghost="$data/ghosts/goal_test.ghost"
watch=ghostRecorder.recording,ghostRecorder.written,ghostRecorder.samples,ghostRunner.showing
watch=$watch,ghostRunner.position,ghostRunner.samples,tag:Player.position.x,Watermelon.cogido
watch=$watch,Medal.cogido,timerClock.tiempoFinal,gameMANAGEMENT.gemsTime

printf '{"t": 0.0, "key": "Right", "down": true}\n' >"$work/right.jsonl"
: >"$work/still.jsonl"

# A player who finished level 0 at gold in 50 s: every run there is timed, and ~1.4 s is a best.
mkdir -p "$data"
python3 - "$work/save.json" <<'PY'
import json, sys
record = {"watermelon": [True] + [False] * 24, "currentWatermelons": 1,
          "medals": [False] * 25, "currentMedals": 0, "gems": ["oro"] + ["nada"] * 24,
          "gemsTime": [50.0] + [999.0] * 24, "currentGems": 0,
          "totems": [False] * 5, "currentTotems": 0, "width": 1280, "height": 720,
          "fullscreen": False, "volumen": 1.0, "music": 1.0, "recienAbierto": False,
          "muertesTotales": 0, "saltosTotales": 0, "idioma": 0, "characterNumber": 0,
          "cosasRaras": [False] * 3}
json.dump(record, open(sys.argv[1], "w"))
PY
"$savetool" write "$work/save.json" "$data/player.save" || fail "the save is written"

# play NAME INPUT SECONDS: a run on the test ground in the data folder.
play() {
  "$quimby" --headless --no-draw --content "$content" --data-dir "$data" \
    --scene scenes/goal_test.json --seconds "$3" --input "$2" \
    --trace "$work/$1.jsonl" --watch "$watch" >"$work/out" 2>"$work/err" || { fail "$1: the run exits 0"; return 1; }
}

# 1. The first timed run: no ghost yet; at the goal the new best is written.
if play best "$work/right.jsonl" 3; then
  [ -s "$ghost" ] || fail "a new best writes $ghost"
  python3 - "$work/best.jsonl" <<'PY' || fail "a new best writes the ghost and shows none"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
assert not any(r["ghostRunner.showing"] for r in rows), "no ghost before there is one"
assert rows[0]["ghostRecorder.recording"], "the timed run is recorded from the start"
goal = next(i for i, r in enumerate(rows) if r["Watermelon.cogido"])
assert not rows[goal - 1]["ghostRecorder.written"]
end = rows[-1]
assert end["ghostRecorder.written"] and not end["ghostRecorder.recording"], end
# About 30 samples a second over the run.
final = end["timerClock.tiempoFinal"]
assert 1.0 < final < 2.0 and end["gameMANAGEMENT.gemsTime"][0] == final, final
assert abs(end["ghostRecorder.samples"] - (final * 30 + 1)) <= 2, (end["ghostRecorder.samples"], final)
PY
  grep -q "Ghost file" "$work/err" && fail "a clean run logs nothing about the ghost"
fi

# 2. The next timed run, standing still: the ghost walks the best run's way to the goal and
# is gone at the end of its path; the medal and the goal it passes stay where they are.
cp "$ghost" "$work/good.ghost"
if play race "$work/still.jsonl" 2.5; then
  python3 - "$work/race.jsonl" <<'PY' || fail "the next timed run shows the ghost moving"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
shown = [i for i, r in enumerate(rows) if r["ghostRunner.showing"]]
assert shown and shown[0] == 0, "the ghost is out from the first frame"
assert shown == list(range(len(shown))), "it shows until its path ends, then stays gone"
xs = [rows[i]["ghostRunner.position"]["x"] for i in shown]
assert all(b >= a for a, b in zip(xs, xs[1:])) and xs[-1] - xs[0] > 10, (xs[0], xs[-1])
assert len(shown) < len(rows) - 30, "it is gone after its path"
assert rows[0]["ghostRunner.samples"] > 30
assert all(r["tag:Player.position.x"] < 1 for r in rows[:len(shown)]), "the hero stood still"
# It touches nothing: no medal carried, no goal reached, no new time.
assert not any(r["Medal.cogido"] or r["Watermelon.cogido"] for r in rows)
assert not rows[-1]["ghostRecorder.written"]
PY
  cmp -s "$ghost" "$work/good.ghost" || fail "a run that does not finish leaves the ghost file as it was"
fi

# 3. A damaged ghost file: one log line, no ghost; this run's new best writes a good file.
python3 - "$ghost" <<'PY'
import sys
b = bytearray(open(sys.argv[1], "rb").read())
b[len(b) // 2] ^= 0x40
open(sys.argv[1], "wb").write(b)
PY
if play damaged "$work/right.jsonl" 3; then
  [ "$(grep -c 'Ghost file' "$work/err")" -eq 1 ] || fail "a damaged ghost file gives one log line"
  grep -q "Ghost file .*goal_test.ghost ignored: bad checksum" "$work/err" || fail "the line names the file and the damage"
  python3 - "$work/damaged.jsonl" <<'PY' || fail "a damaged ghost file shows no ghost"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
assert not any(r["ghostRunner.showing"] for r in rows)
assert all(r["ghostRunner.samples"] == 0 for r in rows)
assert rows[-1]["ghostRecorder.written"]
PY
  if play after "$work/still.jsonl" 1; then
    python3 - "$work/after.jsonl" <<'PY' || fail "the best run after a damaged file leaves a good ghost"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
assert rows[0]["ghostRunner.showing"]
PY
  fi
fi

[ "$failures" -eq 0 ] && echo "ghost of the best run: all checks passed"
[ "$failures" -eq 0 ]
