#!/usr/bin/env bash
# The robot's shots against the shipped breakable block as it comes, through the real
# executable: level 5-2 (nivel_22) played from its recording (tests/level/nivel_22_play.jsonl)
# in a copy of the content whose cage and wall blocks keep the template's own areas (the
# level widens them). The first shot is fired point-blank at the cage, a later one at the
# wall from a few units: each block met breaks, and every shot is at any time either flying
# at full speed or spent (its collider off), never stopped with its collider on.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

cp -r "$content" "$work/content"
python3 - "$work/content/levels/nivel_22.tmj" <<'PY' || fail "the level's blocks are found"
import json, sys
path = sys.argv[1]
level = json.load(open(path))
found = 0
def strip(layers):
    global found
    for layer in layers:
        strip(layer.get("layers", []))
        for o in layer.get("objects", []):
            if (o.get("type") or o.get("template") or "").endswith("breakable_block.json"):
                found += 1
                o["properties"] = [p for p in o.get("properties", []) if p["name"] != "BoxCollider.size"]
strip(level["layers"])
assert found >= 2, found
json.dump(level, open(path, "w"))
PY

watch=gameMANAGEMENT.muertes,Medal.cogido,name:cage1/Bloque.active,name:wall0/Bloque.active
watch=$watch,tag:disparo.position,name:Disparo.goShootGo.active,name:Disparo.CircleCollider.enabled
watch=$watch,name:Disparo.Rigidbody2D.velocity
"$quimby" --headless --no-draw --content "$work/content" --data-dir "$work/data" --scene nivel_22 --seconds 22 \
  --input "$(dirname "$0")/../level/nivel_22_play.jsonl" --trace "$work/trace.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "nivel_22 runs headless"
python3 - "$work/trace.jsonl" <<'PY' || fail "each block shot breaks, and no shot stops unspent"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
first = lambda pred, after=0: next(i for i, r in enumerate(rows) if i >= after and pred(r))
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in rows), "he lives"

# Frames since the watched shot appeared: it rests until its push in its second frame.
age, since = [], None
for i, r in enumerate(rows):
    here = v(r, "tag:disparo.position") is not None
    since = (since + 1 if since is not None else 0) if here else None
    age.append(since)
for i, r in enumerate(rows):
    if age[i] is None or age[i] < 3:
        continue
    spent = v(r, "name:Disparo.goShootGo.active")
    if spent:
        assert v(r, "name:Disparo.CircleCollider.enabled") is False, (r["t"], "spent, yet colliding")
    else:
        speed = abs(v(r, "name:Disparo.Rigidbody2D.velocity")["x"])
        assert speed > 13, (r["t"], "a shot at rest, unspent", v(r, "tag:disparo.position"), speed)

for block in ("cage1", "wall0"):
    key = f"name:{block}/Bloque.active"
    broken = first(lambda r: v(r, key) is False)
    shots = [i for i in range(broken - 3, broken + 1) if v(rows[i], "tag:disparo.position") is not None]
    assert shots, (block, "broken with no shot near it", rows[broken]["t"])
assert any(v(r, "Medal.cogido") for r in rows), "the medal behind the cage"
PY

[ "$failures" -eq 0 ] && echo "breakable shot: all checks passed"
[ "$failures" -eq 0 ]
