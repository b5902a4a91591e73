#!/usr/bin/env bash
# The gallery of keys, doors, coins and switches played headless through the real executable:
# the hero holds Right from the start (gallery_keys_play.jsonl) and the gallery's robot shots
# fall on the target at 4 s, the lever at 7 s and 9.5 s, the switch at 11 s and the shot
# chest at 12.5 s. Each object's change shows in the trace, each acts once, and the hero is
# held at every barrier, door and gate until it opens.
set -u
quimby="$1"; savetool="$2"; content="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=tag:Player.position.x,gameMANAGEMENT.muertes,gameMANAGEMENT.cosasRaras
watch=$watch,Key.abrir,name:key.active,name:barrier.active,Locker.explosionReproducida
watch=$watch,name:coin1.monedaLogic.pillado,name:coin2.monedaLogic.pillado
watch=$watch,name:coin3.monedaLogic.pillado,name:coinDoor.puertaMonedasLogic.activado
watch=$watch,name:coinDoor/Hoja.BoxCollider.enabled
watch=$watch,muerteEnemigo.muerto,name:blueDoor.puertaAzul.numeroEnemigos
watch=$watch,name:blueDoor.puertaAzul.abierto,name:blueDoor/Cartel.SpriteRenderer.sprite
watch=$watch,name:blueDoor/Hoja.BoxCollider.enabled
watch=$watch,name:lever.SpriteRenderer.sprite,name:gateCero/Hoja.BoxCollider.enabled
watch=$watch,name:gateUno/Hoja.BoxCollider.enabled
watch=$watch,activaElectricoLogic.activado,name:wire1.SpriteRenderer.sprite
watch=$watch,name:wireCurve.SpriteRenderer.sprite,name:poweredGate/Hoja.BoxCollider.enabled
watch=$watch,resultMenu.numSkinSecreta,resultMenu.daleSkinRara
mkdir -p "$work/data"
"$quimby" --headless --content "$content" --data-dir "$work/data" --scene gallery_keys --seconds 14 \
  --input "$(dirname "$0")/gallery_keys_play.jsonl" --trace "$work/gallery.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
  "$work/out" "$work/err" && fail "every animator has what the gallery asks of it"
python3 - "$work/gallery.jsonl" <<'PY' || fail "each object of the gallery opens, lights or flips as the hero and the shots reach it"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
x = lambda r: v(r, "tag:Player.position.x")
def first(key, value=True, after=0):
    return next(i for i, r in enumerate(rows) if i >= after and v(r, key) == value)
def changes(key, after=0):
    out, last = [], object()
    for i, r in enumerate(rows):
        if i < after: continue
        if v(r, key) != last: out.append((i, v(r, key))); last = v(r, key)
    return out
def near(a, b, what, slack=0.04):
    assert abs(a - b) < slack, (what, a, b)
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in rows), "no death in the gallery"

# The key, taken at x 9, opens its barrier 1.1 s later; the key goes after 1 s.
took = first("Key.abrir")
assert 8 < x(rows[took]) < 9.5, x(rows[took])
assert v(rows[took], "Locker.explosionReproducida"), "the locker sees the key taken in the same frame"
gone = first("name:key.active", None)
near(rows[gone]["t"] - rows[took]["t"], 1.0, "the key's end")
barrier = first("name:barrier.active", None)
near(rows[barrier]["t"] - rows[took]["t"], 1.1, "the barrier's end")
assert max(x(r) for r in rows[:barrier]) < 13.2, "the barrier holds the hero until it goes"

# Three coins, then their door opens in the frame the last one is taken.
taken = [first("name:coin%d.monedaLogic.pillado" % n) for n in (1, 2, 3)]
assert taken == sorted(taken), taken
door = first("name:coinDoor.puertaMonedasLogic.activado")
assert door - taken[-1] in (0, 1), (door, taken)
assert all(not v(r, "name:coinDoor.puertaMonedasLogic.activado") for r in rows[:taken[-1]])
assert not v(rows[-1], "name:coinDoor/Hoja.BoxCollider.enabled"), "the coin door's leaf is out of the way"

# The chest opened by touch: rare thing 1, announced on the result screen.
chest = first("gameMANAGEMENT.cosasRaras", [False, True, False])
assert 28 < x(rows[chest]) < 31, x(rows[chest])
assert (v(rows[chest], "resultMenu.numSkinSecreta"), v(rows[chest], "resultMenu.daleSkinRara")) == (2, True)

