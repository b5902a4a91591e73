#!/usr/bin/env bash
# The factory world's levels played headless through the real executable.
#   play:       the recorded playthrough (tests/level/<scene>_play.jsonl) finishes the level
#               with its medal and no death, and the level's own mechanic is met on the way;
#               the goal writes the level's watermelon and medal slots and points the menu at
#               world 4; the first finish of 4-5, the world's last level, opens world 5.
# (Holding Right is checked for them by hold_right_test.sh, with every level of the table.)
# Usage: factory_level_run_test.sh QUIMBY CONTENT SCENE LEVEL_NUMBER play
set -u
quimby="$1"; content="$2"; scene="$3"; level="$4"; mode="$5"
source "$(dirname "$0")/world_level_lib.sh"
# What each level teaches: the saws on their rails of 4-1 (each one's target flips as it turns),
# the sticks of dynamite thrown at powder crates of 4-2, the robot's shots of 4-3 at walls of
# breakable blocks and at switches that power gates, the turrets of 4-4 shot by the robot, and
# 4-5's dynamite walls before the booth and the robot's turrets, blocks, saws and a switch's
# gate after it.
case "$scene" in
  nivel_16) for n in saw2 saw3 saw4 saw5 saw6 saw7 saw8; do
              watch=$watch,name:$n.sierraGiratoria.objetivo.x,name:$n.sierraGiratoria.objetivo.y
            done ;;
  nivel_17) watch=$watch,PlayerMovement.tengoTnt
            for n in tnt1 tnt2 tnt3 tnt4 tnt5 tnt6; do watch=$watch,name:$n.BoxCollider.enabled; done ;;
  nivel_18) watch=$watch,PlayerMovement.robotizado
            for n in wall1_1 wall2_1 wall3_1 wall4_1; do watch=$watch,name:$n.BoxCollider.enabled; done
            for n in 1 2; do
              watch=$watch,name:switch$n.activaElectricoLogic.activado,name:gate$n/Hoja.BoxCollider.enabled
            done ;;
  nivel_19) watch=$watch,PlayerMovement.robotizado,name:wall1_1.BoxCollider.enabled
            for n in 1 2 3 4; do watch=$watch,name:turret$n/Base.muerteEnemigo.muerto; done ;;
  nivel_20) watch=$watch,PlayerMovement.tengoTnt,PlayerMovement.robotizado,name:wall1_1.BoxCollider.enabled
            for n in tnt1 tnt2 tnt3; do watch=$watch,name:$n.BoxCollider.enabled; done
            for n in 1 2 3 4; do watch=$watch,name:turret$n/Base.muerteEnemigo.muerto; done
            watch=$watch,name:switch1.activaElectricoLogic.activado,name:gate1/Hoja.BoxCollider.enabled
            watch=$watch,resultMenu.nuevoMundoPosible ;;
esac

if [ "$mode" = play ]; then
  play_level 60
  python3 - "$work/play.jsonl" "$scene" "$level" "$here_dir" <<'PY' || fail "$scene is finished with its medal, no death, its mechanic met"
import sys
sys.path.insert(0, sys.argv[4])
from world_level_checks import finished, v
scene, level = sys.argv[2], int(sys.argv[3])
# An expert's run of a world-4 level: longer than the first worlds' levels.
run = finished(sys.argv[1], scene, level, page=5, seconds=(30, 70))
here, medal, goal, before, after = run.here, run.medal, run.goal, run.before, run.after
# The medal is off the way that holding Right takes: it is taken well above the floor.
assert v(medal, "tag:Player.position.y") > 10, v(medal, "tag:Player.position.y")
if scene == "nivel_16":
    # Every saw kept shuttling on its rail (its target flipped between its two ends) while the
    # hero went past it alive: the hero ended beyond each rail.
    rails = {"saw2": 41, "saw3": 49.5, "saw4": 77.5, "saw5": 96.5, "saw6": 129, "saw7": 151, "saw8": 164}
    for n, end in rails.items():
        targets = {(v(r, f"name:{n}.sierraGiratoria.objetivo.x"), v(r, f"name:{n}.sierraGiratoria.objetivo.y")) for r in before}
        assert len(targets) == 2, (n, targets)
        assert any(v(r, "tag:Player.position.x") > end for r in before), n + " was never passed"
