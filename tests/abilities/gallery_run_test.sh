#!/usr/bin/env bash
# The pickups' gallery played headless through the real executable, the way
# gallery_pickups_play.jsonl steers: a short flight at the spawn, then right all the way, with
# one press of the pad's fly button on the ground once the fairy has joined. On the way: the
# dash potion, the jump potion (fuerza 22), the jump shield, the mushroom, the fairy, the
# transformer booth and the jet pack, each acting once; the dash potion comes back 3 s after
# the hero has left it.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,gameMANAGEMENT.muertes,tag:Player.position,PlayerMovement.isGrounded
watch=$watch,PlayerMovement.isDashing,PlayerMovement.isFlying,PlayerMovement.jumpingPower
watch=$watch,PlayerMovement.hadaCogida,PlayerMovement.saltoHada,PlayerMovement.robotizado
watch=$watch,PlayerMovement.planeando,PlayerMovement.speed,flyingTimer.tiempo
watch=$watch,jumpClock.saltoBloqueado,jumpClock.bloqueoTocho,protectorLogic.roto
watch=$watch,name:dashPotion1.dashPotion.activa,name:dashPotion1.dashPotion.entro
watch=$watch,name:dashPotion1.dashPotion.enMedio,name:jumpPotion1.jumperPotion.activa
watch=$watch,name:shield1.jumpProtector.activa,name:mushroom1.setaLogic.entre
watch=$watch,name:fairy1.hadaLogic.cogido,name:fairy1.hadaLogic.saltoActivado
watch=$watch,name:transformer1.BoxCollider.enabled,name:glider1.planeadorLogic.entro
mkdir -p "$work/data"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_pickups \
  --seconds 16 --input "$(dirname "$0")/gallery_pickups_play.jsonl" --trace "$work/trace.jsonl" \
  --watch "$watch" >"$work/out" 2>"$work/err" || fail "the gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
  "$work/out" "$work/err" && fail "every animator has what the gallery asks of it"
python3 - "$work/trace.jsonl" <<'PY' || fail "each pickup acts once, as the hero meets it"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
FRAME = 1 / 60

def first(key, value=True, since=0):
    return next(i for i in range(since, len(rows)) if rows[i][key] == value)

def changes(key):
    return sum(1 for a, b in zip(rows, rows[1:]) if a[key] != b[key])

x = lambda i: rows[i]["tag:Player.position"]["x"]
y = lambda i: rows[i]["tag:Player.position"]["y"]
assert all(r["gameMANAGEMENT.muertes"] == 0 for r in rows), "no death on the way"
assert all(r["PlayerMovement.jumpingPower"] == 16 for r in rows), "the hero's own jump stays 16"

# The flight at the spawn runs the meter down; on the ground it fills again.
fly = first("PlayerMovement.isFlying")
landed = first("PlayerMovement.isGrounded", True, fly)
low = min(r["flyingTimer.tiempo"] for r in rows[fly:landed])
assert 0.55 < low < 0.7, low
assert rows[landed + 70]["flyingTimer.tiempo"] == 1

# The dash potion: a dash from where it floats (x 16); it comes back 3 s after he left it.
taken = first("name:dashPotion1.dashPotion.activa", False)
assert rows[taken]["PlayerMovement.isDashing"] and abs(x(taken) - 16) < 0.01, x(taken)
assert rows[taken]["name:dashPotion1.dashPotion.entro"]
left = first("name:dashPotion1.dashPotion.enMedio", False, taken)
back = first("name:dashPotion1.dashPotion.activa", True, taken)
assert abs((back - left) * FRAME - 3) < 2.5 * FRAME, (back - left) * FRAME
assert not rows[back]["name:dashPotion1.dashPotion.entro"]

# The jump potion: one jump at 22 from its place (x 28), far higher than a beat's.
jumped = first("name:jumpPotion1.jumperPotion.activa", False)
assert abs(x(jumped) - 28) < 0.01, x(jumped)
down = first("PlayerMovement.isGrounded", True, jumped + 5)
apex = max(y(i) for i in range(jumped, down))
assert apex > 12, apex
beat_apex = max(y(i) for i in range(down, down + 60))
assert beat_apex < 10.2, beat_apex

# The shield: taken, the next beat breaks it (the carried shield hears it) and does not jump.
shield = first("name:shield1.jumpProtector.activa", False)
assert rows[shield]["jumpClock.saltoBloqueado"]
broke = first("jumpClock.saltoBloqueado", False, shield)
assert rows[broke]["protectorLogic.roto"] and not rows[broke + 1]["protectorLogic.roto"]
assert all(rows[i]["PlayerMovement.isGrounded"] for i in range(broke, broke + 30)), "no jump"

# The mushroom wakes once; the fairy joins once and her jump shows when it is used.
assert changes("name:mushroom1.setaLogic.entre") == 1
fairy = first("name:fairy1.hadaLogic.cogido")
assert rows[fairy]["PlayerMovement.hadaCogida"] and changes("name:fairy1.hadaLogic.cogido") == 1
spell = first("name:fairy1.hadaLogic.saltoActivado", True, fairy)
assert rows[spell]["PlayerMovement.saltoHada"]

# The booth: beats stop as he steps in, he is the robot 2 s later, the doors open after.
booth = first("jumpClock.bloqueoTocho")
assert not rows[booth]["name:transformer1.BoxCollider.enabled"]
robot = first("PlayerMovement.robotizado")
assert abs((robot - booth) * FRAME - 2) < 1.5 * FRAME, (robot - booth) * FRAME
opened = first("jumpClock.bloqueoTocho", False, booth)
assert opened > robot
assert all(rows[i]["PlayerMovement.isGrounded"] for i in range(booth + 5, opened)), "no beat"
assert changes("PlayerMovement.robotizado") == 1

# The jet pack: only now, with the robot, he glides.
glide = first("PlayerMovement.planeando")
assert glide > robot and rows[glide]["name:glider1.planeadorLogic.entro"]
assert rows[glide]["PlayerMovement.speed"] == 7
assert all(r["PlayerMovement.planeando"] for r in rows[glide:])
PY

[ "$failures" -eq 0 ] && echo "pickups gallery: all checks passed"
[ "$failures" -eq 0 ]
