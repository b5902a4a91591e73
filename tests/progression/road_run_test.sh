#!/usr/bin/env bash
# nivel_1 played headless through the real executable, from a new game to the watermelon and
# back to the menu: the hero stops on the low planks, jumps to the medal on the high plank on
# the next beat, flies the wide gap and waits out the spike pit; the goal freezes the game
# clock and the result screen counts the watermelon and the medal on the real clock; its Main
# menu button loads build index 1 a second later. A replay of the finished level (a save that
# holds it) runs the chronometer and grades the run against the level's limits.
set -u
quimby="$1"; savetool="$2"; content="$3"
here="$(dirname "$0")"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,scene.index,time.timeScale,time.game,Medal.cogido,Watermelon.cogido
watch=$watch,gameMANAGEMENT.watermelon,gameMANAGEMENT.medals,gameMANAGEMENT.gems
watch=$watch,gameMANAGEMENT.gemsTime,gameMANAGEMENT.muertes,gameMANAGEMENT.revisaSkinTiempo
watch=$watch,gameMenuManagement.results,resultMenu.revSandia,resultMenu.revMedalla
watch=$watch,resultMenu.revCrono,resultMenu.enciendeTiempo,timerClock.contador
watch=$watch,timerClock.tiempoFinal,timerClock.recordCheck,timerClock.records

# play NAME INPUT SECONDS [SAVE.json]: nivel_1 from that save (none: a new game).
play() {
  local name="$1" input="$2" seconds="$3" save="${4:-}"
  mkdir -p "$work/data_$name"
  if [ -n "$save" ]; then
    "$savetool" write "$save" "$work/data_$name/player.save" || { fail "$name: the save is written"; return 1; }
  fi
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$name" --scene nivel_1 \
    --seconds "$seconds" --input "$input" --trace "$work/$name.jsonl" --watch "$watch" \
    >"$work/out" 2>"$work/err" || { fail "$name: the run exits 0"; return 1; }
  grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
    "$work/out" "$work/err" && fail "$name: every animator has what the level asks of it"
  return 0
}

# save NAME TIER TIME: a player who has finished level 0 with its medal.
save() {
  python3 - "$work/$1.json" "$2" "$3" <<'PY'
import json, sys
path, gem, time = sys.argv[1], sys.argv[2], float(sys.argv[3])
record = {"watermelon": [True] + [False] * 24, "currentWatermelons": 1,
          "medals": [True] + [False] * 24, "currentMedals": 1, "gems": [gem] + ["nada"] * 24,
          "gemsTime": [time] + [999.0] * 24, "currentGems": int(gem in ("platino", "max")),
          "totems": [False] * 5, "currentTotems": 0, "width": 1280, "height": 720,
          "fullscreen": False, "volumen": 1.0, "music": 1.0, "recienAbierto": False,
          "muertesTotales": 0, "saltosTotales": 0, "idioma": 0, "characterNumber": 0,
          "cosasRaras": [False] * 3}
json.dump(record, open(path, "w"))
PY
}

# A first finish with the medal, then the result screen's Main menu.
if play first "$here/nivel_1_medal.jsonl" 20.5; then
  python3 - "$work/first.jsonl" <<'PY' || fail "the first finish: medal, goal, frozen clock, the tally on the real clock, the menu"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
level = [r for r in rows if r["scene"] == "nivel_1"]
took = next(r for r in level if v(r, "Medal.cogido"))
assert 6.0 < took["t"] < 7.0, ("the medal is taken on the high plank after the beat at 6 s", took["t"])
goal = next(i for i, r in enumerate(rows) if v(r, "Watermelon.cogido"))
g = rows[goal]
assert v(g, "Medal.cogido") and v(g, "gameMANAGEMENT.muertes") == 0
assert v(g, "gameMANAGEMENT.watermelon")[0] and v(g, "gameMANAGEMENT.medals")[0], "both won at the touch"
assert not v(rows[goal - 1], "gameMANAGEMENT.medals")[0], "the medal counts only at the goal"
# From the touch on the game clock stands still while the real clock runs.
frozen = [r for r in rows[goal:] if r["scene"] == "nivel_1"]
assert all(v(r, "time.timeScale") == 0 for r in frozen)
assert len({v(r, "time.game") for r in frozen}) == 1, "the game clock stopped"
assert v(g, "gameMenuManagement.results")
# The tally starts 1.5 s of real time after the touch: the watermelon step waits 0.5 s, then
# the medal step 0.5 s, then the chronometer switches on (a first finish) and the tally ends.
def first(key):
    return next(r["t"] for r in frozen if v(r, key))
