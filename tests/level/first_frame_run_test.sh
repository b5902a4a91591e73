#!/usr/bin/env bash
# The first picture of the shipped level, taken by the real executable in the very frame that
# loads it, against the level started directly (--scene, whose first frame has run a whole
# update): the hand-over from the main menu must look the same, and so must the reload 1 s after a
# death, but for the death counter, which then shows 1.
set -u
quimby="$1"; content="$2"; here="$(dirname "$0")"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
run() { "$quimby" --headless --content "$content" --data-dir "$work/data_$1" "${@:2}" >"$work/out" 2>"$work/err" || fail "the $1 run"; }
share() { python3 "$here/png_compare.py" "$@" || echo 1; }
below() { python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) < float(sys.argv[2]) else 1)" "$1" "$2"; }
counter=(1040 0 240 100)  # the death counter's box, top right

run reference --scene nivel_1 --seconds 0.05 --screenshot "$work/reference.png" --at 0
# Without --scene the game opens on the main menu; Return (the keys taken), Return (Play: the
# intro of a new game), Escape (the intro skipped to world 1's list), Return (the first level)
# loads the level from there, in the frame the trace first names it.
printf '{"t": 0.5, "key": "Return", "down": true}\n{"t": 0.5, "key": "Return", "down": false}\n{"t": 0.8, "key": "Return", "down": true}\n{"t": 0.8, "key": "Return", "down": false}\n{"t": 1.8, "key": "Escape", "down": true}\n{"t": 1.8, "key": "Escape", "down": false}\n{"t": 3.3, "key": "Return", "down": true}\n{"t": 3.3, "key": "Return", "down": false}\n' >"$work/menu.jsonl"
run find --seconds 4.5 --input "$work/menu.jsonl" --trace "$work/find.trace" --watch scene.name
loaded=$(python3 -c "import json, sys; print(next(r['t'] for r in map(json.loads, open(sys.argv[1])) if r['scene'] == 'nivel_1'))" "$work/find.trace") \
  || fail "the main menu starts the level"
run handover --seconds "$(python3 -c "print(${loaded:-0} + 0.05)")" --input "$work/menu.jsonl" \
  --screenshot "$work/handover.png" --at "${loaded:-0}"
d=$(share "$work/reference.png" "$work/handover.png")
below "$d" 0.01 || fail "the first frame after the main menu shows the level as it starts ($d of it differs)"

# Running right into the level's first hazard; the reload is the first frame after the death
# whose hero is not the dead one.
printf '{"t": 0.0, "key": "Right", "down": true}\n' >"$work/run.jsonl"
run death --scene nivel_1 --seconds 12 --input "$work/run.jsonl" --trace "$work/death.trace" \
  --watch PlayerMovement.EstaVivo
at=$(python3 - "$work/death.trace" <<'PY'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
dead = next(i for i, r in enumerate(rows) if r["v"]["PlayerMovement.EstaVivo"] is False)
print(next(r["t"] for r in rows[dead:] if r["v"]["PlayerMovement.EstaVivo"] is not False))
PY
) || fail "the run dies and comes back"
run reload --scene nivel_1 --seconds "$(python3 -c "print(${at:-0} + 0.05)")" --input "$work/run.jsonl" \
  --screenshot "$work/reload.png" --at "${at:-0}"
d=$(share "$work/reference.png" "$work/reload.png" --outside "${counter[@]}")
below "$d" 0.01 || fail "the reload's first frame shows the level as it starts ($d of it differs)"
d=$(share "$work/reference.png" "$work/reload.png" --inside "${counter[@]}")
below 0.01 "$d" || fail "the reload's first frame counts the death ($d of the counter differs)"

[ "$failures" -eq 0 ] && echo "first frames: all checks passed"
exit "$failures"
