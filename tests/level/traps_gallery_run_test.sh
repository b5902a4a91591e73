#!/usr/bin/env bash
# The traps gallery played headless through the real executable, the way
# gallery_traps_play.jsonl steers: running right all along (but for a tenth of a second), under the trap platform (it springs,
# falls behind him and settles spiked), over the crumbling bridge (it shakes and gives way after
# him, and grows back), taking the first stick of dynamite (it changes sides as he turns round
# for a moment) and dashing against the powder-crate
# wall (the thrown stick opens it; the stick grows back 1 s later), then taking the second stick
# under the breakable ceiling: the beat jump bumps it, the stick blows up on the spot, breaks
# the stones above him and kills him, and the level starts again.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,tag:Player.position,gameMANAGEMENT.muertes,PlayerMovement.tengoTnt
watch=$watch,name:trap.plataformaTrampaLogic.doy,name:trap.plataformaTrampaLogic.activado
watch=$watch,name:trap.plataformaTrampaLogic.tocoSuelo,name:trap/Plataforma.BoxCollider.isTrigger
watch=$watch,name:trap/Plataforma.SpriteRenderer.sprite
for i in 1 2 3 4 5; do
  watch=$watch,name:crumble$i.bloqueRompible.activado,name:crumble$i/Bloque.BoxCollider.enabled
done
watch=$watch,name:dynamite1.dinamitaLogic.cogido,name:dynamite1.BoxCollider.enabled,name:dynamite1.dinamitaLogic.distanciaX
watch=$watch,name:dynamite1.SpriteRenderer.enabled,name:dynamite2.dinamitaLogic.cogido
watch=$watch,name:dynamite2.BoxCollider.enabled,name:tnt.BoxCollider.enabled
for i in 1 2 3 4 5 6; do watch=$watch,name:breakable$i/Bloque.active; done
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_traps --seconds 11 \
  --input "$(dirname "$0")/gallery_traps_play.jsonl" --trace "$work/trace.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the traps gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\|has that operation\)\|^Physics:" \
  "$work/out" "$work/err" && fail "every animator and collider has what the gallery asks of it"
python3 - "$work/trace.jsonl" <<'PY' || fail "each object of the gallery acts as the hero meets it"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
first = lambda key, value=True, after=0: next(i for i, r in enumerate(rows) if i >= after and v(r, key) == value)
x = lambda r: v(r, "tag:Player.position")["x"]

# The trap: dormant, sprung as he comes under it, falling half a second later, settled 1 s
# after landing, spiked (a non-solid trigger showing the spiked sprite) without the light.
T = "name:trap.plataformaTrampaLogic."
start = rows[0]
assert not v(start, T + "doy") and v(start, "name:trap/Plataforma.BoxCollider.isTrigger")
plain = v(start, "name:trap/Plataforma.SpriteRenderer.sprite")
sprung = first(T + "doy")
assert 13 < x(rows[sprung]) < 16, x(rows[sprung])
assert v(rows[sprung], "name:trap/Plataforma.SpriteRenderer.sprite") != plain
fall = first(T + "activado")
assert abs(rows[fall]["t"] - rows[sprung]["t"] - 0.5) < 0.04, rows[fall]["t"] - rows[sprung]["t"]
settled = first(T + "tocoSuelo")
assert rows[settled]["t"] - rows[fall]["t"] > 1.0
died = first("gameMANAGEMENT.muertes", 1)
assert all(v(r, T + "doy") for r in rows[sprung:died]), "sprung once for good"
assert v(rows[settled], "name:trap/Plataforma.BoxCollider.isTrigger"), "no light: spiked, not solid"

# The crumbling bridge: each block he runs over shakes, gives way 2 s later, is back 2 s after.
for i in (1, 2, 3):
    A, B = "name:crumble%d.bloqueRompible.activado" % i, "name:crumble%d/Bloque.BoxCollider.enabled" % i
    touched = first(A)
    gone = first(B, False)
    back = first(A, False, gone)
    assert abs(rows[gone]["t"] - rows[touched]["t"] - 2) < 0.05, (i, rows[gone]["t"] - rows[touched]["t"])
    assert abs(rows[back]["t"] - rows[gone]["t"] - 2) < 0.05, (i, rows[back]["t"] - rows[gone]["t"])
    assert v(rows[back], B), "its collider is back with it"
# The beat jump carries him over the end of the bridge: those blocks stay as they are.
assert not any(v(r, "name:crumble5.bloqueRompible.activado") for r in rows)

# The first stick: taken, thrown by the dash at the wall, which opens; back 1 s after the throw.
taken = first("name:dynamite1.dinamitaLogic.cogido")
assert v(rows[taken], "PlayerMovement.tengoTnt") and not v(rows[taken], "name:dynamite1.BoxCollider.enabled")
thrown = first("name:dynamite1.dinamitaLogic.cogido", False, taken)
# He turns round for a moment on the way (4.6 s to 4.7 s): the stick goes to his other side.
sides = [round(v(r, "name:dynamite1.dinamitaLogic.distanciaX"), 4) for r in rows[taken:thrown]]
assert sides[0] == 0.51 and sides[-1] == 0.51 and -0.51 in sides, sorted(set(sides))
turned = next(i for i in range(taken, thrown) if v(rows[i], "name:dynamite1.dinamitaLogic.distanciaX") < 0)
assert abs(rows[turned]["t"] - 4.6) < 0.05, rows[turned]["t"]
assert not v(rows[thrown], "name:dynamite1.SpriteRenderer.enabled")
opened = first("name:tnt.BoxCollider.enabled", False)
assert 0 <= rows[opened]["t"] - rows[thrown]["t"] < 0.3, rows[opened]["t"] - rows[thrown]["t"]
regrown = first("name:dynamite1.SpriteRenderer.enabled", True, thrown)
assert abs(rows[regrown]["t"] - rows[thrown]["t"] - 1) < 0.04, rows[regrown]["t"] - rows[thrown]["t"]
assert v(rows[regrown], "name:dynamite1.BoxCollider.enabled")
assert x(rows[regrown]) > 47, "he went on through the opened wall"

# The second stick blows up under the breakable ceiling: the stones over him break in that
# frame and he dies; the level starts again with everything whole.
taken2 = first("name:dynamite2.dinamitaLogic.cogido")
blown = first("name:dynamite2.dinamitaLogic.cogido", False, taken2)
broken = first("name:breakable2/Bloque.active", False)
assert 0 <= broken - blown <= 3, (blown, broken)
assert not v(rows[broken], "name:breakable1/Bloque.active") or not v(rows[broken], "name:breakable3/Bloque.active")
assert v(rows[broken], "name:breakable6/Bloque.active"), "the far stones stay"
assert died - blown <= 3, (blown, died)
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in rows[:blown]), "no death before the blast"
again = next(i for i in range(died + 1, len(rows)) if x(rows[i]) < 5)
r = rows[again]
assert r["scene"] == "gallery_traps" and v(r, "name:breakable2/Bloque.active") and v(r, "name:tnt.BoxCollider.enabled")
assert not v(r, T + "doy") and not v(r, "name:dynamite2.dinamitaLogic.cogido"), "reset by the reload"
PY

[ "$failures" -eq 0 ] && echo "traps gallery: all checks passed"
[ "$failures" -eq 0 ]
