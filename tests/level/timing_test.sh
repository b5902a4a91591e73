#!/usr/bin/env bash
# Timing the player can see, read from traces of the real executable over shipped content.
#   timing_test.sh QUIMBY CONTENT beat DT   the first level left to itself for 92 s at frame step
#                                           DT: the hero jumps in the first frame that reaches
#                                           each 1.5 s of the beat, none of them early or late
#   timing_test.sh QUIMBY CONTENT dash      a dash at the top of a jump in the hero's test ground
#                                           lasts its 0.1 s and moves him dashingPower * 0.1
set -u
quimby="$1"; content="$2"; mode="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

case "$mode" in
beat)
  dt="$4"
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene nivel_1 --seconds 92 \
    --dt "$dt" --trace "$work/beat.jsonl" \
    --watch scene.name,time.game,PlayerMovement.isJumping,PlayerMovement.EstaVivo,Rigidbody2D.velocity.y \
    >"$work/out" 2>"$work/err" || fail "the first level runs headless for 92 s at $dt s a frame"
  python3 - "$work/beat.jsonl" "$dt" <<'PY' || fail "the beat keeps 1.5 s at $dt s a frame"
import json, math, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
dt = float(sys.argv[2])
level = [r["v"] for r in rows if r["scene"] == "nivel_1" and r["v"]["Rigidbody2D.velocity.y"] is not None]
assert len(level) == len(rows), "the hero is missing from some frame of nivel_1"
assert all(v["PlayerMovement.EstaVivo"] for v in level), "the hero died"
# The beat starts with the hero, in the first frame of the level.
start = level[0]["time.game"]
jumps, before = [], level[0]["Rigidbody2D.velocity.y"]
for v in level[1:]:
    vy = v["Rigidbody2D.velocity.y"]
    if vy > 10 and vy - before > 10:
        assert v["PlayerMovement.isJumping"], v
        jumps.append(v["time.game"] - start)
    before = vy
beats = int((level[-1]["time.game"] - start) / 1.5)
assert len(jumps) == beats, (len(jumps), beats, jumps[-3:])
for k, t in enumerate(jumps, 1):
    # The first frame whose time reaches the beat: not before it, and less than a frame after.
    assert -1e-6 <= t - 1.5 * k < dt - 1e-6, ("jump", k, "at", t)
PY
  ;;
dash)
  # Left alone, the hero jumps at 1.5 s; holding the dash key from 1.6 s dashes at the top.
  printf '{"t": 1.6, "key": "J", "down": true}\n{"t": 2.6, "key": "J", "down": false}\n' >"$work/dash.jsonl"
  for dt in 0.016666666666666666 0.02; do
    "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data$dt" \
      --scene "$content/scenes/hero_test.json" --seconds 3 --dt "$dt" --input "$work/dash.jsonl" \
      --trace "$work/dash$dt.jsonl" \
      --watch time.game,tag:Player.position.x,PlayerMovement.isDashing,PlayerMovement.dashingPower,PlayerMovement.dashingTime,Rigidbody2D.velocity.x \
      >"$work/out" 2>"$work/err" || fail "the hero's test ground runs headless at $dt s a frame"
    python3 - "$work/dash$dt.jsonl" <<'PY' || fail "the dash lasts its time at $dt s a frame"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
dashing = [i for i, v in enumerate(rows) if v["PlayerMovement.isDashing"]]
assert dashing, "never dashed"
first, end = dashing[0], dashing[-1] + 1
assert dashing == list(range(first, end)), "one dash only"
began, ended = rows[first], rows[end]
speed, length = began["PlayerMovement.dashingPower"], began["PlayerMovement.dashingTime"]
assert abs(length - 0.1) < 1e-6, length
assert began["Rigidbody2D.velocity.x"] == speed, began
# From the frame it starts in to the frame it ends in: its own length, and that long at speed.
lasted = ended["time.game"] - began["time.game"]
assert abs(lasted - length) < 1e-6, ("lasted", lasted)
moved = ended["tag:Player.position.x"] - began["tag:Player.position.x"]
assert abs(moved - speed * length) < 1e-3, ("moved", moved, "expected", speed * length)
# Nothing steers him, so once it has ended no further step carries him at the dash's speed.
after = rows[end + 1]["tag:Player.position.x"] - ended["tag:Player.position.x"]
assert abs(after) < 1e-3, ("moved on after the dash", after)
PY
  done
  ;;
*)
  echo "usage: timing_test.sh QUIMBY CONTENT beat DT | dash"; exit 2 ;;
esac

[ "$failures" -eq 0 ] && echo "timing $mode: all checks passed"
[ "$failures" -eq 0 ]
