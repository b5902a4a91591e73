#!/usr/bin/env bash
# A totem level played headless through the real executable, the way tests/level/<scene>_play.jsonl
# steers, one case a level (the scene is the fourth argument, totem_1 without one).
#   totem_1: over the first gap on the beat, up the stone step, a wait on it for the beat that
#     clears the spikes, then a wait for the beat on each stone over the pit.
#   totem_2: up three crumbling stones over the pit, a stop on each until the beat (they crumble
#     a second after the touch), a hop in place on the ledge so as to run under its trap only on
#     the beat that leaves it, then down two crumbling stones over spikes, each jump cut short
#     over its stone.
#   totem_5: a stop before the chasm, then a beat jump cut short onto the first green stone; the
#     stones flip at every beat, so the next beat carries him to the last purple one and the next
#     to the far walk; a hop in place lets the saw (two beats there and back) turn towards him,
#     the following beat clears it; the keep's steps, and a jump over the second saw.
#   totem_4: over six shafts, each with a saw rising and falling on the beat, by girder pillars:
#     each beat jump cut short onto the next pillar, taken on the beat its shaft's saw has just
#     reached the bottom, so a hop in place on the first and third pillars; then straight on over
#     the landing before its floor saw comes back.
#   totem_3: onto the pillow under the thorns just after a beat (the bounce alone tops the shelf,
#     one topped by the beat meets the thorns), a wait on the shelf for the cloud, a walk onto
#     its front between two beats and the beat jump up into the shield, which swallows the beat
#     under the thorny island; a beat jump steered along with the cloud, off at its far end, and
#     onto the last pillow just before a beat, whose bounce topped by it clears the candy tower.
# Touching the totem records the level's totem for the level its star belongs to, freezes the
# game clock and opens the result screen, whose totem slot fills 1.5 s of real time later; Main
# menu then loads build index 1 a second later, set to return to the world's page.
set -u
quimby="$1"; savetool="$2"; content="$3"; scene="${4:-totem_1}"
# scene: totem number, level its star needs, seconds played, real time of the Main menu press,
# lowest hero x at the touch, and the watches of the level's own mechanic.
case "$scene" in
  totem_1) totem=0 level=0 seconds=17 press=15.0 reach=75 own="" ;;
  totem_2) totem=1 level=6 seconds=20 press=17.0 reach=76 own=",bloqueRompible.activado,plataformaTrampaLogic.activado" ;;
  totem_4) totem=3 level=17 seconds=19 press=17.0 reach=63 own=",tag:Player.position.y$(printf ',name:saw%s.sierraGiratoria.objetivo.y' 1 2 3 4 5 6)" ;;
  totem_3) totem=2 level=13 seconds=20 press=18.0 reach=53 own=",jumpProtector.activa,protectorLogic.roto,tag:Player.position.y" ;;
  totem_5) totem=4 level=21 seconds=23 press=20.0 reach=86 own=",bloquesCambiantes.verde,tag:Player.position.y" ;;
  *) echo "FAILED: no case for $scene"; exit 1 ;;
esac
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,scene.index,time.timeScale,time.game,totemLogic.cogido,gameMANAGEMENT.totems
watch=$watch,gameMANAGEMENT.currentTotems,gameMANAGEMENT.dondeAndo,gameMANAGEMENT.menuLoader
watch=$watch,gameMANAGEMENT.botonVuelvo,gameMANAGEMENT.muertes,gameMANAGEMENT.watermelon
watch=$watch,gameMenuManagement.results,resultMenu.tieneTotem,tag:Player.position.x$own
mkdir -p "$work/data"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene "$scene" --seconds "$seconds" \
  --input "$(dirname "$0")/${scene}_play.jsonl" --trace "$work/totem.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the totem level runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
  "$work/out" "$work/err" && fail "every animator has what the totem level asks of it"
python3 - "$work/totem.jsonl" "$content/build.json" "$scene" "$totem" "$level" "$press" "$reach" <<'PY' || fail "the totem ends $scene, the result screen shows it and Main menu returns to its world"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
scene, totem, level, press, reach = sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), float(sys.argv[6]), float(sys.argv[7])
page = totem + 2
v = lambda r, k: r["v"][k]
start = rows[0]
# Its build index is its place in the table (which moves as levels are added before it).
table = [e["name"] for e in json.load(open(sys.argv[2]))["scenes"]]
assert (start["scene"], v(start, "scene.index")) == (scene, table.index(scene)), (start["scene"], v(start, "scene.index"))
assert v(start, "gameMANAGEMENT.botonVuelvo") == level + 1, "the level the totem belongs to"
played = [r for r in rows if r["scene"] == scene]
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in played), "no death on the way"
touch = next(i for i, r in enumerate(rows) if v(r, "totemLogic.cogido"))
t = rows[touch]
assert v(t, "tag:Player.position.x") > reach, v(t, "tag:Player.position.x")
assert not v(rows[touch - 1], "gameMANAGEMENT.totems")[totem]
assert v(t, "gameMANAGEMENT.totems") == [i == totem for i in range(5)]
assert v(t, "gameMANAGEMENT.currentTotems") == 1
assert (v(t, "gameMANAGEMENT.dondeAndo"), v(t, "gameMANAGEMENT.menuLoader")) == (page, totem + 1)
assert not any(v(t, "gameMANAGEMENT.watermelon")), "a totem is no watermelon"
before = rows[:touch]
if scene == "totem_2":
    # The stones crumbled under him and the ledge's trap sprang behind him.
    assert any(v(r, "bloqueRompible.activado") for r in before), "the first stone never crumbled"
    assert any(v(r, "plataformaTrampaLogic.activado") for r in before), "the trap never sprang"
