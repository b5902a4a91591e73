#!/usr/bin/env bash
# The bonus levels played headless through the real executable: the recorded playthrough
# (tests/level/<scene>_play.jsonl) reaches the level's watermelon with no death, the level's own
# challenge is met on the way, and the goal records nothing in any level's, medal's, time's or
# totem's slot (a bonus level has no level number), and its result screen shows only the
# watermelon. (Holding Right is checked for them by hold_right_test.sh, with every level of the
# table.)
# Usage: bonus_level_run_test.sh QUIMBY CONTENT SCENE
set -u
quimby="$1"; content="$2"; scene="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,gameMANAGEMENT.muertes,gameMANAGEMENT.watermelon,gameMANAGEMENT.medals
watch=$watch,gameMANAGEMENT.gems,gameMANAGEMENT.gemsTime,gameMANAGEMENT.totems
watch=$watch,gameMANAGEMENT.saltosTotales,gameMANAGEMENT.menuLoader,Watermelon.cogido
watch=$watch,bonusManager.TipoBonus,jumpClock.bloqueoBonus,tag:Player.position.x
watch="$watch,tag:Player.position.y,name:Player(Clone).Rigidbody2D.velocity.y,PlayerMovement.isGrounded"
watch=$watch,PlayerMovement.isFlying,PlayerMovement.isDashing
watch=$watch,tag:megaDark.position.x,countdown.indiceSonidoActual,jumpClock.saltoBloqueado
for n in 1 2 3 4 5; do watch=$watch,name:jumpPotion$n.jumperPotion.activa; done
for n in 1 2; do watch=$watch,name:dashPotion$n.dashPotion.activa,name:shield$n.jumpProtector.activa; done
watch=$watch,PlayerMovement.robotizado,PlayerMovement.planeando
watch=$watch,name:platform.Rigidbody2D.drawnPosition.x,name:platform2.Rigidbody2D.drawnPosition.x
watch=$watch,gameMenuManagement.results,name:Huecos/Sandia.active,name:Huecos/Medalla.active
watch=$watch,name:Huecos/Crono.active,name:Tablero/Estrella.active

"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene "$scene" --seconds 75 \
  --input "$(dirname "$0")/${scene}_play.jsonl" --trace "$work/play.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "$scene runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
  "$work/out" "$work/err" && fail "every animator of $scene has what the level asks of it"
python3 - "$work/play.jsonl" "$scene" <<'PY' || fail "$scene is finished with no death, its challenge met, nothing recorded"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
scene = sys.argv[2]
v = lambda r, k: r["v"][k]
here = [r for r in rows if r["scene"] == scene]
assert here, "never in " + scene
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in here), "a death on the way"
goal = next((r for r in here if v(r, "Watermelon.cogido")), None)
assert goal is not None, "the watermelon was never reached"
assert 30 <= goal["t"] <= 70, "a bonus run lasts 30 to 70 s, this one %.2f" % goal["t"]
assert here[-1]["t"] > goal["t"] + 0.5 and here[-1]["scene"] == scene, "the result screen holds the level"
before = [r for r in here if r["t"] < goal["t"]]
after = here[-1]
# No level number: every progress slot is as a new game has it, and the way back opens world 6.
assert not any(v(after, "gameMANAGEMENT.watermelon")), "a level's watermelon slot was written"
assert not any(v(after, "gameMANAGEMENT.medals")), "a medal slot was written"
assert not any(v(after, "gameMANAGEMENT.totems")), "a totem slot was written"
assert all(g == "nada" for g in v(after, "gameMANAGEMENT.gems")), "a time tier was written"
assert all(t == 999 for t in v(after, "gameMANAGEMENT.gemsTime")), "a best time was written"
assert v(after, "gameMANAGEMENT.menuLoader") == 11, "the way back opens world 6's list"
# Its result screen shows the watermelon alone: no medal slot, chronometer or star, from the
# level's start to the end of the tally.
shown = [r for r in here if v(r, "gameMenuManagement.results")]
assert shown, "the result screen never opened"
for r in [here[0]] + shown:
    assert v(r, "name:Huecos/Sandia.active"), "the watermelon slot is hidden"
    parts = [v(r, "name:%s.active" % p) for p in ("Huecos/Medalla", "Huecos/Crono", "Tablero/Estrella")]
    assert parts == [False] * 3, "medal, chronometer, star shown at %.2f: %s" % (r["t"], parts)

jumps = [v(r, "gameMANAGEMENT.saltosTotales") for r in before]
rises = [r for a, r in zip(before, before[1:]) if v(r, "gameMANAGEMENT.saltosTotales") > v(a, "gameMANAGEMENT.saltosTotales")]
# A trampoline throws the hero up at 20 (a beat jump rises slower): the first frame after a count.
bounce = lambda r: v(r, "name:Player(Clone).Rigidbody2D.velocity.y") > 19
kind = v(here[0], "bonusManager.TipoBonus")
if scene == "bonus_1":
    # The beat carries this one: island to island, waiting at each edge, and two trampolines.
    assert kind == "ninguno" and not v(here[0], "jumpClock.bloqueoBonus"), kind
    assert len(rises) >= 15, "only %d jumps" % len(rises)
    assert sum(1 for r in rises if bounce(r)) == 2, "the two trampolines"