t0 = g["t"]
assert abs(first("resultMenu.revSandia") - t0 - 2.0) < 0.03, first("resultMenu.revSandia") - t0
assert abs(first("resultMenu.revMedalla") - t0 - 2.5) < 0.03, first("resultMenu.revMedalla") - t0
assert abs(first("resultMenu.revCrono") - t0 - 2.5) < 0.03, first("resultMenu.revCrono") - t0
assert first("resultMenu.enciendeTiempo") == first("resultMenu.revSandia")
# A first finish keeps no time.
assert all(v(r, "timerClock.contador") == 0 for r in level)
assert v(frozen[-1], "gameMANAGEMENT.gems")[0] == "nada" and v(frozen[-1], "gameMANAGEMENT.gemsTime")[0] == 999
# Main menu (the result screen's selected button) pressed at 18.5 s: build index 1 at 19.5 s.
menu = next(r for r in rows if v(r, "scene.index") == 1)
assert abs(menu["t"] - 19.5) < 0.03, menu["t"]
assert v(menu, "gameMANAGEMENT.watermelon")[0] and v(menu, "gameMANAGEMENT.medals")[0]
open(sys.argv[1] + ".menu", "w").write(menu["scene"])
PY
  # The save reaches the disk when the main menu starts (it writes the manager's progress).
  if "$savetool" dump "$work/data_first/player.save" >"$work/first.save.json"; then
    python3 - "$work/first.save.json" "$(cat "$work/first.jsonl.menu" 2>/dev/null)" <<'PY' || fail "the save after the main menu holds level 0's watermelon and medal"
import json, sys
saved, menu = json.load(open(sys.argv[1])), sys.argv[2]
held = (saved["watermelon"][0], saved["medals"][0])
assert menu == "menu", menu
assert held == (True, True), (menu, held)
assert saved["currentWatermelons"] == 1 and saved["currentMedals"] == 1, saved
PY
  else
    fail "the save can be read back"
  fi
fi

# Replays, from a save that holds the level. The playthrough (13.2 s) earns platinum; with a
# dash on the last stretch (13.12 s) it beats the max limit, which on a level already at
# platinum gives max. The medal run (14.73 s) earns gold, which never lowers a better tier.
printf '{"t": 0.0, "key": "Right", "down": true}\n{"t": 9.5, "key": "Space", "down": true}\n{"t": 10.0, "key": "Space", "down": false}\n{"t": 12.7, "key": "J", "down": true}\n{"t": 12.7, "key": "J", "down": false}\n' >"$work/dash.jsonl"
check_replay() {  # NAME INPUT HELD_TIER HELD_TIME RUN_TIER LEVEL_TIER BEST(run|HELD_TIME)
  save "$1" "$3" "$4"
  play "$1" "$2" 17.5 "$work/$1.json" || return
  python3 - "$work/$1.jsonl" "$3" "$4" "$5" "$6" "$7" <<'PY' || fail "replay $1: $3 at $4 s, a run graded $5, the level $6"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
held, held_time, run, tier, best = sys.argv[2], float(sys.argv[3]), sys.argv[4], sys.argv[5], sys.argv[6]
v = lambda r, k: r["v"][k]
assert all(r["scene"] == "nivel_1" for r in rows)
limits = v(rows[0], "timerClock.records")
assert all(abs(a - b) < 1e-4 for a, b in zip(limits, [24, 18, 15.5, 14, 13.15])), limits
goal = next(i for i, r in enumerate(rows) if v(r, "Watermelon.cogido"))
counts = [v(r, "timerClock.contador") for r in rows]
assert counts[0] < 0.05 and counts[goal - 1] > 12, (counts[0], counts[goal - 1])
assert all(b >= a for a, b in zip(counts[:goal], counts[1:goal])), "it only counts up"
assert len(set(counts[goal:])) == 1, "it stops at the goal"
final = v(rows[-1], "timerClock.tiempoFinal")
assert final == counts[goal], (final, counts[goal])
assert v(rows[-1], "timerClock.recordCheck") == run, (v(rows[-1], "timerClock.recordCheck"), final)
assert v(rows[goal - 1], "gameMANAGEMENT.gems")[0] == held
end = rows[-1]
assert v(end, "gameMANAGEMENT.gems")[0] == tier, v(end, "gameMANAGEMENT.gems")[0]
want = final if best == "run" else held_time
assert abs(v(end, "gameMANAGEMENT.gemsTime")[0] - want) < 1e-4, (v(end, "gameMANAGEMENT.gemsTime")[0], want)
# The result screen's chronometer step runs too (no first watermelon, so no switching on).
assert v(end, "resultMenu.revCrono") and not v(end, "resultMenu.enciendeTiempo")
print(f"{sys.argv[1].rsplit('/', 1)[-1]}: {final:.2f} s, graded {run}")
PY
}
check_replay clean "$here/../level/playthrough.jsonl" nada 999 platino platino run
check_replay dash "$work/dash.jsonl" platino 13.2 max max run
check_replay slower "$here/nivel_1_medal.jsonl" platino 13.2 oro platino 13.2

[ "$failures" -eq 0 ] && echo "nivel_1's road: all checks passed"
[ "$failures" -eq 0 ]
