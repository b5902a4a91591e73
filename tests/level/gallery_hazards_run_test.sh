#!/usr/bin/env bash
# The hazards gallery played headless through the real executable, the way
# gallery_hazards_play.jsonl steers: right along the level under the saw and past the gnome,
# through the witch's poison area and the darkness gate, under the changing blocks, a stop at
# the crystal to use it (and again while it shows its blocks), then on through the open smoke
# barrier to the one that needs five totems. Each object's change of state must show.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=tag:Player.position.x,gameMANAGEMENT.muertes,name:saw.sierraGiratoria.objetivo.x
watch=$watch,name:gnome.active,name:poison/Bruja.active,name:poison/Veneno/Efecto.active
watch=$watch,name:poison/Fuego/Efecto.active,name:poison/Nube.active,logicaConfiner.activado
watch=$watch,tag:megaDark.position.x,megaDarkMueve.meta,megaDarkMueve.velocidadActual
watch=$watch,bloquesCambiantes.verde,bloquesCambiantes.morado,name:blocks/Verdes.active
watch=$watch,name:blocks/Morados.active,name:lantern.SpriteRenderer.color,name:lantern/Luz.Light2D.color
watch=$watch,cristalRevelador.enRango,cristalRevelador.cooldown,PlayerMovement.dialogando
watch=$watch,name:crystal/Bloques/Bloque1.BoxCollider.enabled,name:smokeOpen.quitaHumos.pillado
watch=$watch,name:smokeOpen/Muro.BoxCollider.enabled,name:smokeClosed.quitaHumos.pillado
watch=$watch,name:smokeClosed/Muro.BoxCollider.enabled,name:smokeOpen/Totem.SpriteRenderer.sprite
watch=$watch,name:smokeClosed/Totem.SpriteRenderer.sprite
mkdir -p "$work/data"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_hazards --seconds 18 \
  --input "$(dirname "$0")/gallery_hazards_play.jsonl" --trace "$work/trace.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the hazards gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
  "$work/out" "$work/err" && fail "every animator has what the gallery asks of it"
python3 - "$work/trace.jsonl" <<'PY' || fail "each hazard, mover and changing block acts as the hero passes"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
col = lambda k: [v(r, k) for r in rows]
first = lambda k, pred=bool: next(r for r in rows if pred(v(r, k)))
assert rows[0]["scene"] == "gallery_hazards"
assert all(m == 0 for m in col("gameMANAGEMENT.muertes")), "no death on the way"

# The saw shuttles: its target flips between its two points again and again.
targets = col("name:saw.sierraGiratoria.objetivo.x")
assert set(targets) == {12.0, 16.0}, set(targets)
assert sum(a != b for a, b in zip(targets, targets[1:])) >= 8

# The gnome walks 6 units at 1.5 units a second, fades, and is gone 1 s after arriving.
gone = first("name:gnome.active", lambda a: a is None)["t"]
assert abs(gone - 5.0) < 0.1, gone

# The witch flies when the hero enters; poison and fire 1.5 s later; her cloud stays.
witch = first("name:poison/Bruja.active")["t"]
poison = first("name:poison/Veneno/Efecto.active")["t"]
assert abs(poison - witch - 1.5) < 0.05, (witch, poison)
assert v(first("name:poison/Fuego/Efecto.active"), "name:poison/Veneno/Efecto.active")
assert all(col("name:poison/Nube.active")[[r["t"] for r in rows].index(witch):])

# The gate moves the darkness once to its place behind the hero; it stops for good at x 50.
gate = next(i for i, r in enumerate(rows) if v(r, "logicaConfiner.activado"))
x = [v(r, "tag:megaDark.position.x") for r in rows]
assert x[gate - 1] < 10 and abs(x[gate] - 36) < 0.2, (x[gate - 1], x[gate])
assert 40 < v(rows[gate], "tag:Player.position.x") < 46
stop = next(i for i, r in enumerate(rows) if v(r, "megaDarkMueve.meta"))
assert 50 <= x[stop] < 50.2 and len(set(x[stop:])) == 1, x[stop]
assert all(v(r, "megaDarkMueve.velocidadActual") == 0 for r in rows[stop:])

# The changing blocks flip at every beat jump; the standing set and the lantern follow.
greens = col("bloquesCambiantes.verde")
flips = [i for i in range(1, len(rows)) if greens[i] != greens[i - 1]]
assert len(flips) >= 10, len(flips)
for i in flips:
    assert v(rows[i], "bloquesCambiantes.morado") == (not greens[i])
for i in flips:
    nxt = rows[i + 1]
    assert v(nxt, "name:blocks/Verdes.active") == greens[i] and v(nxt, "name:blocks/Morados.active") != greens[i]
    assert v(nxt, "name:lantern.SpriteRenderer.color") == ("#B0DB00FF" if greens[i] else "#BC62FFFF")
    assert v(nxt, "name:lantern/Luz.Light2D.color") == ("#00FF0AFF" if greens[i] else "#5500FFFF")

# The crystal: in range the hero is talking; E at 9 s shows the blocks for 2 s; E at 10 s
# during the reveal changes nothing.
near = [r for r in rows if v(r, "cristalRevelador.enRango")]
assert near and all(v(r, "PlayerMovement.dialogando") for r in near)
fired = first("cristalRevelador.cooldown", lambda c: c > 0)
assert abs(fired["t"] - 9.0) < 0.05 and abs(v(fired, "cristalRevelador.cooldown") - 2) < 0.02
shown = [r for r in rows if v(r, "cristalRevelador.cooldown") > 0]
cool = [v(r, "cristalRevelador.cooldown") for r in shown]
assert all(a > b for a, b in zip(cool, cool[1:])), "a second press does not restart the reveal"
assert abs(shown[-1]["t"] - fired["t"] - 2) < 0.05, shown[-1]["t"]
hidden = [v(r, "name:crystal/Bloques/Bloque1.BoxCollider.enabled") for r in rows]
on = [r["t"] for r in rows if v(r, "name:crystal/Bloques/Bloque1.BoxCollider.enabled")]
assert on and on[0] >= fired["t"] and on[-1] <= shown[-1]["t"] + 0.05, (on[:1], on[-1:])
assert not hidden[-1], "hidden again"

# Smoke: the barrier needing no totem clears once; the one needing five stays and holds the hero.
cleared = first("name:smokeOpen.quitaHumos.pillado")
assert not v(cleared, "name:smokeOpen/Muro.BoxCollider.enabled")
lit = {True: "level/hazards/totem_lit.svg", False: "level/hazards/totem_off.svg"}
assert all(v(r, "name:smokeOpen/Totem.SpriteRenderer.sprite") == lit[bool(v(r, "name:smokeOpen.quitaHumos.pillado"))] for r in rows)
assert all(v(r, "name:smokeClosed/Totem.SpriteRenderer.sprite") == lit[False] for r in rows)
assert 80 < v(cleared, "tag:Player.position.x") < 86
assert not any(col("name:smokeClosed.quitaHumos.pillado"))
assert all(col("name:smokeClosed/Muro.BoxCollider.enabled"))
assert max(col("tag:Player.position.x")) < 97.6
PY

[ "$failures" -eq 0 ] && echo "hazards gallery: all checks passed"
[ "$failures" -eq 0 ]
