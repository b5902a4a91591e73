#!/usr/bin/env bash
# Runs the game headless the way outside checks do and checks exit codes, traces and messages.
set -u
quimby="$1"; content="$2"; fixtures="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0; passed=0
run() { "$quimby" --content "$content" --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err"; echo $? >"$work/rc"; }
check() {  # check NAME CONDITION...
  local name="$1"; shift
  if "$@"; then passed=$((passed + 1)); else failures=$((failures + 1)); echo "FAILED: $name"; cat "$work/err"; fi
}
rc_is() { [ "$(cat "$work/rc")" = "$1" ]; }
rc_nonzero() { [ "$(cat "$work/rc")" != "0" ] && [ "$(cat "$work/rc")" -lt 128 ]; }
err_has() { grep -qF -- "$1" "$work/err"; }

run --headless --seconds 2 --trace "$work/t.jsonl" --watch scene.name,time.timeScale
check "two seconds exit 0" rc_is 0
check "120 trace lines" test "$(wc -l <"$work/t.jsonl")" = 120
check "well-formed trace lines" python3 -c '
import json, sys
for n, line in enumerate(open(sys.argv[1]), 1):
    d = json.loads(line)
    assert list(d) == ["frame", "t", "scene", "v"], d
    assert d["frame"] == n and set(d["v"]) == {"scene.name", "time.timeScale"}, d
' "$work/t.jsonl"

# --no-draw only leaves the pictures out: the same play gives the same trace, frame for frame.
printf '{"t": 0.2, "key": "Right", "down": true}\n{"t": 3.0, "key": "J", "down": true}\n' >"$work/play.jsonl"
w=tag:Player.position,PlayerMovement.EstaVivo,PlayerMovement.canDash,scene.name
run --headless --scene nivel_1 --seconds 4 --input "$work/play.jsonl" --trace "$work/drawn.jsonl" --watch "$w"
run --headless --no-draw --scene nivel_1 --seconds 4 --input "$work/play.jsonl" --trace "$work/undrawn.jsonl" --watch "$w"
check "--no-draw exits 0" rc_is 0
check "--no-draw plays the same frames" cmp -s "$work/drawn.jsonl" "$work/undrawn.jsonl"
run --no-draw --seconds 1
check "--no-draw without --headless exits 2" rc_is 2
check "and says why" err_has "--no-draw goes with --headless"

# A layer mask shows as the names of content/layers.json.
run --headless --scene nivel_1 --seconds 0.1 --trace "$work/t.jsonl" --watch PlayerMovement.groundLayer
check "layer mask in the trace" python3 -c '
import json, sys
d = json.loads(open(sys.argv[1]).readline())
assert d["v"]["PlayerMovement.groundLayer"] == ["Default", "Ground", "Platform"], d
' "$work/t.jsonl"

run --headless --seconds 1 --trace "$work/t.jsonl" --watch NoSuchType.field
check "unknown watch type" rc_nonzero
check "unknown watch type message" err_has "unknown component type 'NoSuchType'"

printf '{"t": 0, "key": "Space", "down": true}\n{"t": 0.5, "key": \n' >"$work/bad.jsonl"
run --headless --seconds 1 --input "$work/bad.jsonl"
check "malformed input line" rc_nonzero
check "malformed input names the line" err_has "bad.jsonl:2: malformed JSON"

for fixture in unknown_component unknown_field wrong_type missing_template malformed; do
  run --headless --seconds 1 --scene "$fixtures/$fixture.json"
  check "bad content $fixture" rc_is 2
  check "bad content $fixture names the file" err_has "$fixture.json"
done
run --headless --seconds 1 --scene "$fixtures/unknown_field.json"
check "unknown field names the entity" err_has "entity 'Hero'"
check "unknown field names the field" err_has "field 'colums'"

run --headless --seconds 1 --scene no_such_scene
check "unknown scene name" rc_is 2
check "unknown scene name message" err_has "unknown scene 'no_such_scene'"
run --headless --seconds 1 --scene 99
check "unknown scene index" rc_is 2
check "unknown scene index message" err_has "no scene with build index 99"
run --headless --seconds 1 --scene ../../etc/passwd.json
check "scene outside content" rc_is 2

run --headless --frobnicate
check "unknown option" rc_is 2
check "unknown option message" err_has "unknown option '--frobnicate'"

# --language is the device language: with no save yet the game speaks it; it beats the
# environment's locale.
for case in "es 1" "fr 2" "de 4" "en 0"; do
  set -- $case
  rm -rf "$work/fresh"
  LANG=es_ES.UTF-8 run --headless --frames 2 --language "$1" --data-dir "$work/fresh" \
    --trace "$work/lang.jsonl" --watch gameMANAGEMENT.idioma
  check "--language $1 exit 0" rc_is 0
  check "--language $1 gives idioma $2" python3 -c '
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
assert lines and all(l["v"]["gameMANAGEMENT.idioma"] == int(sys.argv[2]) for l in lines), lines
' "$work/lang.jsonl" "$2"
done
run --headless --frames 1 --language xx
check "unknown language" rc_is 2
check "unknown language message" err_has 'unknown language "xx"'

# Files that cannot be written or read are errors with a message, never a silent success.
run --headless --seconds 0.5 --screenshot /dev/full --at 0.1
check "screenshot onto a full disk" rc_is 2
check "screenshot onto a full disk message" err_has "/dev/full"
mkdir -p "$work/folder"
run --headless --seconds 0.5 --input "$work/folder"
check "input script that is a folder" rc_is 2
check "input script that is a folder message" err_has "$work/folder"
run --headless --seconds 0.5 --input /dev/zero
check "endless input script" rc_is 2
check "endless input script message" err_has "/dev/zero"
head -c 70000 /dev/zero | tr '\0' ' ' >"$work/long.jsonl"
printf '{"t": 0, "key": "Space", "down": true}\n' >>"$work/long.jsonl"
run --headless --seconds 0.5 --input "$work/long.jsonl"
check "overlong input line" rc_is 2
check "overlong input line names the line" err_has "long.jsonl:1:"

# Headless, the log stays on standard error; in a window it goes to a file in the data folder,
# the previous run's kept beside it.
rm -rf "$work/logs"
run --headless --frames 2 --data-dir "$work/logs"
check "headless log on stderr" err_has "Games service: activated"
check "headless run writes no log file" test ! -e "$work/logs/quimby.log"
run --frames 2 --data-dir "$work/logs"
check "window run exit 0" rc_is 0
check "window run names its log" err_has "Log: $work/logs/quimby.log"
check "window run keeps stderr quiet" test "$(grep -c 'Games service' "$work/err")" = 0
check "window log file has the lines" grep -qF "Games service: activated" "$work/logs/quimby.log"
echo "older run" >>"$work/logs/quimby.log"
run --frames 2 --data-dir "$work/logs"
check "previous log kept" grep -qF "older run" "$work/logs/quimby.log.old"
check "new log started afresh" test "$(grep -c 'older run' "$work/logs/quimby.log")" = 0

# The catalogue for content authors: every registered component, its fields and operations.
"$quimby" --components >"$work/out" 2>"$work/err"; echo $? >"$work/rc"
check "catalogue exits 0" rc_is 0
check "catalogue lists the hero's fields" grep -qE '^  jumpingPower: float' "$work/out"
check "catalogue lists operations" grep -qE '^  Muerte\(' "$work/out"
"$quimby" --components --json >"$work/out" 2>"$work/err"; echo $? >"$work/rc"
check "catalogue as JSON" python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
types = {c["name"]: c for c in d["components"]}
pm = types["PlayerMovement"]
assert {"name": "speed", "type": "float", "range": "0 to 100"} in pm["fields"], pm["fields"][:3]
assert {"name": "isJumping", "type": "bool"} in pm["fields"]
assert any(o["name"] == "Muerte" for o in pm["operations"])
assert types["gameMANAGEMENT"]["executionOrder"] < 0
' "$work/out"
cat >"$work/fast.json" <<'JSON'
{"entities": [{"name": "Hero", "components": [{"type": "PlayerMovement", "speed": 1000}]}]}
JSON
run --headless --seconds 0.1 --scene "$work/fast.json"
check "a field outside its range is bad content" rc_is 2
check "the range error names the field" err_has "field 'speed': value 1000 is outside the allowed range 0 to 100"
run --json
check "--json alone is refused" rc_is 2
check "--json alone says why" err_has "--json goes with --components"

echo "cli: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
