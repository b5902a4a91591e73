#!/usr/bin/env bash
# The robot and glider test grounds played headless: the glider, who has no gravity and rises
# with every beat, stays inside the ground's box (under the ceiling, between the end walls)
# whichever way he is steered, the camera never shows past the box, and neither form asks an
# animator for a state it does not have.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

# Steering held from the start: none, up, up and left, down and right.
for steer in none Up Up+Left Down+Right; do
  : >"$work/in.jsonl"
  if [ "$steer" != none ]; then
    for key in ${steer//+/ }; do printf '{"t": 0.0, "key": "%s", "down": true}\n' "$key" >>"$work/in.jsonl"; done
  fi
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$steer" \
    --scene scenes/hero_glider_test.json --seconds 12 --input "$work/in.jsonl" \
    --trace "$work/glide.jsonl" --watch tag:Player.position,tag:MainCamera.position,Camera.orthographicSize,CameraNoise.amplitudeGain \
    >"$work/out" 2>"$work/err" || fail "the glider ground runs steering $steer"
  python3 - "$work/glide.jsonl" <<'PY' || fail "the glider steering $steer stays inside the box"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
hero = [r["v"]["tag:Player.position"] for r in rows if r["v"]["tag:Player.position"]]
assert len(hero) > 600, len(hero)
# The box: the ground's top at 0, the ceiling's underside at 8, the end walls' inner faces at
# -12 and 24 (the hero's position is his feet).
assert max(p["y"] for p in hero) < 8, max(p["y"] for p in hero)
assert min(p["y"] for p in hero) > -0.5, min(p["y"] for p in hero)
assert -12 < min(p["x"] for p in hero) and max(p["x"] for p in hero) < 24, (min(p["x"] for p in hero), max(p["x"] for p in hero))
# The view, 16:9 around the camera, stays within the camera bounds (-13..25, -1.5..9), apart
# from the shakes (a death on the spikes shakes it), which move it on top of the bounds.
for r in rows:
    if r["v"]["CameraNoise.amplitudeGain"]:
        continue
    c, half = r["v"]["tag:MainCamera.position"], r["v"]["Camera.orthographicSize"]
    assert c["y"] + half <= 9.01 and c["y"] - half >= -1.51, (r["t"], c)
    assert c["x"] + half * 16 / 9 <= 25.01 and c["x"] - half * 16 / 9 >= -13.01, (r["t"], c)
PY
  grep -h "cannot play" "$work/out" "$work/err" && fail "the glider plays only states that exist"
done

# The robot form: walk right, fire, pound and thrust up on the way.
printf '%s\n' '{"t": 0.0, "key": "Right", "down": true}' '{"t": 1.0, "key": "Space", "down": true}' \
  '{"t": 1.2, "key": "Space", "down": false}' >"$work/robot.jsonl"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_robot" \
  --scene scenes/hero_robot_test.json --seconds 4 --input "$work/robot.jsonl" \
  >"$work/out" 2>"$work/err" || fail "the robot ground runs"
grep -h "cannot play" "$work/out" "$work/err" && fail "the robot plays only states that exist"

[ "$failures" -eq 0 ] && echo "hero grounds: all checks passed"
[ "$failures" -eq 0 ]
