#!/usr/bin/env bash
# Plays world 1's levels 1-2 to 1-5 headless with their recorded input scripts (nivel_N_play.jsonl)
# and checks the trace: each one reaches its watermelon without a death, carrying its medal, the
# game records both in the level's slots, the level sits at its build index in world 1's row
# and plays a forest tune, and no animator is asked for a state it does not have.
set -u
quimby="$1"; content="$2"; shift 2
levels="${*:-2 3 4 5}"  # the levels to play (their N in nivel_N); all four by default
here="$(dirname "$0")"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

for n in $levels; do
  level="nivel_$n"
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$n" --scene "$level" --seconds 26 \
    --input "$here/${level}_play.jsonl" --trace "$work/$level.jsonl" \
    --watch scene.index,gameMANAGEMENT.muertes,Medal.cogido,Watermelon.cogido,gameMANAGEMENT.watermelon,gameMANAGEMENT.medals,gameMANAGEMENT.audioChoose \
    >"$work/out" 2>"$work/err" || { fail "$level runs headless"; continue; }
  grep -h "cannot play" "$work/out" "$work/err" && fail "$level plays only states that exist"
  python3 - "$work/$level.jsonl" "$level" "$n" <<'PY' || fail "$level: the playthrough takes the medal to the watermelon without a death"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
level, n = sys.argv[2], int(sys.argv[3])
v = lambda r, k: r["v"][k]
inside = [r for r in rows if r["scene"] == level]
assert inside, "never in " + level
index = v(inside[0], "scene.index")
assert index == n + 3, ("build index", index)
tune = v(inside[0], "gameMANAGEMENT.audioChoose")[index - 1]
assert "forest" in tune, tune
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in inside), "a death on the way"
goal = next((r for r in inside if v(r, "Watermelon.cogido")), None)
assert goal, "the watermelon is never reached"
assert any(v(r, "Medal.cogido") for r in inside if r["t"] < goal["t"]), "the medal is not carried"
slot = n - 1
last = rows[-1]
assert v(last, "gameMANAGEMENT.watermelon")[slot] is True, "the level's watermelon is not recorded"
assert v(last, "gameMANAGEMENT.medals")[slot] is True, "the level's medal is not recorded"
print(level, "reached its watermelon with its medal at", round(goal["t"], 2), "s")
PY
done

[ "$failures" -eq 0 ] && echo "world 1 ($levels): all checks passed"
[ "$failures" -eq 0 ]