if scene == "nivel_17":
    # The hero carried a stick and every wall of powder crates was blown open before the goal;
    # the crate sealing the medal's ledge went before the medal was taken.
    assert any(v(r, "PlayerMovement.tengoTnt") for r in before), "no stick was ever carried"
    for n in ("tnt1", "tnt2", "tnt3", "tnt4", "tnt5", "tnt6"):
        assert v(here[0], f"name:{n}.BoxCollider.enabled"), n + " stands at the start"
        assert not v(before[-1], f"name:{n}.BoxCollider.enabled"), n + " was never blown open"
    sealed = next(r for r in here if not v(r, "name:tnt4.BoxCollider.enabled"))
    assert sealed["t"] < medal["t"], (sealed["t"], medal["t"])
if scene == "nivel_18":
    # The hero went through as the robot: his shots opened the foot of every wall of blocks and
    # lit both switches, whose gates then opened for him.
    robot = next((r for r in before if v(r, "PlayerMovement.robotizado")), None)
    assert robot is not None, "the hero never became the robot"
    for n in ("wall1_1", "wall2_1", "wall3_1", "wall4_1"):
        assert v(here[0], f"name:{n}.BoxCollider.enabled"), n + " stands at the start"
        assert not v(before[-1], f"name:{n}.BoxCollider.enabled"), n + " was never shot"
    for n in ("1", "2"):
        lit = next((r for r in before if v(r, f"name:switch{n}.activaElectricoLogic.activado")), None)
        assert lit is not None and lit["t"] > robot["t"], "switch" + n + " was never shot"
        opened = next((r for r in before if not v(r, f"name:gate{n}/Hoja.BoxCollider.enabled")), None)
        assert opened is not None and opened["t"] > lit["t"], "gate" + n + " never opened"
if scene == "nivel_19":
    # As the robot the hero shot every turret dead (a dead turret is gone a second later) and
    # opened the wall that shielded him from the second one.
    robot = next((r for r in before if v(r, "PlayerMovement.robotizado")), None)
    assert robot is not None, "the hero never became the robot"
    assert not v(before[-1], "name:wall1_1.BoxCollider.enabled"), "the wall was never shot open"
    for n in ("1", "2", "3", "4"):
        assert v(here[0], f"name:turret{n}/Base.muerteEnemigo.muerto") is False, "turret" + n + " lives at the start"
        assert any(v(r, f"name:turret{n}/Base.muerteEnemigo.muerto") for r in before), "turret" + n + " was never shot"
if scene == "nivel_20":
    # The world's mechanics together: every wall of powder crates blown open by a carried stick
    # before the hero became the robot, then as the robot every turret shot dead and the wall of
    # blocks opened.
    robot = next((r for r in before if v(r, "PlayerMovement.robotizado")), None)
    assert robot is not None, "the hero never became the robot"
    assert any(v(r, "PlayerMovement.tengoTnt") for r in before), "no stick was ever carried"
    for n in ("tnt1", "tnt2", "tnt3"):
        assert v(here[0], f"name:{n}.BoxCollider.enabled"), n + " stands at the start"
        blown = next((r for r in before if not v(r, f"name:{n}.BoxCollider.enabled")), None)
        assert blown is not None and blown["t"] < robot["t"], n + " was never blown open by the hero"
    assert v(here[0], "name:wall1_1.BoxCollider.enabled"), "the wall stands at the start"
    assert not v(before[-1], "name:wall1_1.BoxCollider.enabled"), "the wall was never shot open"
    for n in ("1", "2", "3", "4"):
        assert v(here[0], f"name:turret{n}/Base.muerteEnemigo.muerto") is False, "turret" + n + " lives at the start"
        shot = next((r for r in before if v(r, f"name:turret{n}/Base.muerteEnemigo.muerto")), None)
        assert shot is not None and shot["t"] > robot["t"], "turret" + n + " was never shot"
    # The last lock: the switch on the floor, shot once the last turret was dead, opened the gate.
    lit = next((r for r in before if v(r, "name:switch1.activaElectricoLogic.activado")), None)
    assert lit is not None, "switch1 was never shot"
    assert lit["t"] > max(r["t"] for r in before if v(r, "name:turret4/Base.muerteEnemigo.muerto") is False)
    opened = next((r for r in before if not v(r, "name:gate1/Hoja.BoxCollider.enabled")), None)
    assert opened is not None and opened["t"] > lit["t"], "gate1 never opened"
    # The last level of world 4, finished for the first time: the result screen's new-world
    # step was pending at the start and has run by the end.
    assert v(here[0], "resultMenu.nuevoMundoPosible"), "no new world pending on a first finish"
    assert not v(after, "resultMenu.nuevoMundoPosible"), "the new-world banner never came"
PY
else
  fail "unknown mode $mode"
fi
finish
