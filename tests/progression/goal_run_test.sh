#!/usr/bin/env bash
# The goal test ground played headless through the real executable. Holding Right, the hero
# takes the medal on his way and finishes level 0 at the watermelon: the goal and the medal are
# recorded in the same frame, never the medal alone. A first finish keeps no time; on a replay
# (a save that holds the level) the chronometer runs until the goal and the run's tier only
# ever raises the level's tier and lowers its best time.
set -u
quimby="$1"; savetool="$2"; content="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=gameMANAGEMENT.watermelon,gameMANAGEMENT.currentWatermelons,gameMANAGEMENT.medals
watch=$watch,gameMANAGEMENT.currentMedals,gameMANAGEMENT.gems,gameMANAGEMENT.gemsTime
watch=$watch,gameMANAGEMENT.revisaSkinSandias,gameMANAGEMENT.revisaSkinMedallas
watch=$watch,gameMANAGEMENT.revisaSkinTiempo,gameMANAGEMENT.dondeAndo,gameMANAGEMENT.botonVuelvo
watch=$watch,Watermelon.cogido,Medal.cogido,timerClock.contador,timerClock.tiempoFinal
watch=$watch,timerClock.recordCheck,tag:Player.position.x

printf '{"t": 0.0, "key": "Right", "down": true}\n' >"$work/right.jsonl"
: >"$work/still.jsonl"

# play NAME INPUT [SAVE.json]: a run of 3 s on the test ground from that save (none: a new game).
play() {
  local name="$1" input="$2" save="${3:-}"
  mkdir -p "$work/data_$name"
  if [ -n "$save" ]; then
    "$savetool" write "$save" "$work/data_$name/player.save" || { fail "$name: the save is written"; return 1; }
  fi
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$name" \
    --scene scenes/goal_test.json --seconds 3 --input "$input" \
    --trace "$work/$name.jsonl" --watch "$watch" >"$work/out" 2>"$work/err" || { fail "$name: the run exits 0"; return 1; }
}

# save NAME HELD GEM TIME: a save of a player who has finished level 0 (HELD true) or not.
save() {
  python3 - "$work/$1.json" "$2" "$3" "$4" <<'PY'
import json, sys
path, held, gem, time = sys.argv[1], sys.argv[2] == "true", sys.argv[3], float(sys.argv[4])
record = {"watermelon": [held] + [False] * 24, "currentWatermelons": int(held),
          "medals": [False] * 25, "currentMedals": 0, "gems": [gem] + ["nada"] * 24,
          "gemsTime": [time] + [999.0] * 24, "currentGems": int(gem in ("platino", "max")),
          "totems": [False] * 5, "currentTotems": 0, "width": 1280, "height": 720,
          "fullscreen": False, "volumen": 1.0, "music": 1.0, "recienAbierto": False,
          "muertesTotales": 0, "saltosTotales": 0, "idioma": 0, "characterNumber": 0,
          "cosasRaras": [False] * 3}
json.dump(record, open(path, "w"))
PY
}

# A first finish, with the medal carried.
if play first "$work/right.jsonl"; then
  python3 - "$work/first.jsonl" <<'PY' || fail "a first finish records the goal and the carried medal"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"]["gameMANAGEMENT." + k] if "." not in k else r["v"][k]
