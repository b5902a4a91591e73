#!/usr/bin/env bash
# The hero's animator names in the real executable over shipped content: a run of the first
# level that flies, dashes, dies and comes back, and a glider run through its beat jumps, must
# leave no "no parameter" or "no such state" complaint of an animator in the log (an unknown
# name does nothing on screen, so the log is where it shows).
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; }
complaints() { grep -h "^Animator (.*\(no parameter\|no such state\)" "$work/out" "$work/err"; }

# Keyboard: steer right all along, fly from 1.9 s to 2.6 s, dash after the second beat's top;
# without flying over the wide gap he falls into it and dies.
cat >"$work/level.jsonl" <<'IN'
{"t": 0.0, "key": "Right", "down": true}
{"t": 1.9, "key": "Space", "down": true}
{"t": 2.6, "key": "Space", "down": false}
{"t": 3.6, "key": "J", "down": true}
{"t": 3.7, "key": "J", "down": false}
IN
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene nivel_1 --seconds 12 \
  --input "$work/level.jsonl" --trace "$work/level.trace" \
  --watch PlayerMovement.isFlying,PlayerMovement.isDashing,gameMANAGEMENT.muertes \
  >"$work/out" 2>"$work/err" || fail "the first level runs headless"
python3 - "$work/level.trace" <<'PY' || fail "the level run flies, dashes and dies"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
assert any(r["v"]["PlayerMovement.isFlying"] for r in rows), "never flew"
assert any(r["v"]["PlayerMovement.isDashing"] for r in rows), "never dashed"
assert max(r["v"]["gameMANAGEMENT.muertes"] or 0 for r in rows) == 1, "did not die once"
PY
if complaints; then fail "the level run's animators know every name the hero gives them"; fi

"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data2" \
  --scene scenes/hero_glider_test.json --seconds 3.5 --trace "$work/glider.trace" \
  --watch PlayerMovement.planeando >"$work/out" 2>"$work/err" || fail "the glider scene runs headless"
python3 - "$work/glider.trace" <<'PY' || fail "the glider scene glides"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
assert rows and all(r["v"]["PlayerMovement.planeando"] for r in rows[1:]), "not gliding"
PY
if complaints; then fail "the glider's animators know every name the hero gives them"; fi

[ "$failures" -eq 0 ] && echo "animation names: all checks passed"
[ "$failures" -eq 0 ]
