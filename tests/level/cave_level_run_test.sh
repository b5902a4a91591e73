#!/usr/bin/env bash
# The cave world's levels played headless through the real executable.
#   play:       the recorded playthrough (tests/level/<scene>_play.jsonl) finishes the level
#               with its medal and no death, and the level's own mechanic is met on the way;
#               the goal writes the level's watermelon and medal slots and points the menu at
#               world 2.
# (Holding Right is checked for them by hold_right_test.sh, with every level of the table.)
# Usage: cave_level_run_test.sh QUIMBY CONTENT SCENE LEVEL_NUMBER play
set -u
quimby="$1"; content="$2"; scene="$3"; level="$4"; mode="$5"
source "$(dirname "$0")/world_level_lib.sh"
watch=$watch,PlayerMovement.playerLuce
# What each level teaches: the crumbling bridge and stones of 2-1, the traps of 2-2, the keys
# and locked barriers of 2-3, the dash potions of 2-4, all of them together in 2-5, whose first
# finish opens world 3. The later levels are longer: their runs get more time.
seconds=30
case "$scene" in
  nivel_6) for n in bridge3 bridge8 stone1 stone3; do watch=$watch,name:$n.bloqueRompible.activado; done ;;
  nivel_7) for n in trap1 trap2 trap3 trap4; do watch=$watch,name:$n.plataformaTrampaLogic.tocoSuelo; done
           watch=$watch,name:stone1.bloqueRompible.activado ;;
  nivel_8) seconds=45
           for n in key1 key2 key3 key4; do watch=$watch,name:$n.Key.abrir; done
           for n in stone2 stone4; do watch=$watch,name:$n.bloqueRompible.activado; done ;;
  nivel_9) seconds=45
           for n in 1 2 3 4 5 6 6b 7 8 9 10 11 High; do watch=$watch,name:potion$n.dashPotion.entro; done
           watch=$watch,PlayerMovement.canDash ;;
  nivel_10) seconds=40
           for n in 1 2 3 4 5; do watch=$watch,name:trap$n.plataformaTrampaLogic.tocoSuelo; done
           for n in 2 4 5 7 9; do watch=$watch,name:stone$n.bloqueRompible.activado; done
           for n in 1 2 3 4 5 High; do watch=$watch,name:potion$n.dashPotion.entro; done
           for n in 1 2 3; do watch=$watch,name:key$n.Key.abrir; done
           watch=$watch,PlayerMovement.canDash,resultMenu.nuevoMundoPosible ;;
esac

if [ "$mode" = play ]; then
  play_level "$seconds"
  python3 - "$work/play.jsonl" "$scene" "$level" "$seconds" "$here_dir" <<'PY' || fail "$scene is finished with its medal, no death, its mechanic met"
import sys
sys.path.insert(0, sys.argv[5])
from world_level_checks import finished, v
scene, level, seconds = sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
run = finished(sys.argv[1], scene, level, page=3, seconds=(15, seconds))
here, medal, goal, before, after = run.here, run.medal, run.goal, run.before, run.after
# The medal is off the way that holding Right takes: it is taken above the floor's height.
assert v(medal, "tag:Player.position.y") > 9, v(medal, "tag:Player.position.y")
if scene == "nivel_6":
    # Every block the hero crossed crumbled behind him; he was never on one when it went.
    for n in ("bridge3", "bridge8", "stone1", "stone3"):
        assert any(v(r, f"name:{n}.bloqueRompible.activado") for r in before), n + " was never touched"
if scene == "nivel_7":
    assert any(v(r, "PlayerMovement.playerLuce") for r in before), "the light companion never lit the hero"
    for n in ("trap1", "trap2", "trap3", "trap4"):
        landed = next((r for r in before if v(r, f"name:{n}.plataformaTrampaLogic.tocoSuelo")), None)
        assert landed is not None, n + " never fell"
    assert any(v(r, "name:stone1.bloqueRompible.activado") for r in before), "stone1 was never touched"
if scene == "nivel_8":
    # Every key was taken, so every barrier opened: the goal lies behind the last one.
    for n in ("key1", "key2", "key3", "key4"):
        assert any(v(r, f"name:{n}.Key.abrir") for r in before), n + " was never taken"
    # Both crumbling stones over the pit were stood on, a beat on each.
    for n in ("stone2", "stone4"):
        assert any(v(r, f"name:{n}.bloqueRompible.activado") for r in before), n + " was never touched"
if scene == "nivel_9":
    # Every potion on the way was taken, the high one on the medal's way too, and the hero
    # spent his own dash as well (a potion leaves a ready dash ready).
    for n in [str(i) for i in range(1, 12)] + ["6b", "High"]:
        assert any(v(r, f"name:potion{n}.dashPotion.entro") for r in before), "potion" + n + " was never taken"
    assert any(not v(r, "PlayerMovement.canDash") for r in before), "the hero never used his own dash"
if scene == "nivel_10":
    # The world's mechanics together: the light, every trap fallen behind the hero, a beat on
    # each pair of stones, every potion, every key, and the hero's own dash.
    assert any(v(r, "PlayerMovement.playerLuce") for r in before), "the light companion never lit the hero"
    names = [f"name:trap{n}.plataformaTrampaLogic.tocoSuelo" for n in range(1, 6)]
    names += [f"name:stone{n}.bloqueRompible.activado" for n in (2, 4, 5, 7, 9)]
    names += [f"name:potion{n}.dashPotion.entro" for n in ("1", "2", "3", "4", "5", "High")]
    names += [f"name:key{n}.Key.abrir" for n in (1, 2, 3)]
    for n in names:
        assert any(v(r, n) for r in before), n + " never happened"
    assert any(not v(r, "PlayerMovement.canDash") for r in before), "the hero never used his own dash"
    # The last level of world 2, finished for the first time: the result screen's new-world
    # step was pending at the start and has run by the end.
    assert v(here[0], "resultMenu.nuevoMundoPosible"), "no new world pending on a first finish"
    assert not v(after, "resultMenu.nuevoMundoPosible"), "the new-world banner never came"
PY
else
  fail "unknown mode $mode"
fi
finish
