#!/usr/bin/env bash
# The main menu in the real executable: the game starts in the start scene and goes on to the
# menu's title page; with the keyboard, the first key takes the keys as the menu's device (the
# menu starts again with Play selected), Return on Play shows the intro on a new game, whose
# credits Escape skips to world 1's level list with its first level selected, and Return on it
# loads nivel_1 half a second later; Escape goes from a
# level list back to the world selection and from there to the title page. No animator may
# complain about a name or a path, and no page may ask for a button it does not have.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }
run() {  # name seconds watch
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$1" \
    --seconds "$2" --input "$work/$1.jsonl" --trace "$work/$1.trace" --watch "$3" \
    >"$work/out" 2>"$work/err" || fail "the $1 run"
  grep -h "^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" "$work/out" "$work/err" \
    && fail "the $1 run: an animator asks for what its set or its entity does not have"
  grep -h "cambiarBotonPredefinido: no active entity" "$work/out" "$work/err" && fail "the $1 run: a page's default button"
}
watch=scene.name,scene.index,menuManager.dondeEstoy,menuManager.mandoConectado

# No input: the start scene, then the title page.
: >"$work/start.jsonl"
run start 1.5 "$watch"
python3 - "$work/start.trace" <<'PY' || fail "the game starts on the menu's title page"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
# The start scene asks for the menu in its first frame; the line of that frame has it.
assert rows[0]["frame"] == 1 and rows[0]["scene"] == "menu", rows[0]
menu = [r for r in rows if r["scene"] == "menu"]
assert len(menu) == len(rows)
assert all(r["v"]["scene.index"] == 1 and r["v"]["menuManager.dondeEstoy"] == 0 for r in menu)
PY

# Return, Return, Escape, Return: Play, the intro skipped, then the first level.
{ tap Return 1.0 1.05; tap Return 1.5 1.55; tap Escape 2.5 2.55; tap Return 4.0 4.05; } >"$work/play.jsonl"
run play 5 "$watch"
python3 - "$work/play.trace" <<'PY' || fail "Return on Play shows the intro, skipped to world 1, and Return on level 1 loads nivel_1"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r: r["v"]
def at(t):
    return next(r for r in rows if r["t"] >= t - 1e-9)
assert v(at(0.9))["menuManager.dondeEstoy"] == 0 and not v(at(0.9))["menuManager.mandoConectado"]
assert v(at(1.2))["menuManager.dondeEstoy"] == 0 and v(at(1.2))["menuManager.mandoConectado"], "the keys were not taken"
intro = next(r for r in rows if r["scene"] == "animacionIntro")
assert 1.99 <= intro["t"] <= 2.06, intro["t"]
back = next(r for r in rows if r["t"] > intro["t"] and r["scene"] == "menu")
assert 3.49 <= back["t"] <= 3.6 and v(back)["menuManager.dondeEstoy"] == 2, (back["t"], v(back))
level = next(r for r in rows if r["scene"] == "nivel_1")
assert 4.49 <= level["t"] <= 4.56, level["t"]
assert v(level)["scene.index"] == 4
PY

# A quick Down (the keys taken), Return on Play, Escape on the intro, Escape twice: world 1's
# list, the worlds, the title.
{ tap Down 1.0 1.0; tap Return 1.5 1.55; tap Escape 2.5 2.55; tap Escape 4.0 4.05; tap Escape 4.5 4.55; } >"$work/back.jsonl"
run back 5 "$watch"
python3 - "$work/back.trace" <<'PY' || fail "Escape goes from a level list to the worlds and on to the title"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
page = lambda t: next(r for r in rows if r["t"] >= t - 1e-9)["v"]["menuManager.dondeEstoy"]
assert [page(3.7), page(4.2), page(4.8)] == [2, 1, 0], [page(3.7), page(4.2), page(4.8)]
assert all(r["scene"] == "menu" for r in rows if r["t"] > 0.5 and not 1.95 <= r["t"] < 3.55)
PY

[ "$failures" -eq 0 ] && echo "main menu: all checks passed"
[ "$failures" -eq 0 ]
