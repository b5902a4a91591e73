#!/usr/bin/env bash
# Holds Right from the start of a level for 60 s of play (more than twice the longest recorded
# run, and a hero who only holds Right does the same on every try) and checks that the hero never gets
# to its end: every ordinary, totem, bonus and secret level has to ask for more than running
# right on the beat. Without level names it checks every such scene of content/build.json
# (nivel_*, totem_*, bonus_*, secret*), so a new level is checked as soon as it is in the table.
# The end of a level, in the trace: its watermelon or totem taken, or the game leaving it for
# another scene (a death only reloads the same one).
set -u
quimby="$1"; content="$2"; shift 2
seconds=60
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

if [ "$#" -gt 0 ]; then
  levels="$*"
else
  levels="$(python3 - "$content/build.json" <<'PY'
import json, re, sys
for scene in json.load(open(sys.argv[1]))["scenes"]:
    if re.match(r"(nivel_|totem_|bonus_|secret)", scene["name"]) and not scene.get("reserved"):
        print(scene["name"])
PY
)" || { echo "FAILED: the build table cannot be read"; exit 1; }
fi
[ -n "$levels" ] || { echo "FAILED: no level in the build table"; exit 1; }

printf '{"t": 0.0, "key": "Right", "down": true}\n' >"$work/right.jsonl"
for level in $levels; do
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$level" --scene "$level" \
    --seconds "$seconds" --input "$work/right.jsonl" --trace "$work/$level.jsonl" \
    --watch Watermelon.cogido,totemLogic.cogido,gameMANAGEMENT.muertes \
    >"$work/out" 2>"$work/err" || { fail "$level runs headless"; continue; }
  python3 - "$work/$level.jsonl" "$level" "$seconds" <<'PY' || fail "$level: holding Right must not finish it"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
level, seconds = sys.argv[2], float(sys.argv[3])
start = next((i for i, r in enumerate(rows) if r["scene"] == level), None)
assert start is not None, "never in " + level
assert rows[-1]["t"] >= seconds - 0.1, "the run stopped early"
for r in rows[start:]:
    assert r["scene"] == level, "left for %s at %.2f s" % (r["scene"], r["t"])
    assert not r["v"]["Watermelon.cogido"], "its watermelon taken at %.2f s" % r["t"]
    assert not r["v"]["totemLogic.cogido"], "its totem taken at %.2f s" % r["t"]
print(level, "not finished by holding Right for", seconds, "s;", rows[-1]["v"]["gameMANAGEMENT.muertes"] or 0, "deaths")
PY
done

[ "$failures" -eq 0 ] && echo "hold Right: no level finished ($(echo $levels | wc -w) checked)"
[ "$failures" -eq 0 ]