# The blue door: the target dies (count 1 -> 0), the sign changes, shows 0 a second later,
# and the door opens a second after the death.
assert v(rows[0], "name:blueDoor.puertaAzul.numeroEnemigos") == 1
assert v(rows[0], "name:blueDoor/Cartel.SpriteRenderer.sprite").endswith("sign_1.svg")
death = first("muerteEnemigo.muerto")
near(rows[death]["t"], 4.0, "the target's death", 0.1)
assert v(rows[death], "name:blueDoor.puertaAzul.numeroEnemigos") == 0
assert v(rows[death], "name:blueDoor.puertaAzul.abierto")
signs = [(rows[i]["t"] - rows[death]["t"], s.rsplit("/", 1)[1]) for i, s in changes("name:blueDoor/Cartel.SpriteRenderer.sprite")]
assert [s for _, s in signs] == ["sign_1.svg", "sign_changing.svg", "sign_0.svg"], signs
near(signs[1][0], 0, "the changing picture")
near(signs[2][0], 1.0, "the sign's 0")
leaf = first("name:blueDoor/Hoja.BoxCollider.enabled", False)
near(rows[leaf]["t"] - rows[death]["t"], 1.8, "the blue door's leaf out of the way (1 s, then 0.8 s of its opening)")
opening = rows[death]["t"] + 1.0
assert max(x(r) for r in rows if r["t"] < opening) < 35.3, "the blue door holds the hero until it opens"
assert x(rows[-1]) > 50, "and lets him by"

# The lever: each shot swaps its picture and both gates.
lever = changes("name:lever.SpriteRenderer.sprite")
assert [s.rsplit("/", 1)[1] for _, s in lever] == ["lever_0.svg", "lever_1.svg", "lever_0.svg"], lever
near(rows[lever[1][0]]["t"], 7.0, "the first shot on the lever", 0.1)
near(rows[lever[2][0]]["t"], 9.5, "the second shot on the lever", 0.1)
# Gate 1 lies down in the first half second (the lever's start), so its changes count from then.
settled = next(i for i, r in enumerate(rows) if r["t"] >= 0.5)
cero = [(rows[i]["t"], s) for i, s in changes("name:gateCero/Hoja.BoxCollider.enabled", settled)]
uno = [(rows[i]["t"], s) for i, s in changes("name:gateUno/Hoja.BoxCollider.enabled", settled)]
assert [s for _, s in cero] == [True, False, True], cero
assert [s for _, s in uno] == [False, True, False], uno
assert max(x(r) for r in rows[:lever[1][0]]) < 42.2, "gate 0 holds the hero until the first shot"
assert max(x(r) for r in rows[:lever[2][0]]) < 45.2, "gate 1 holds him until the second"

# The electric switch, once: its wires light 0.2 s after the shot and its gate starts 0.1 s later.
lit = first("activaElectricoLogic.activado")
near(rows[lit]["t"], 11.0, "the shot on the switch", 0.1)
wires = first("name:wire1.SpriteRenderer.sprite", "level/keys/wire_straight_lit.svg")
near(rows[wires]["t"] - rows[lit]["t"], 0.2, "the lit wires")
assert v(rows[wires], "name:wireCurve.SpriteRenderer.sprite") == "level/keys/wire_curve_lit.svg"
gate = first("name:poweredGate/Hoja.BoxCollider.enabled", False)
near(rows[gate]["t"] - rows[lit]["t"], 1.0, "the powered gate's leaf out of the way (0.3 s, then 0.7 s of its lift)")

# The chest that only a shot opens: the hero passed it before, the shot at 12.5 s opens it.
shot = first("gameMANAGEMENT.cosasRaras", [False, True, True])
assert max(x(r) for r in rows[:shot]) > 59, "the hero went past the shot chest without opening it"
near(rows[shot]["t"], 12.3, "the shot on the chest (its area reaches 2 units over it)", 0.1)
assert (v(rows[shot], "resultMenu.numSkinSecreta"), v(rows[shot], "resultMenu.daleSkinRara")) == (3, True)
PY
grep -q "Games service: report CgkIquimby0EAIQDg 100%" "$work/err" || fail "the touch chest reports its achievement"
grep -q "Games service: report CgkIquimby0EAIQDw 100%" "$work/err" || fail "the shot chest reports its achievement"
# A chest saves its find at once.
if "$savetool" dump "$work/data/player.save" >"$work/save.json"; then
  python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); assert s["cosasRaras"] == [False, True, True], s["cosasRaras"]' \
    "$work/save.json" || fail "the save holds both chests' rare things"
else
  fail "the save can be read back"
fi

# Played again over that save, both chests stand open and nothing changes on the result screen.
"$quimby" --headless --content "$content" --data-dir "$work/data" --scene gallery_keys --seconds 5 \
  --input "$(dirname "$0")/gallery_keys_play.jsonl" --trace "$work/again.jsonl" \
  --watch resultMenu.numSkinSecreta,resultMenu.daleSkinRara,gameMANAGEMENT.cosasRaras \
  >"$work/out" 2>"$work/err" || fail "the gallery runs again"
python3 - "$work/again.jsonl" <<'PY' || fail "chests found before change nothing"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
assert all(r["v"]["resultMenu.numSkinSecreta"] == 0 and not r["v"]["resultMenu.daleSkinRara"] for r in rows)
assert all(r["v"]["gameMANAGEMENT.cosasRaras"] == [False, True, True] for r in rows)
PY

[ "$failures" -eq 0 ] && echo "keys gallery: all checks passed"
[ "$failures" -eq 0 ]