won = [i for i, r in enumerate(rows) if v(r, "watermelon")[0]]
assert won, "the goal was never reached"
goal = won[0]
carried = [i for i, r in enumerate(rows) if r["v"]["Medal.cogido"]]
assert carried and carried[0] < goal - 10, ("the medal is picked up on the way", carried[:1], goal)
# The medal counts only at the goal, in the same frame as the goal itself.
first_medal = next(i for i, r in enumerate(rows) if v(r, "medals")[0])
assert first_medal == goal, (first_medal, goal)
assert rows[goal]["v"]["Watermelon.cogido"] is True
end = rows[-1]
assert v(end, "watermelon") == [True] + [False] * 24, v(end, "watermelon")
assert v(end, "medals") == [True] + [False] * 24, v(end, "medals")
assert (v(end, "currentWatermelons"), v(end, "currentMedals")) == (1, 1)
assert v(end, "revisaSkinSandias") and v(end, "revisaSkinMedallas")
assert not v(end, "revisaSkinTiempo")
assert (v(end, "dondeAndo"), v(end, "botonVuelvo")) == (2, 1)
# The hero reached the watermelon at x = 12 (its half width and his).
assert 10.5 < rows[goal]["v"]["tag:Player.position.x"] < 12.5, rows[goal]["v"]["tag:Player.position.x"]
# No time on a first finish: the chronometer never ran.
assert all(r["v"]["timerClock.contador"] == 0 for r in rows)
assert v(end, "gems")[0] == "nada" and v(end, "gemsTime")[0] == 999, (v(end, "gems")[0], v(end, "gemsTime")[0])
# The goal hands over to the in-game menu, which stops the game clock for the result screen,
# so the goal's root, which goes a second of game time after the touch, is still there.
assert end["v"]["Watermelon.cogido"] is True
PY
fi

# Standing still, the hero never reaches the goal: nothing is recorded.
if play still "$work/still.jsonl"; then
  python3 - "$work/still.jsonl" <<'PY' || fail "without reaching the goal nothing is recorded"
import json, sys
end = json.loads(open(sys.argv[1]).read().splitlines()[-1])["v"]
assert not any(end["gameMANAGEMENT.watermelon"]) and not any(end["gameMANAGEMENT.medals"]), end
assert end["Watermelon.cogido"] is False and end["Medal.cogido"] is False
assert not end["gameMANAGEMENT.revisaSkinSandias"]
PY
fi

# Replays: the run of about 1.4 s is under the test ground's max limit (1.6 s).
check_replay() {  # NAME HELD_TIER HELD_TIME EXPECTED_TIER SKIN_CHECK BEST(run|HELD_TIME)
  save "$1" true "$2" "$3"
  play "$1" "$work/right.jsonl" "$work/$1.json" || return
  python3 - "$work/$1.jsonl" "$2" "$3" "$4" "$5" "$6" <<'PY' || fail "replay $1: $2 at $3 s becomes $4"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
held, held_time, expected, skin, best = sys.argv[2], float(sys.argv[3]), sys.argv[4], sys.argv[5] == "true", sys.argv[6]
g = lambda r, k: r["v"]["gameMANAGEMENT." + k]
goal = next(i for i, r in enumerate(rows) if r["v"]["Watermelon.cogido"])
counts = [r["v"]["timerClock.contador"] for r in rows]
# The chronometer counts from the start and stands still from the goal on.
assert counts[goal - 1] > 1.0, counts[goal - 1]
assert all(b >= a for a, b in zip(counts[:goal], counts[1:goal])), "it only counts up"
assert len(set(counts[goal:])) == 1, "it stops at the goal"
final = rows[goal]["v"]["timerClock.tiempoFinal"]
assert final == counts[goal], (final, counts[goal])
assert rows[goal]["v"]["timerClock.recordCheck"] == "max", rows[goal]["v"]["timerClock.recordCheck"]
# Before the goal the level keeps what the save held.
assert g(rows[goal - 1], "gems")[0] == held
end = rows[-1]
assert g(end, "gems")[0] == expected, g(end, "gems")[0]
assert g(end, "revisaSkinTiempo") == skin
want = final if best == "run" else held_time
assert abs(g(end, "gemsTime")[0] - want) < 1e-6, (g(end, "gemsTime")[0], want)
# A replay is no new goal.
assert not g(end, "revisaSkinSandias")
PY
}
check_replay gold oro 50 platino true run
check_replay platinum platino 50 max false run
check_replay best_kept max 1.25 max false 1.25

[ "$failures" -eq 0 ] && echo "goal test ground: all checks passed"
[ "$failures" -eq 0 ]
