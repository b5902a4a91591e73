#!/usr/bin/env bash
# The on-screen stick's value from an input script steers the hero of the shipped level, whose
# touch controls include the stick widget: pushed right he runs right, pushed left he runs left.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

for side in right left; do
  x=1; [ "$side" = left ] && x=-1
  printf '{"t": 0.1, "stick": [%s, 0]}\n' "$x" >"$work/$side.jsonl"
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$side" --scene nivel_1 --seconds 0.6 \
    --input "$work/$side.jsonl" --trace "$work/$side.trace" \
    --watch tag:Player.position.x,PlayerMovement.horizontal \
    >"$work/out" 2>"$work/err" || fail "the $side stick run"
  python3 - "$work/$side.trace" "$x" <<'PY' || fail "the stick pushed $side steers the hero $side"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
sign = float(sys.argv[2])
before = [r for r in rows if r["t"] < 0.09]
after = rows[-1]
x0 = before[-1]["v"]["tag:Player.position.x"]
x1 = after["v"]["tag:Player.position.x"]
assert after["v"]["PlayerMovement.horizontal"] == sign, after
assert (x1 - x0) * sign > 1.0, (x0, x1)
PY
done

[ "$failures" -eq 0 ] && echo "stick runs: all checks passed"
exit "$failures"
