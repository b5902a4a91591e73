#!/usr/bin/env bash
# A key or finger pressed and let go between two frames (down and up at the same script time)
# still counts: a tap of the dash key, or of the on-screen dash button, at the top of the hero's
# first jump dashes, and a tap of F3 shows the developer overlay (a second tap hides it again).
set -u
quimby="$1"; content="$2"; here="$(dirname "$0")"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
tap() { for t in "${@:2}"; do printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$t" "$1" "$t" "$1"; done; }

# The beat's first jump leaves the ground at 1.5 s and turns to fall at about 1.93 s. The
# on-screen dash button sits at the bottom right, left of the fly button.
tap J 1.95 >"$work/dash_key.jsonl"
printf '{"t": 1.95, "touch": 0, "x": 0.797, "y": 0.875, "down": true}\n{"t": 1.95, "touch": 0, "x": 0.797, "y": 0.875, "down": false}\n' \
  >"$work/dash_button.jsonl"
for how in key button; do
  "$quimby" --headless --content "$content" --data-dir "$work/data_$how" --scene nivel_1 --seconds 2.5 \
    --input "$work/dash_$how.jsonl" --trace "$work/dash_$how.trace" \
    --watch PlayerMovement.isDashing >"$work/out" 2>"$work/err" || fail "the dash $how run"
  python3 - "$work/dash_$how.trace" <<'PY' || fail "a tap of the dash $how at the top of a jump dashes"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
dashing = [r["t"] for r in rows if r["v"]["PlayerMovement.isDashing"]]
assert dashing, "never dashed"
assert 1.94 <= dashing[0] <= 1.97, dashing[0]
PY
done

# F3 against F4, which does nothing but is a key as well (keys hide the touch controls).
shot() {
  "$quimby" --headless --content "$content" --data-dir "$work/data_$1" --scene nivel_1 --seconds 1.1 \
    --input "$work/$1.jsonl" --screenshot "$work/$1.png" --at 1.0 >"$work/out" 2>"$work/err" || fail "the $1 run"
}
tap F3 0.5 >"$work/f3.jsonl"; tap F3 0.5 0.7 >"$work/f3twice.jsonl"; tap F4 0.5 >"$work/f4.jsonl"
for run in f3 f3twice f4; do shot "$run"; done
shown=$(python3 "$here/png_compare.py" "$work/f3.png" "$work/f4.png") || fail "comparing the F3 picture"
hidden=$(python3 "$here/png_compare.py" "$work/f3twice.png" "$work/f4.png") || fail "comparing the F3 F3 picture"
python3 -c "import sys; sys.exit(0 if float('${shown:-0}') > 0.001 else 1)" || fail "a tap of F3 shows the overlay ($shown of the picture changed)"
python3 -c "import sys; sys.exit(0 if float('${hidden:-1}') == 0 else 1)" || fail "a second tap of F3 hides it ($hidden of the picture changed)"

[ "$failures" -eq 0 ] && echo "quick taps: all checks passed"
exit "$failures"