if scene == "bonus_2":
    # No beat jump at all: every jump counted is a trampoline's throw, six of them.
    assert kind == "saltoBlock" and v(here[0], "jumpClock.bloqueoBonus"), kind
    assert len(rises) == 6 and all(bounce(r) for r in rises), [(r["t"], v(r, "name:Player(Clone).Rigidbody2D.velocity.y")) for r in rises]
    flying = [r for r in before if v(r, "PlayerMovement.isFlying")]
    assert any(v(r, "name:Player(Clone).Rigidbody2D.velocity.y") > 1 for r in flying), "no up-wind lifted the flying hero"
    pairs = list(zip(before, before[1:]))
    assert any(v(a, "PlayerMovement.isFlying") and v(b, "PlayerMovement.isFlying") and
               (v(b, "tag:Player.position.x") - v(a, "tag:Player.position.x")) / (b["t"] - a["t"]) > 12
               for a, b in pairs), "no side wind carried the flying hero"
    assert any(v(r, "PlayerMovement.isDashing") for r in before), "never dashed"
    for name in ("platform", "platform2"):
        key = "name:%s.Rigidbody2D.drawnPosition.x" % name
        riding = [r for r in before if v(r, "PlayerMovement.isGrounded") and
                  abs(v(r, "tag:Player.position.x") - v(r, key)) < 1.5]
        assert riding and riding[-1]["t"] - riding[0]["t"] > 1.5, name + " never carried the hero"
if scene == "bonus_3":
    # A race: the clock ticks all the way, the darkness sweeps after the hero and comes close
    # while he waits out the saws on their posts, on the beat the whole time.
    assert kind == "ninguno" and not v(here[0], "jumpClock.bloqueoBonus"), kind
    assert len(rises) >= 15, "only %d jumps" % len(rises)
    ticks = [r for a, r in zip(before, before[1:])
             if v(r, "countdown.indiceSonidoActual") != v(a, "countdown.indiceSonidoActual")]
    assert {v(r, "countdown.indiceSonidoActual") for r in ticks} == {0, 1, 2}, "the three sounds in turn"
    assert abs(len(ticks) - goal["t"] / 0.5) <= 2, "a tick every half second: %d in %.2f s" % (len(ticks), goal["t"])
    # The tock (the first sound) comes with every beat jump.
    assert all(v(r, "countdown.indiceSonidoActual") == 0 for r in rises), \
        [(r["t"], v(r, "countdown.indiceSonidoActual")) for r in rises]
    dark = lambda r: v(r, "tag:megaDark.position.x")
    gaps = [v(r, "tag:Player.position.x") - dark(r) for r in before]
    assert min(gaps) > 0, "the darkness overtook the hero"
    assert min(gaps) < 7, "the darkness never came close: %.2f" % min(gaps)
    assert dark(before[-1]) - dark(before[0]) > 150, "the darkness stood still"
    still = [r for a, r in zip(before, before[1:]) if v(r, "PlayerMovement.isGrounded") and
             abs(v(r, "tag:Player.position.x") - v(a, "tag:Player.position.x")) < 1e-3]
    assert len(still) * (1 / 60) > 0.8, "the hero never waited for a saw"
if scene == "bonus_4":
    # Potions in the air carry the hero over the pits; a shield swallows the beat that would
    # throw him into the spikes under each low roof.
    assert kind == "ninguno" and not v(here[0], "jumpClock.bloqueoBonus"), kind
    for n in ["jumpPotion%d.jumperPotion" % i for i in range(1, 6)] + ["dashPotion1.dashPotion",
              "dashPotion2.dashPotion", "shield1.jumpProtector", "shield2.jumpProtector"]:
        assert any(v(r, "name:%s.activa" % n) is False for r in before), n + " was never taken"
    shielded = [r for r in before if v(r, "jumpClock.saltoBloqueado")]
    for a, b in ((62, 76), (134, 148)):
        under = [r for r in before if a < v(r, "tag:Player.position.x") < b]
        assert under and any(r in shielded for r in under), "no shield under the roof at %d" % a
        assert max(v(r, "tag:Player.position.y") for r in under) < (8 if a == 62 else 15) - 0.9, "a jump under the roof"
if scene == "bonus_5":
    # The booth makes a robot of the hero, the pickup a glider; he steers between the walls,
    # lifted on every beat, and hovers (Right let go) while a saw goes by on its post.
    assert kind == "ninguno" and not v(here[0], "jumpClock.bloqueoBonus"), kind
    robot = next(r for r in before if v(r, "PlayerMovement.robotizado"))
    glide = next(r for r in before if v(r, "PlayerMovement.planeando"))
    assert robot["t"] < glide["t"], "a glider before the robot"
    gliding = [r for r in before if v(r, "PlayerMovement.planeando")]
    assert sum(1 for r in rises if v(r, "PlayerMovement.planeando")) >= 15, "the beat lifts the glider"
    hover = [r for a, r in zip(gliding, gliding[1:])
             if abs(v(r, "tag:Player.position.x") - v(a, "tag:Player.position.x")) < 1e-3]
    for sx in (115, 164):
        near = [r for r in hover if sx - 5 < v(r, "tag:Player.position.x") < sx]
        assert len(near) >= 20, "no hover before the saw at %d" % sx
    assert min(v(r, "tag:Player.position.y") for r in gliding) > 5, "flew too low"
PY

[ "$failures" -eq 0 ] && echo "$scene: all checks passed"
[ "$failures" -eq 0 ]
