#!/usr/bin/env bash
# Broken content through the real executable: each case is a copy of the shipped content with
# one fault laid in (a file of tests/platform/core/fixtures/bad_content, or a shipped file edited), run
# headless; it must exit 2 with one message naming the file and the field. Then a sprite drawn
# far larger than the screen must still show what the view holds.
# Usage: bad_content_test.sh QUIMBY CONTENT FIXTURES
set -u
quimby="$1"; content="$2"; fixtures="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0; passed=0

# A fresh copy of the shipped content with the fixtures under broken/.
fresh() {
  rm -rf "$work/content" "$work/data"
  cp -r "$content" "$work/content"
  cp -r "$fixtures/broken" "$work/content/broken"
}
run() { "$quimby" --content "$work/content" --data-dir "$work/data" --headless "$@" >"$work/out" 2>"$work/err"; echo $? >"$work/rc"; }
# expect NAME MENTION... : exit 2 and every mention in the one message
expect() {
  local name="$1"; shift
  local ok=1
  [ "$(cat "$work/rc")" = "2" ] || { ok=0; echo "FAILED: $name: exit $(cat "$work/rc"), not 2"; }
  [ "$(grep -c '^content error: ' "$work/err")" = "1" ] || { ok=0; echo "FAILED: $name: not one content error"; }
  for m in "$@"; do
    grep -qF -- "$m" "$work/err" || { ok=0; echo "FAILED: $name: no \"$m\" in the message"; }
  done
  if [ "$ok" = 1 ]; then passed=$((passed + 1)); else failures=$((failures + 1)); tail -3 "$work/err"; fi
}
edit_json() {  # edit_json FILE PYTHON-STATEMENTS (the document is `d`)
  python3 - "$1" "$2" <<'EOF'
import json, sys
path, code = sys.argv[1], sys.argv[2]
d = json.load(open(path))
exec(code)
json.dump(d, open(path, "w"))
EOF
}

# Fixture files, one fault each: scene|mention|mention...
while IFS='|' read -r scene mentions; do
  [ -z "$scene" ] && continue
  fresh
  run --seconds 1 --scene "$scene"
  IFS='|' read -r -a parts <<<"$mentions"
  expect "$scene" "$scene" "${parts[@]}"
done <<'EOF'
broken/levels/self_tileset.tmj|field 'source'|map itself
broken/levels/map_as_tileset.tmj|field 'source'|is not a Tiled tileset
broken/levels/unknown_tile.tmj|entity 'Ground'|field 'data'|tile id 9
broken/levels/missing_tileset.tmj|field 'source'|'broken/levels/nowhere.tsj' is not found
broken/levels/broken_tileset.tmj|field 'source'|broken/levels/broken.tsj|malformed JSON
broken/levels/missing_template.tmj|entity 'Door'|field 'template'|broken/templates/nowhere.json
broken/scenes/missing_template.json|entity 'Crate'|field 'template'|broken/templates/nowhere.json
broken/scenes/cut_svg.json|entity 'Sign'|field 'sprite'|broken/sprites/cut.svg|cut short
broken/scenes/huge_svg.json|entity 'Sign'|field 'sprite'|broken/sprites/huge.svg|100000 x 100000
EOF

fresh
python3 -c '
import sys
n = 20000
sys.stdout.write("{\"entities\": [" + "{\"name\": \"Branch\", \"children\": [" * n + "{\"name\": \"Leaf\"}" + "]}" * n + "]}")
' >"$work/content/broken/scenes/deep.json"
run --seconds 1 --scene broken/scenes/deep.json
expect "children 20000 deep" "broken/scenes/deep.json" "field 'children'" "more than 64 deep"

# Shipped files with one fault each.
level="levels/nivel_1.tmj"
fresh; edit_json "$work/content/$level" 'd["tilesets"][0]["source"] = "nivel_1.tmj"'
run --seconds 1 --scene nivel_1
expect "level whose tileset is itself" "$level" "field 'source'" "map itself"

fresh; edit_json "$work/content/$level" '
layer = next(l for l in d["layers"] if l["type"] == "tilelayer")
layer["data"][5] = 4000'
run --seconds 1 --scene nivel_1
expect "level with an unknown tile" "$level" "field 'data'" "tile id 4000"

fresh; rm "$work/content/levels/forest.tsj"
run --seconds 1 --scene nivel_1
expect "level without its tileset" "$level" "field 'source'" "'levels/forest.tsj' is not found"

fresh; edit_json "$work/content/$level" '
def objects(layers):
    for l in layers:
        yield from l.get("objects", [])
        yield from objects(l.get("layers", []))
box = next(o for o in objects(d["layers"]) if o.get("width", 0) > 0 and o.get("type"))
box["type"] = "templates/level/gone.json"
box["name"] = "Gone"'
run --seconds 1 --scene nivel_1
expect "level object without its template" "$level" "entity 'Gone'" "field 'template'" "templates/level/gone.json"

fresh; edit_json "$work/content/build.json" 'd["scenes"].append({"name": "folder", "file": "scenes"})'
run --seconds 1
last=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["scenes"]) - 1)' "$work/content/build.json")
expect "build table naming a folder" "build.json" "field 'scenes[$last].file'" "'scenes' is a folder"

hero="$work/content/hero/sprites/idle_0.svg"
fresh; sed -i 's/width="80" height="100"/width="100000" height="100000"/' "$hero"
run --seconds 3 --scene scenes/hero_test.json
expect "hero sprite of 100000 px" "hero/sprites/idle_0.svg" "field 'sprite'" "100000 x 100000" "8192"

fresh; head -c "$(( $(wc -c <"$hero") / 2 ))" "$content/hero/sprites/idle_0.svg" >"$hero"
run --seconds 3 --scene scenes/hero_test.json
expect "hero sprite cut short" "hero/sprites/idle_0.svg" "field 'sprite'" "cut short"

# A wall 6000 units wide, mirrored and turned 30 degrees about x = 4 (928 px): every frame is
# drawn (30 trace lines) and the screenshot shows its black and white halves, not the blue
# background, on both sides of the edge that runs from about (730, 0) to (1130, 720).
fresh
run --seconds 0.5 --scene broken/scenes/huge_sprite.json --trace "$work/t.jsonl" --watch scene.name \
  --screenshot "$work/shot.png" --at 0.25
if [ "$(cat "$work/rc")" = 0 ] && [ "$(wc -l <"$work/t.jsonl")" = 30 ] && python3 - "$work/shot.png" <<'EOF'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
assert depth == 8 and colour in (2, 6), (depth, colour)
channels = 3 if colour == 2 else 4
stride = width * channels
raw, rows, prev = zlib.decompress(idat), [], bytearray(stride)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - channels] if i >= channels else 0
        b, c = prev[i], prev[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
def rgb(x, y):
    return tuple(rows[y][x * channels:x * channels + 3])
probes = {(500, 360): 0, (1200, 360): 255, (950, 20): 255, (5, 5): 0, (5, 715): 0,
          (1275, 5): 255, (980, 715): 0}
bad = [(p, rgb(*p)) for p, want in probes.items() if any(abs(v - want) > 55 for v in rgb(*p))]
if bad:
    print("pixels not as drawn:", bad)
    sys.exit(1)
EOF
then passed=$((passed + 1)); else failures=$((failures + 1)); echo "FAILED: huge sprite drawn"; tail -3 "$work/err"; fi

echo "bad content: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
