#!/usr/bin/env bash
# The gallery panel through the real executable, from the start scene: on the title page, G
# held and T pressed opens it with one button per gallery scene of the build table (the title
# page's own buttons hidden, the first gallery selected); Escape closes it back to the title
# page; a gallery's button starts that scene half a second later. Either key alone does nothing.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }
combo() { printf '{"t": %s, "key": "G", "down": true}\n' "$1"; tap T "$2" "$2"; printf '{"t": %s, "key": "G", "down": false}\n' "$3"; }
watch=scene.name,menuManager.dondeEstoy,galleryUnlock.abierto,galleryUnlock.galerias
watch=$watch,name:Pagina0.active,name:Jugar.active,name:Galeria/Panel.active
for n in 1 2 3 4; do watch=$watch,name:Galeria_$n.active,name:Galeria_$n/Label.Text.text; done
run() {  # NAME SECONDS
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$1" \
    --seconds "$2" --input "$work/$1.jsonl" --trace "$work/$1.trace" --watch "$watch" \
    >"$work/out" 2>"$work/err" || { fail "the $1 run exits 0"; return 1; }
}

# Either key alone, then the two: the panel; Escape: the title page again.
{ tap T 0.8 0.85; tap G 1.0 1.05; combo 1.3 1.5 1.6; tap Escape 2.0 2.05; } >"$work/close.jsonl"
if run close 2.5; then
  python3 - "$work/close.trace" "$content/build.json" <<'PY' || fail "G held and T open the panel of galleries; Escape closes it"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
# Every gallery of the build table, in its order (the panel reads the table).
built = [s["name"] for s in json.load(open(sys.argv[2]))["scenes"] if s["name"].startswith("gallery_")]
v = lambda t: next(r for r in rows if r["t"] >= t - 1e-9)["v"]
assert not any(r["v"]["galleryUnlock.abierto"] for r in rows if r["t"] < 1.45), "a key alone opened it"
shown = v(1.8)
assert shown["galleryUnlock.abierto"] and shown["name:Galeria/Panel.active"]
assert not shown["name:Jugar.active"] and shown["name:Pagina0.active"] and shown["menuManager.dondeEstoy"] == 0
assert shown["galleryUnlock.galerias"] == built, shown["galleryUnlock.galerias"]
assert [shown["name:Galeria_%d/Label.Text.text" % n] for n in (1, 2, 3)] == built[:3]
assert all(shown["name:Galeria_%d.active" % n] for n in (1, 2, 3, 4)), "the first four slots hold galleries"
back = v(2.3)
assert not back["galleryUnlock.abierto"] and not back["name:Galeria/Panel.active"]
assert back["name:Jugar.active"] and back["name:Pagina0.active"] and back["menuManager.dondeEstoy"] == 0
assert all(r["scene"] == "menu" for r in rows)
PY
fi

# The panel, one step down, Return: gallery_bounce.
{ combo 1.0 1.2 1.3; tap Down 1.6 1.65; tap Return 2.0 2.05; } >"$work/start.jsonl"
if run start 3; then
  python3 - "$work/start.trace" <<'PY' || fail "a gallery's button starts its scene through the menu"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
level = next(r for r in rows if r["scene"] != "menu")
assert level["scene"] == "gallery_bounce", level["scene"]
assert 2.45 <= level["t"] <= 2.6, level["t"]
PY
fi

[ "$failures" -eq 0 ] && echo "the gallery panel: all checks passed"
[ "$failures" -eq 0 ]
