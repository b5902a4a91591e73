#!/usr/bin/env bash
# A box at rest on a floor whose animation clip grows it, played headless through the real
# executable over the shipped content (with the clip beside it): the box lies still, drawn
# exactly where it is, until the floor grows under it, then rests on the grown floor.
set -u
quimby="$1"; content="$(cd "$2" && pwd)"; here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

# A copy of the shipped content (a content folder reads only files inside it), with the clip
# and its controller in a folder of their own.
cp -R "$content" "$work/content"
mkdir "$work/content/physics_checks"
cp "$here/fixtures/grow.clip.json" "$here/fixtures/grow.controller.json" "$work/content/physics_checks/"

"$quimby" --headless --no-draw --content "$work/content" --data-dir "$work/data" \
  --scene "$here/fixtures/growing_floor.json" --seconds 3.5 --trace "$work/trace.jsonl" \
  --watch tag:Box.position.y,Rigidbody2D.drawnPosition.y,BoxCollider.size.y \
  >"$work/out" 2>"$work/err" || fail "the run"
python3 - "$work/trace.jsonl" <<'PY' || fail "the box rests drawn where it is and is lifted by the grown floor"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
rows = [(r["t"], r["v"]) for r in rows if r["scene"] == "growing_floor"]
assert rows, "the scene never ran"
def at(lo, hi):
    return [v for t, v in rows if lo <= t <= hi]
# At rest (asleep from about 0.5 s) on the floor's top at y = 0.
resting = at(1.0, 1.98)
assert resting, "no frames before the floor grows"
for v in resting:
    y = v["tag:Box.position.y"]
    assert abs(y - 0.5) < 0.03, y
    assert v["Rigidbody2D.drawnPosition.y"] == y, ("drawn away from where it lies", v)
# Lifted onto the grown floor's top at y = 1, and at rest there again.
lifted = at(3.2, 3.5)
assert lifted, "no frames after the floor grew"
for v in lifted:
    y = v["tag:Box.position.y"]
    assert abs(y - 1.5) < 0.05, ("left in the floor", y)
    assert v["Rigidbody2D.drawnPosition.y"] == y, ("drawn away from where it lies", v)
PY
[ "$failures" -eq 0 ] && echo "physics run: all checks passed"
exit "$failures"
