#!/usr/bin/env bash
# The tower world's levels played headless through the real executable.
#   play:       the recorded playthrough (tests/level/<scene>_play.jsonl) finishes the level
#               with its medal and no death, and the level's own mechanic is met on the way;
#               the goal writes the level's watermelon and medal slots and points the menu at
#               world 5.
# (Holding Right is checked for them by hold_right_test.sh, with every level of the table.)
# Usage: tower_level_run_test.sh QUIMBY CONTENT SCENE LEVEL_NUMBER play
set -u
quimby="$1"; content="$2"; scene="$3"; level="$4"; mode="$5"
source "$(dirname "$0")/world_level_lib.sh"
watch=$watch,tag:Player.position.y,PlayerMovement.isFlying
# What each level teaches: 5-1's fireballs leaping from their lava, its traps and its moat;
# 5-2's turrets, the last three shot by the robot, and the cage he opens for the medal; 5-3's
# bomber gnomes, its changing stones over lava and its key; 5-4's glider up the shaft, its
# turrets shot on the way and the gate and the seal he shoots open.
case "$scene" in
  nivel_21) for n in fireball1 fireball2 fireball3; do watch=$watch,name:$n.Rigidbody2D.drawnPosition.y; done
            for n in trap1 trap2; do watch=$watch,name:$n.plataformaTrampaLogic.activado; done ;;
  nivel_22) watch=$watch,PlayerMovement.robotizado,name:cage1/Bloque.active
            for n in turret3 turret4 turret5; do watch=$watch,name:$n/Base.muerteEnemigo.muerto; done ;;
  nivel_23) watch=$watch,bloquesCambiantes.verde,Key.abrir,name:barrier.Locker.explosionReproducida
            for n in gnome1 gnome2 gnome5; do watch=$watch,name:$n.gnomoBombardero.dentro; done ;;
  nivel_24) watch=$watch,PlayerMovement.robotizado,PlayerMovement.planeando,name:seal1/Bloque.active
            watch=$watch,name:gate1/Bloque.active
            for n in turret1 turret2 turret3 turret4; do watch=$watch,name:$n/Base.muerteEnemigo.muerto; done ;;
esac

if [ "$mode" = play ]; then
  play_level 40
  python3 - "$work/play.jsonl" "$scene" "$level" "$here_dir" <<'PY' || fail "$scene is finished with its medal, no death, its mechanic met"
import sys
sys.path.insert(0, sys.argv[4])
from world_level_checks import finished, v
scene, level = sys.argv[2], int(sys.argv[3])
run = finished(sys.argv[1], scene, level, page=6, seconds=(20, 70))
here, medal, goal, before, after = run.here, run.medal, run.goal, run.before, run.after
if scene == "nivel_21":
    # The medal is off the way that holding Right takes: it is taken well above the floor.
    assert v(medal, "tag:Player.position.y") > 11, v(medal, "tag:Player.position.y")
    # Each fireball leapt out of its lava (resting in it, it sits below the floor's top, 6)
    # while the hero was on his way, and he crossed the moat in a flight.
    for n in ("fireball1", "fireball2", "fireball3"):
        heights = [v(r, f"name:{n}.Rigidbody2D.drawnPosition.y") for r in before]
        assert min(heights) < 5.5 and max(heights) > 9, (n, min(heights), max(heights))
    for n in ("trap1", "trap2"):
        assert any(v(r, f"name:{n}.plataformaTrampaLogic.activado") for r in before), n + " never sprang"
    moat = [r for r in before if 67 < v(r, "tag:Player.position.x") < 76]
    assert moat and any(v(r, "PlayerMovement.isFlying") for r in moat), "the moat was not flown over"
if scene == "nivel_22":
    # The medal's cage opens only to the robot: he went back past the booth (at x = 62) for it.
    assert v(medal, "PlayerMovement.robotizado"), "the medal taken before the robot form"
    assert v(medal, "tag:Player.position.x") < 62, v(medal, "tag:Player.position.x")
    assert not v(medal, "name:cage1/Bloque.active"), "the cage still closed"
    for n in ("turret3", "turret4", "turret5"):
        assert any(v(r, f"name:{n}/Base.muerteEnemigo.muerto") is True for r in before), n + " never shot"
if scene == "nivel_23":
    # The medal is up on the roof, under the first gnome, not on the walk below it.
    assert v(medal, "tag:Player.position.y") > 9, v(medal, "tag:Player.position.y")
    for n in ("gnome1", "gnome2", "gnome5"):
        assert any(v(r, f"name:{n}.gnomoBombardero.dentro") for r in before), n + " never saw him"
    # Over the lava (x 46 to 58) he stood only on the stones, which flipped at every beat.
    lava = [r for r in before if 46.5 < v(r, "tag:Player.position.x") < 57.5]
    assert any(v(r, "bloquesCambiantes.verde") for r in lava), "never over the green stones"
    assert any(not v(r, "bloquesCambiantes.verde") for r in lava), "never over the purple stones"
    assert all(v(r, "tag:Player.position.y") > 6.4 for r in lava), "he sank into the lava"
    got = next((r for r in before if v(r, "Key.abrir")), None)
    assert got is not None, "the key was never taken"
    assert v(got, "tag:Player.position.y") > 10, "the key is up on its ledge"
    assert any(v(r, "name:barrier.Locker.explosionReproducida") for r in before), "the barrier stayed shut"
if scene == "nivel_24":
    # He flew as the robot glider from the parapet that closes the hall (x = 34) to the top.
    glide = next((r for r in before if v(r, "PlayerMovement.planeando")), None)
    assert glide is not None and v(glide, "PlayerMovement.robotizado"), "never the robot glider"
    assert v(glide, "tag:Player.position.x") < 34.5, v(glide, "tag:Player.position.x")
    assert v(goal, "tag:Player.position.y") > 32, "the goal is on the tower's top"
    for n in ("turret1", "turret2", "turret3", "turret4"):
        assert any(v(r, f"name:{n}/Base.muerteEnemigo.muerto") is True for r in before), n + " never shot"
    # The medal is in an alcove of the shaft's left wall, behind the blocks he shot away.
    assert v(medal, "tag:Player.position.x") < 61 and v(medal, "tag:Player.position.y") > 29
    assert not v(medal, "name:seal1/Bloque.active"), "the alcove still sealed"
    assert any(not v(r, "name:gate1/Bloque.active") for r in before), "the gate was never shot open"
PY
else
  fail "unknown mode $mode"
fi
finish
