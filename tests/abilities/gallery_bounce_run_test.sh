#!/usr/bin/env bash
# The bounce gallery played headless through the real executable, the way
# gallery_bounce_play.jsonl steers: onto the fixed trampoline, into the pushable one, which
# falls off the ledge into the dip and lands; a stop in the rising wind with the flight held;
# a flight through the sideways wind and out of it, still flying; onto the moving platform,
# which carries him while he stands still; on to the key and the locked wind beyond it, which
# opens half a second after the key is taken and lifts him flying. The trace shows each object
# act.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch='tag:Player.position,name:Player(Clone).Rigidbody2D.velocity,PlayerMovement.isGrounded'
watch=$watch,PlayerMovement.isFlying,PlayerMovement.windEffect,PlayerMovement.canDash,PlayerMovement.canFly
watch=$watch,PlayerMovement.EstaVivo,name:PushableTrampoline.trampolin.cayendo
watch=$watch,name:PushableTrampoline.trampolin.grounded,name:PushableTrampoline.Rigidbody2D.drawnPosition
watch=$watch,name:WindUp.windMechanic.suenaAudio,name:WindRight.windMechanic.suenaAudio
watch=$watch,name:Platform.pegadorAPlataforma.ultimaPosicion.x,name:Platform.pegadorAPlataforma.plataformaDelta.x
watch=$watch,name:WindKey.Key.abrir,name:LockedWind.PolygonCollider.enabled,name:LockedWind.windMechanic.suenaAudio
mkdir -p "$work/data"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_bounce --seconds 15 \
  --input "$(dirname "$0")/gallery_bounce_play.jsonl" --trace "$work/bounce.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the bounce gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)\|^Physics:" \
  "$work/out" "$work/err" && fail "every animator and shape has what the gallery asks of it"
python3 - "$work/bounce.jsonl" <<'PY' || fail "each object of the bounce gallery acts on the hero"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
x = lambda r: v(r, "tag:Player.position")["x"]
y = lambda r: v(r, "tag:Player.position")["y"]
vy = lambda r: v(r, "name:Player(Clone).Rigidbody2D.velocity")["y"]
assert all(r["scene"] == "gallery_bounce" and v(r, "PlayerMovement.EstaVivo") for r in rows), "no death"

# The fixed trampoline (x 11.25 to 12.75) sends him up at 20 before the first beat, with his
# dash and flight ready.
bounce = next(r for r in rows if vy(r) > 19)
assert bounce["t"] < 1.5 and 10.5 < x(bounce) < 13.5, (bounce["t"], x(bounce))
assert v(bounce, "PlayerMovement.canDash") and v(bounce, "PlayerMovement.canFly")
assert max(y(r) for r in rows if r["t"] < 2.5) > 12, "five tiles up and more"

# The pushable trampoline: pushed right off the ledge (x 30), its fall, then its landing in
# the dip two tiles down; no fall in its first 3 s.
pad = lambda r: v(r, "name:PushableTrampoline.Rigidbody2D.drawnPosition")
falling = [i for i, r in enumerate(rows) if v(r, "name:PushableTrampoline.trampolin.cayendo")]
assert falling, "it falls"
assert rows[falling[0]]["t"] > 3, rows[falling[0]]["t"]
landed = rows[falling[-1] + 1]
assert v(landed, "name:PushableTrampoline.trampolin.grounded"), "and lands"
# (Its ground rays reach half a unit below it, so it counts as landed just before it is down.)
assert pad(landed)["y"] - pad(rows[-1])["y"] < 0.6, (pad(landed), pad(rows[-1]))
assert pad(rows[0])["x"] < 28 and pad(rows[-1])["x"] > 30, (pad(rows[0]), pad(rows[-1]))
assert abs(pad(rows[0])["y"] - pad(rows[-1])["y"] - 2) < 0.1, (pad(rows[0]), pad(rows[-1]))

# The rising wind (x 52 to 55): walked into, nothing; flown in, he rises at its 6 a second
# and its sound starts.
upwind = [r for r in rows if 52 < x(r) < 55 and 5.9 < r["t"] < 7.5]
assert any(not v(r, "PlayerMovement.isFlying") and v(r, "PlayerMovement.windEffect") for r in upwind)
flying = [r for r in upwind if v(r, "PlayerMovement.isFlying")]
# (His flight starts in a frame's update, after that frame's physics: the wind takes him from
# the next.)
assert len(flying) > 30 and all(abs(vy(r) - 6) < 1e-4 for r in flying[1:]), [vy(r) for r in flying]
assert all(v(r, "name:WindUp.windMechanic.suenaAudio") for r in flying[1:])
assert max(y(r) for r in flying) > 14

# The sideways wind (x 62 to 70): walking through it he keeps his own speed; flying, it
# pushes him along faster than he runs; he leaves it still flying and keeps windEffect.
walked = [r for r in rows if 62 < x(r) < 70 and 8.7 < r["t"] < 9.45]
assert walked and all(v(r, "name:Player(Clone).Rigidbody2D.velocity")["x"] == 8 for r in walked)
assert not any(v(r, "name:WindRight.windMechanic.suenaAudio") for r in walked)
side = [r for r in rows if 9.45 < r["t"] < 10.1 and v(r, "PlayerMovement.isFlying")]
inside = [r for r in side if 62 < x(r) < 69.5]
speed = (x(inside[-1]) - x(inside[0])) / (inside[-1]["t"] - inside[0]["t"])
assert len(inside) > 3 and speed > 9, (len(inside), speed)
assert any(v(r, "name:WindRight.windMechanic.suenaAudio") for r in side)
out = [r for r in side if x(r) > 70.5]
assert out and all(v(r, "PlayerMovement.windEffect") for r in out)

# The moving platform: standing on it with no key held he goes where it goes.
ride = [r for r in rows if 11.25 < r["t"] < 11.95]
assert all(v(r, "PlayerMovement.isGrounded") and abs(y(r) - 8.74) < 0.05 for r in ride), "on it"
carried = x(ride[-1]) - x(ride[0])
moved = v(ride[-1], "name:Platform.pegadorAPlataforma.ultimaPosicion.x") - v(ride[0], "name:Platform.pegadorAPlataforma.ultimaPosicion.x")
assert abs(moved) > 1 and abs(carried - moved) < 0.1, (carried, moved)

# The locked wind (x 91 to 93): its area is off until the key (x 86) is taken, on half a
# second later, and stays on after the key is gone; flown in, it lifts him at its 6 a second.
area = lambda r: v(r, "name:LockedWind.PolygonCollider.enabled")
taken = next(i for i, r in enumerate(rows) if v(r, "name:WindKey.Key.abrir"))
assert 85 < x(rows[taken]) < 87.5, x(rows[taken])
assert not any(area(r) for r in rows[:taken + 1]), "locked until the key is taken"
opened = next(r for r in rows[taken:] if area(r))
assert abs(opened["t"] - rows[taken]["t"] - 0.5) < 0.04, (rows[taken]["t"], opened["t"])
assert all(area(r) for r in rows if r["t"] >= opened["t"]), "open for good"
assert v(rows[-1], "name:WindKey.Key.abrir") is None, "the key is gone by the end"
lifted = [r for r in rows if 91 < x(r) < 93 and v(r, "PlayerMovement.isFlying")]
assert len(lifted) > 30 and all(abs(vy(r) - 6) < 1e-4 for r in lifted[1:]), [vy(r) for r in lifted]
assert all(v(r, "name:LockedWind.windMechanic.suenaAudio") for r in lifted[1:])
PY
[ "$failures" -eq 0 ] && echo "bounce gallery: all checks passed"
exit "$failures"
