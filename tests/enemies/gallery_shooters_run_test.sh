#!/usr/bin/env bash
# The shooters gallery played headless through the real executable, the way
# gallery_shooters_play.jsonl steers: the hero stands in the transformer booth until he is the
# robot and fires once (Space) along the row of targets: the shot breaks the crystal, the
# shootable robot and the practice target as it passes them and bursts on the thorn bat, which
# dies. He then runs right under the turrets' slab (the near turret sees him and fires while he
# is in range, the far one fires all the time with alwaysTrack; their shots burst on the slab),
# under the bomber gnome (its bomb falls and explodes on the ground behind him), past a bomb
# that fell at the start, under the lava shelf (its fireball rests and leaps, once per dip) and
# the caged burst (2 to 4 shots, logged as Tiro<n>, bursting on the cage). He lives.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,tag:Player.position,PlayerMovement.robotizado,gameMANAGEMENT.muertes
watch=$watch,PlayerMovement.numeroDisparos,name:Disparo.goShootGo.active,tag:disparo.position
watch=$watch,name:crystal.cristalProtector.roto,name:robot/Carril/Robot.BoxCollider.enabled
watch=$watch,name:target.muerteEnemigo.muerto,name:bat.muerteEnemigo.muerto
watch=$watch,name:turret.disparadorLogic.dentro,name:turret.disparadorLogic.cooldown
watch=$watch,name:turretTracking.disparadorLogic.dentro,name:turretTracking.disparadorLogic.cooldown
watch=$watch,name:gnome.gnomoBombardero.dentro,name:GnomeBomb.goBombGo.active
watch=$watch,name:GnomeBomb.Rigidbody2D.drawnPosition,name:bombDrop.goBombGo.active
watch=$watch,name:bombDrop.Rigidbody2D.drawnPosition,name:fireball.bolaDeFuego.canJump
watch=$watch,name:fireball.Rigidbody2D.velocity.y,name:fireball.Rigidbody2D.freezePositionY
watch=$watch,name:burst.bolaExplota.disparos,name:burst.bolaExplota.disparosRandom
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_shooters --seconds 17 \
  --input "$(dirname "$0")/gallery_shooters_play.jsonl" --trace "$work/trace.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the shooters gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\|has that operation\)\|^Physics:\|no follow camera" \
  "$work/out" "$work/err" && fail "every animator and collider has what the gallery asks of it"
grep -h "^Tiro[0-9]" "$work/err" >"$work/tiro"
python3 - "$work/trace.jsonl" "$work/tiro" <<'PY' || fail "each shooter of the gallery acts as the hero meets it"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
tiro = open(sys.argv[2]).read().split()
v = lambda r, k: r["v"][k]
t = lambda i: rows[i]["t"]
first = lambda pred, after=0: next(i for i, r in enumerate(rows) if i >= after and pred(r))
x = lambda r: v(r, "tag:Player.position")["x"]
assert all(r["scene"] == "gallery_shooters" for r in rows)
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in rows), "he lives through the gallery"

# The booth makes him the robot; one shot along the row breaks what it passes and bursts on
# the bat, the one deadly target.
robot = first(lambda r: v(r, "PlayerMovement.robotizado"))
fired = first(lambda r: v(r, "PlayerMovement.numeroDisparos") == 2)
assert robot < fired
shot = lambda i: v(rows[i], "tag:disparo.position")["x"]
for key, value, at in (("name:crystal.cristalProtector.roto", True, 17),
                       ("name:robot/Carril/Robot.BoxCollider.enabled", False, 20),
                       ("name:target.muerteEnemigo.muerto", True, 23),
                       ("name:bat.muerteEnemigo.muerto", True, 26)):
    hit = first(lambda r: v(r, key) is value)
    assert hit > fired and abs(shot(hit) - at) < 1.3, (key, shot(hit))
    assert not v(rows[hit - 1], "name:Disparo.goShootGo.active") or key.startswith("name:bat")
burst_on_bat = first(lambda r: v(r, "name:Disparo.goShootGo.active"))
assert burst_on_bat == first(lambda r: v(r, "name:bat.muerteEnemigo.muerto")), "it ends on the bat"

