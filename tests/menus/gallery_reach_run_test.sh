#!/usr/bin/env bash
# Every gallery of the build table is reachable both ways through the real executable:
# - `--scene NAME` starts it with its hero;
# - the title page's gallery panel (G held, T pressed) lists it, and the last gallery's button
#   (the others are started by the panel's own test) starts it;
# - the panel goes by the build table's names alone: a content copy whose table has two more
#   scenes named "gallery_..." (new galleries to come) lists them too, and the last one starts.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }
calc() { awk "BEGIN { print $1 }"; }
galleries() { python3 -c '
import json, sys
print(" ".join(s["name"] for s in json.load(open(sys.argv[1]))["scenes"] if s["name"].startswith("gallery_")))' "$1/build.json"; }

# By name on the command line.
for scene in $(galleries "$content"); do
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$scene" --scene "$scene" \
    --seconds 0.5 --trace "$work/$scene.trace" --watch scene.name,tag:Player.position \
    >"$work/out" 2>"$work/err" || { fail "--scene $scene exits 0"; continue; }
  python3 - "$work/$scene.trace" "$scene" <<'PY' || fail "--scene $2 starts $scene with its hero"
import json, sys
last = [json.loads(l) for l in open(sys.argv[1])][-1]
assert last["scene"] == sys.argv[2] and last["v"]["tag:Player.position"], last
PY
done

# Through the panel, whose buttons stand in two columns of five (the selection moves by their
# places): button n is n % 5 steps down and n / 5 steps right from the first.
# panel CONTENT NAME: the panel of CONTENT's table; its last gallery's button starts it.
panel() {
  local dir="$1" name="$2" n last k t=1.6
  set -- $(galleries "$dir"); n=$#; last="${!n}"
  {
    printf '{"t": 1.0, "key": "G", "down": true}\n'; tap T 1.2 1.2; printf '{"t": 1.3, "key": "G", "down": false}\n'
    for ((k = 0; k < (n - 1) / 5; k++)); do tap Right "$t" "$(calc "$t + 0.05")"; t=$(calc "$t + 0.2"); done
    for ((k = 0; k < (n - 1) % 5; k++)); do tap Down "$t" "$(calc "$t + 0.05")"; t=$(calc "$t + 0.2"); done
    tap Return "$t" "$(calc "$t + 0.05")"
  } >"$work/$name.jsonl"
  "$quimby" --headless --no-draw --content "$dir" --data-dir "$work/data_$name" --seconds "$(calc "$t + 1")" \
    --input "$work/$name.jsonl" --trace "$work/$name.trace" \
    --watch scene.name,galleryUnlock.galerias,name:Galeria_$n/Label.Text.text,name:Galeria_$n.active \
    >"$work/out" 2>"$work/err" || { fail "the $name panel run exits 0"; return; }
  python3 - "$work/$name.trace" "$dir/build.json" "$n" <<'PY' || fail "the $name panel lists every gallery of its table, and its last button ($last) starts it"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
built = [s["name"] for s in json.load(open(sys.argv[2]))["scenes"] if s["name"].startswith("gallery_")]
n = sys.argv[3]
shown = next(r["v"] for r in rows if r["scene"] == "menu" and r["t"] > 1.5)
assert shown["galleryUnlock.galerias"] == built, shown
assert shown["name:Galeria_%s.active" % n] and shown["name:Galeria_%s/Label.Text.text" % n] == built[-1], shown
assert rows[-1]["scene"] == built[-1], rows[-1]["scene"]
PY
}
panel "$content" shipped

# Two galleries more in the table, named by the rule (galleries still to come): listed after the
# others, and the last one starts. Each row of the table takes a tune (the menu's here).
cp -r "$content" "$work/content"
python3 - "$work/content/build.json" <<'PY'
import json, sys
table = json.load(open(sys.argv[1]))
table["scenes"] += [{"name": "gallery_caves", "file": "levels/gallery_keys.tmj"},
                    {"name": "gallery_factory", "file": "levels/gallery_bounce.tmj"}]
json.dump(table, open(sys.argv[1], "w"))
PY
sed -i 's|"music/39_outro.music"|"music/39_outro.music", "music/00_menu.music", "music/00_menu.music"|' \
  "$work/content/scenes/inicio.json"
panel "$work/content" more

[ "$failures" -eq 0 ] && echo "every gallery reachable: all checks passed"
[ "$failures" -eq 0 ]