if scene == "totem_3":
    x, y = (lambda r: v(r, "tag:Player.position.x")), (lambda r: v(r, "tag:Player.position.y"))
    # Bounced under the first thorns (a beat jump from the floor stays below 10).
    assert any(14 < x(r) < 20 and y(r) > 10 for r in before), "never bounced under the thorns"
    # The shield taken in a beat jump from the cloud's front, below the thorny island's edge...
    taken = next(r for r in before if not v(r, "jumpProtector.activa"))
    assert 29.5 < x(taken) < 31 and y(taken) > 11.5, (x(taken), y(taken))
    # ...and it swallowed the beat that came under the island (31 to 33).
    swallowed = [r for r in before if v(r, "protectorLogic.roto")]
    assert swallowed and all(30.7 < x(r) < 33.3 and abs(y(r) - 10.5) < 0.05 for r in swallowed), "no beat swallowed under the island"
    # The candy tower's top (15) is out of reach of a bounce alone.
    assert y(t) > 15.4, y(t)
if scene == "totem_5":
    # He stood on the first green stone over the chasm, and the stones flipped under him.
    on_stone = [r for r in before if 24 < v(r, "tag:Player.position.x") < 25.1
                and abs(v(r, "tag:Player.position.y") - 6.5) < 0.05]
    assert len(on_stone) > 20 and v(on_stone[0], "bloquesCambiantes.verde"), "never stood on the green stone"
    assert len({v(r, "bloquesCambiantes.verde") for r in before}) == 2, "the stones never flipped"
if scene == "totem_4":
    # Each shaft crossed while its saw climbs from the bottom (it turns there on the beat), never
    # while it comes down; the wait of a beat on the first and third pillars (hops in place).
    for i, shaft in enumerate([16, 21, 26, 31, 36, 41]):
        over = [r for r in before if shaft + 0.5 < v(r, "tag:Player.position.x") < shaft + 2.5]
        assert over, f"never over shaft {i + 1}"
        assert all(v(r, f"name:saw{i + 1}.sierraGiratoria.objetivo.y") == 10 for r in over), f"crossed shaft {i + 1} over a falling saw"
    for left in (19, 29):
        on = [r for r in before if left < v(r, "tag:Player.position.x") < left + 2]
        assert max(v(r, "tag:Player.position.y") for r in on) > 9, f"no hop in place on the pillar at {left}"
        assert max(r["t"] for r in on) - min(r["t"] for r in on) > 2.5, f"no wait of a beat on the pillar at {left}"
frozen = [r for r in rows[touch:] if r["scene"] == scene]
assert v(t, "gameMenuManagement.results")
assert all(v(r, "time.timeScale") == 0 for r in frozen)
assert len({v(r, "time.game") for r in frozen}) == 1, "the game clock stopped"
filled = next(r["t"] for r in frozen if v(r, "resultMenu.tieneTotem"))
assert abs(filled - t["t"] - 1.5) < 0.03, filled - t["t"]
# Main menu (the result screen's selected button) pressed at `press`; the button names the
# page it opens (1, whatever the world), the totem's world page stays.
menu = next(r for r in rows if v(r, "scene.index") == 1)
assert abs(menu["t"] - (press + 1.0)) < 0.03, menu["t"]
assert (v(menu, "gameMANAGEMENT.dondeAndo"), v(menu, "gameMANAGEMENT.menuLoader")) == (page, 1)
assert v(menu, "gameMANAGEMENT.totems")[totem]
open(sys.argv[1] + ".menu", "w").write(menu["scene"])
PY
# The save reaches the disk when the main menu starts.
if "$savetool" dump "$work/data/player.save" >"$work/save.json"; then
  python3 - "$work/save.json" "$(cat "$work/totem.jsonl.menu" 2>/dev/null)" "$totem" <<'PY' || fail "the save after the main menu holds totem $totem"
import json, sys
saved, menu, totem = json.load(open(sys.argv[1])), sys.argv[2], int(sys.argv[3])
assert menu == "menu", menu
assert saved["totems"][totem] and saved["currentTotems"] == 1, (menu, saved["totems"])
PY
else
  fail "the save can be read back"
fi

[ "$failures" -eq 0 ] && echo "$scene: all checks passed"
[ "$failures" -eq 0 ]
