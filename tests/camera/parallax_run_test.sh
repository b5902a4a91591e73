#!/usr/bin/env bash
# The menu's world map in the real executable: its test camera visits each world and then
# backs out to the whole map; in every frame each layer stands at its fraction of the
# camera's movement (sky 0.9, far range 0.7, hills 0.4, the map itself still), in the very
# frame the camera moves. The run loads without a complaint and takes a screenshot.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

"$quimby" --headless --content "$content" --data-dir "$work/data" --scene scenes/world_map_test.json \
  --seconds 7 --trace "$work/map.trace" --screenshot "$work/map.png" --at 6.5 \
  --watch tag:MainCamera.position,tag:mapSky.position,tag:mapFar.position,tag:mapHills.position,tag:mapNear.position,Camera.orthographicSize \
  >"$work/out" 2>"$work/err" || fail "the world map run"
[ -s "$work/map.png" ] || fail "the screenshot of the whole map"
grep -h "ParallaxEffect on\|^Animator " "$work/out" "$work/err" && fail "a layer or the tour complains"

python3 - "$work/map.trace" <<'PY' || fail "each layer follows its fraction of the camera in the frame the camera moves"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
assert len(rows) > 400, len(rows)
start = rows[0]["tag:MainCamera.position"]
layers = {"tag:mapSky.position": 0.9, "tag:mapFar.position": 0.7, "tag:mapHills.position": 0.4,
          "tag:mapNear.position": 0.0}
seen = set()
for i, v in enumerate(rows):
    cam = v["tag:MainCamera.position"]
    seen.add(round(cam["x"], 3))
    for name, m in layers.items():
        p = v[name]
        want = m * (cam["x"] - start["x"])
        assert abs(p["x"] - want) < 1e-3, (i, name, p, cam)
        assert abs(p["y"]) < 1e-6, (i, name, p)  # sideways only
assert {0.0, 20.0, 40.0, 60.0, 80.0, 100.0, 50.0} <= seen, sorted(seen)
assert abs(rows[-1]["Camera.orthographicSize"] - 36.6) < 1e-3, rows[-1]
PY

[ "$failures" -eq 0 ] || exit 1
echo "world map parallax: ok"