# The near turret: in range while he is under it, firing a full period after he came in, and
# its clock reset when he leaves.
T = "name:turret.disparadorLogic."
came = first(lambda r: v(r, T + "dentro"))
left = first(lambda r: not v(r, T + "dentro"), came)
assert 26 < x(rows[came]) < 30 and 40 < x(rows[left]) < 44, (x(rows[came]), x(rows[left]))
assert all(not v(r, T + "dentro") and v(r, T + "cooldown") == 0 for r in rows[:came])
shots = [i for i in range(came + 1, left) if v(rows[i], T + "cooldown") < v(rows[i - 1], T + "cooldown")]
assert len(shots) == 1 and abs(t(shots[0]) - t(came) - 1.5) < 0.05, [t(i) - t(came) for i in shots]
assert v(rows[left], T + "cooldown") == 0 and all(v(r, T + "cooldown") == 0 for r in rows[left:])

# The tracking turret fires every 1.2 s all along, though he never enters its area.
A = "name:turretTracking.disparadorLogic."
assert all(v(r, A + "dentro") for r in rows[1:])
resets = [i for i in range(1, len(rows)) if v(rows[i], A + "cooldown") < v(rows[i - 1], A + "cooldown")]
assert len(resets) >= 12, len(resets)
gaps = [t(b) - t(a) for a, b in zip(resets, resets[1:])]
assert all(abs(g - 1.2) < 0.03 for g in gaps), gaps

# The gnome throws as he passes under it; the bomb falls and explodes on the ground, once,
# and is gone a second later.
G = "name:GnomeBomb."
under = first(lambda r: v(r, "name:gnome.gnomoBombardero.dentro"))
thrown = first(lambda r: v(r, G + "goBombGo.active") is False, under)
boom = first(lambda r: v(r, G + "goBombGo.active") is True, thrown)
ys = [v(r, G + "Rigidbody2D.drawnPosition")["y"] for r in rows[thrown:boom]]
assert all(b <= a for a, b in zip(ys, ys[1:])), "it falls"
assert abs(v(rows[boom], G + "Rigidbody2D.drawnPosition")["y"] - 6.2) < 0.15, "on the ground"
assert x(rows[boom]) > 58, "behind him"
gone = first(lambda r: v(r, G + "goBombGo.active") is None, boom)
assert abs(t(gone) - t(boom) - 1) < 0.05 and all(v(r, G + "goBombGo.active") for r in rows[boom:gone])

# The bomb that falls at the start explodes where it lands.
D = "name:bombDrop."
dropped = first(lambda r: v(r, D + "goBombGo.active"))
assert abs(v(rows[dropped], D + "Rigidbody2D.drawnPosition")["y"] - 6.2) < 0.15
assert abs(t(first(lambda r: v(r, D + "goBombGo.active") is None, dropped)) - t(dropped) - 1) < 0.05

# The fireball: each dip into the lava rests it (frozen) and gives exactly one leap, which
# rearms it 0.5 s later.
F = "name:fireball."
dips = [i for i in range(1, len(rows)) if v(rows[i - 1], F + "bolaDeFuego.canJump") and not v(rows[i], F + "bolaDeFuego.canJump")]
leaps = [i for i in range(1, len(rows)) if v(rows[i - 1], F + "Rigidbody2D.freezePositionY") and not v(rows[i], F + "Rigidbody2D.freezePositionY")]
assert len(dips) >= 4 and len(leaps) in (len(dips), len(dips) - 1), (len(dips), len(leaps))
for d, l in zip(dips, leaps):
    assert abs(t(l) - t(d) - 1.1) < 0.05, t(l) - t(d)  # 0.1 s sinking, 1 s resting
    assert 9 < v(rows[l], F + "Rigidbody2D.velocity.y") <= 10.01
    if t(l) < rows[-1]["t"] - 0.6:
        rearmed = first(lambda r: v(r, F + "bolaDeFuego.canJump"), l)
        assert abs(t(rearmed) - t(l) - 0.5) < 0.05, t(rearmed) - t(l)

# The burst: 2 to 4 shots as logged, the first 0.6 s after the start, then nothing more.
B = "name:burst.bolaExplota."
n = v(rows[0], B + "disparosRandom")
assert 2 <= n <= 4 and tiro == ["Tiro%d" % n], (n, tiro)
assert v(rows[-1], B + "disparos") == n
firsts = first(lambda r: v(r, B + "disparos") == 1)
assert abs(t(firsts) - 0.6) < 0.05, t(firsts)
PY

[ "$failures" -eq 0 ] && echo "shooters gallery: all checks passed"
[ "$failures" -eq 0 ]
