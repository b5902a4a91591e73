#!/usr/bin/env bash
# The first world's totem level played headless through the real executable, the way
# totem_1_play.jsonl steers: over the first gap on the beat, up the stone step, a wait on it
# for the beat that clears the spikes, then a wait for the beat on each stone over the pit.
# Touching the totem records totem 0 for level 0, freezes the game clock and opens the result
# screen, whose totem slot fills 1.5 s of real time later; Main menu then loads build index 1
# a second later, set to return to world 1's page.
set -u
quimby="$1"; savetool="$2"; content="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,scene.index,time.timeScale,time.game,totemLogic.cogido,gameMANAGEMENT.totems
watch=$watch,gameMANAGEMENT.currentTotems,gameMANAGEMENT.dondeAndo,gameMANAGEMENT.menuLoader
watch=$watch,gameMANAGEMENT.botonVuelvo,gameMANAGEMENT.muertes,gameMANAGEMENT.watermelon
watch=$watch,gameMenuManagement.results,resultMenu.tieneTotem,tag:Player.position.x
mkdir -p "$work/data"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene totem_1 --seconds 17 \
  --input "$(dirname "$0")/totem_1_play.jsonl" --trace "$work/totem.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the totem level runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
  "$work/out" "$work/err" && fail "every animator has what the totem level asks of it"
python3 - "$work/totem.jsonl" "$content/build.json" <<'PY' || fail "the totem ends the level, the result screen shows it and Main menu returns to world 1"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
start = rows[0]
# Its build index is its place in the table (which moves as levels are added before it).
table = [e["name"] for e in json.load(open(sys.argv[2]))["scenes"]]
assert (start["scene"], v(start, "scene.index")) == ("totem_1", table.index("totem_1")), (start["scene"], v(start, "scene.index"))
assert v(start, "gameMANAGEMENT.botonVuelvo") == 1, "the level the totem belongs to is level 0"
level = [r for r in rows if r["scene"] == "totem_1"]
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in level), "no death on the way"
touch = next(i for i, r in enumerate(rows) if v(r, "totemLogic.cogido"))
t = rows[touch]
assert v(t, "tag:Player.position.x") > 75, v(t, "tag:Player.position.x")
assert not v(rows[touch - 1], "gameMANAGEMENT.totems")[0]
assert v(t, "gameMANAGEMENT.totems") == [True, False, False, False, False]
assert v(t, "gameMANAGEMENT.currentTotems") == 1
assert (v(t, "gameMANAGEMENT.dondeAndo"), v(t, "gameMANAGEMENT.menuLoader")) == (2, 1)
assert not any(v(t, "gameMANAGEMENT.watermelon")), "a totem is no watermelon"
frozen = [r for r in rows[touch:] if r["scene"] == "totem_1"]
assert v(t, "gameMenuManagement.results")
assert all(v(r, "time.timeScale") == 0 for r in frozen)
assert len({v(r, "time.game") for r in frozen}) == 1, "the game clock stopped"
filled = next(r["t"] for r in frozen if v(r, "resultMenu.tieneTotem"))
assert abs(filled - t["t"] - 1.5) < 0.03, filled - t["t"]
# Main menu (the result screen's selected button) pressed at 15 s.
menu = next(r for r in rows if v(r, "scene.index") == 1)
assert abs(menu["t"] - 16.0) < 0.03, menu["t"]
assert (v(menu, "gameMANAGEMENT.dondeAndo"), v(menu, "gameMANAGEMENT.menuLoader")) == (2, 1)
assert v(menu, "gameMANAGEMENT.totems")[0]
open(sys.argv[1] + ".menu", "w").write(menu["scene"])
PY
# The save reaches the disk when the main menu starts.
if "$savetool" dump "$work/data/player.save" >"$work/save.json"; then
  python3 - "$work/save.json" "$(cat "$work/totem.jsonl.menu" 2>/dev/null)" <<'PY' || fail "the save after the main menu holds totem 0"
import json, sys
saved, menu = json.load(open(sys.argv[1])), sys.argv[2]
assert menu == "menu", menu
assert saved["totems"][0] and saved["currentTotems"] == 1, (menu, saved["totems"])
PY
else
  fail "the save can be read back"
fi

[ "$failures" -eq 0 ] && echo "totem level: all checks passed"
[ "$failures" -eq 0 ]
