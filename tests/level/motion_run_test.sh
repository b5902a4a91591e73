#!/usr/bin/env bash
# Plays the first level headless and checks the motion on screen in the trace: the hero is drawn
# moving every frame while the simulation moves him in 50 steps a second (60 frames), and the
# follow camera keeps its height through the beat jumps, rises to a ledge he lands on, follows
# him down when he falls off it and keeps the spike pit in view after the flight.
set -u
quimby="$1"; content="$2"; here="$(dirname "$0")"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
watch=tag:Player.position,Rigidbody2D.drawnPosition,tag:MainCamera.position,PlayerMovement.isGrounded

# No input: the hero jumps in place on the beat.
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/d1" --scene nivel_1 --seconds 8 \
  --trace "$work/idle.jsonl" --watch "$watch" >"$work/out" 2>"$work/err" || fail "the idle run"
python3 - "$work/idle.jsonl" <<'PY' || fail "the camera holds its height through the beat jumps"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
level = [v for v in rows if v["tag:MainCamera.position"] and v["tag:Player.position"]]
heights = [v["tag:Player.position"]["y"] for v in level]
assert max(heights) - min(heights) > 2.5, "the hero did not jump"
ys = [v["tag:MainCamera.position"]["y"] for v in level]
assert max(ys) - min(ys) < 0.3, (min(ys), max(ys))
PY

# Run right onto the high ledge, stand there for three beats, then walk off its left side.
printf '%s\n' '{"t": 0.0, "key": "Right", "down": true}' '{"t": 8.4, "key": "Right", "down": false}' \
  '{"t": 12.2, "key": "Left", "down": true}' >"$work/ledge_in.jsonl"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/d2" --scene nivel_1 --seconds 15.5 \
  --input "$work/ledge_in.jsonl" --trace "$work/ledge.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the ledge run"
python3 - "$work/ledge.jsonl" <<'PY' || fail "the hero is drawn moving every frame at a steady pace"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
run = [r["v"] for r in rows if 0.3 <= r["t"] <= 1.4]  # flat ground at full speed
sim = [v["tag:Player.position"]["x"] for v in run]
drawn = [v["Rigidbody2D.drawnPosition"]["x"] for v in run]
steps = [b - a for a, b in zip(drawn, drawn[1:])]
mean = sum(steps) / len(steps)
assert mean > 0.1, mean
assert all(abs(s - mean) <= 0.1 * mean for s in steps), steps
# The simulation itself moves in fixed steps: every sixth frame runs none.
simSteps = [b - a for a, b in zip(sim, sim[1:])]
assert sum(1 for s in simSteps if s == 0) >= len(simSteps) // 6 - 1, simSteps
assert all(abs(d - s) <= 0.17 for d, s in zip(drawn, sim)), "drawn far from simulated"
PY
python3 - "$work/ledge.jsonl" <<'PY' || fail "the camera rises to the ledge and holds there through the beats"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
on = [r["v"] for r in rows if 8.9 <= r["t"] <= 12.1]
assert all(v["tag:Player.position"]["y"] > 10 for v in on if v["PlayerMovement.isGrounded"])
ys = [v["tag:MainCamera.position"]["y"] for v in on]
assert min(ys) > 10.9, min(ys)  # the hero on the ledge sits just under the middle of the view
assert max(ys) - min(ys) < 0.3, (min(ys), max(ys))
PY
python3 - "$work/ledge.jsonl" <<'PY' || fail "the camera follows the hero down off the ledge"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
after = [r["v"] for r in rows if r["t"] >= 12.2]
down = next(i for i, v in enumerate(after) if v["Rigidbody2D.drawnPosition"]["y"] < 7)
falling = after[:down + 1]
# The view comes down with him (with where he is drawn) before he is down, never leaving him
# more than the band under its middle.
assert falling[-1]["tag:MainCamera.position"]["y"] < 10, falling[-1]
for v in falling:
    assert v["Rigidbody2D.drawnPosition"]["y"] >= v["tag:MainCamera.position"]["y"] - 2.21, v
# Down on the ground the view frames it again (held at the level's bottom bound, 7.5).
landed = next(r["t"] for r in rows if r["t"] >= 12.2 and r["v"]["PlayerMovement.isGrounded"]
              and r["v"]["Rigidbody2D.drawnPosition"]["y"] < 6.6)
later = next(r["v"] for r in rows if r["t"] >= landed + 0.6)
assert later["tag:MainCamera.position"]["y"] < 7.6, later
PY

# The scripted playthrough: after the flight over the wide gap the hero lands and jumps over
# the spike pit (its spikes lie at y 4 to 4.5); the view must keep them well inside.
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/d3" --scene nivel_1 --seconds 13.2 \
  --input "$here/playthrough.jsonl" --trace "$work/play.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the playthrough run"
python3 - "$work/play.jsonl" <<'PY' || fail "the spike pit stays in view on the jump after the flight"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
flew = [r for r in rows if r["v"]["tag:Player.position"] and r["v"]["tag:Player.position"]["y"] > 12.5 and r["t"] > 9]
assert flew, "no flight"
jump = [r["v"] for r in rows if 11.6 <= r["t"] <= 13.0]
assert max(v["tag:Player.position"]["y"] for v in jump) > 9, "no jump over the pit"
for v in jump:
    assert v["tag:MainCamera.position"]["y"] - 5.5 <= 2.5, v  # the view's bottom edge
PY

[ "$failures" -eq 0 ] && echo "motion: all checks passed"
[ "$failures" -eq 0 ]
