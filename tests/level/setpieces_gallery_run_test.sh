#!/usr/bin/env bash
# The set-pieces gallery played headless through the real executable, the way
# gallery_setpieces_play.jsonl steers: running right past the pigeon (it flies off), under the
# eye (it looks at him as he passes), by the rune (it lights and its statue appears), under the
# boulder (its warning sign goes, the view shakes) and into the earthquake (the tremor and the
# darkness 14 s later); the structure on the path has no crystals (its smoke is down from the
# start), the one above keeps its smoke and its two crystals. He waits by the partner (x = 49) until
# the partner arrives at 71 s (shake, achievement), then runs on into the secret teleporter:
# the veil, the achievement and totem_1 a second later.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,tag:Player.position,CameraNoise.amplitudeGain
watch=$watch,name:pidgeon.Pidgeon.detectado,name:eye.SpriteRenderer.sprite
watch=$watch,name:rune.runeThings.triggered,name:rune/Estatua.active,name:activeMe/Letrero.active
watch=$watch,name:earthquake.animDream5.activado,name:earthquake/Oscuridad.active
watch=$watch,name:structure1.estructuraLogic.destruido,name:structure1/Muro.BoxCollider.enabled
watch=$watch,name:structure2.estructuraLogic.destruido,name:structure2.estructuraLogic.numeroCristales
watch=$watch,name:partner.logicaSocio.cooldown,name:partner/Estallido.active
watch=$watch,name:teleporter.secretLevelTeleporter.triggered,name:teleporter/Transicion.active
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_setpieces --seconds 81 \
  --input "$(dirname "$0")/gallery_setpieces_play.jsonl" --trace "$work/trace.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the set-pieces gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\|has that operation\)\|^Physics:" \
  "$work/out" "$work/err" && fail "every animator and collider has what the gallery asks of it"
python3 - "$work/trace.jsonl" "$work/data/games-service.json" "$content/achievements.json" <<'PY' || fail "each set piece acts as the hero meets it"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
first = lambda key, value=True, after=0: next(i for i, r in enumerate(rows) if i >= after and v(r, key) == value)
x = lambda r: v(r, "tag:Player.position")["x"]
t = lambda i: rows[i]["t"]
start = rows[0]
gallery = [i for i, r in enumerate(rows) if r["v"]["scene.name"] == "gallery_setpieces"]
during = rows[: gallery[-1] + 1]

# Once-only flags: clear at the start, set once and for good.
for key in ("name:pidgeon.Pidgeon.detectado", "name:rune.runeThings.triggered",
            "name:earthquake.animDream5.activado", "name:teleporter.secretLevelTeleporter.triggered"):
    assert not v(start, key), key
    on = first(key)
    assert all(v(r, key) for r in during[on:]), key + " stays set"

# The pigeon flies as he comes within its area (it sits at x = 10).
assert 6 < x(rows[first("name:pidgeon.Pidgeon.detectado")]) < 10

# The eye (x = 16) looks left at him, ahead while he is within a unit, then right.
E = "name:eye.SpriteRenderer.sprite"
looks = [v(r, E) for r in during]
changes = [s for i, s in enumerate(looks) if i == 0 or s != looks[i - 1]]
assert changes[:3] == ["level/eye_front.svg", "level/eye_left.svg", "level/eye_front.svg"] and changes[3] == "level/eye_right.svg", changes
ahead = first(E, "level/eye_front.svg", first(E, "level/eye_left.svg"))
assert 14.9 < x(rows[ahead]) < 15.1 + 0.2, x(rows[ahead])

# The rune (x = 22) lights and shows its statue.
lit = first("name:rune.runeThings.triggered")
assert not v(start, "name:rune/Estatua.active") and v(rows[lit], "name:rune/Estatua.active")

# The boulder trigger (x = 32): the warning sign goes and the view shakes (amplitude 1, 0.3 s).
gone = first("name:activeMe/Letrero.active", False)
assert 30 < x(rows[gone]) < 32
shake = first("CameraNoise.amplitudeGain", 1.0)
calm = first("CameraNoise.amplitudeGain", 0.0, shake)
assert 0 < t(shake) - t(gone) < 1.1 and abs(t(calm) - t(shake) - 0.3) < 0.04, (t(gone), t(shake), t(calm))

# The earthquake (x = 42): 14 s after the first entry the tremor (0.5) and the darkness, lasting.
quake = first("name:earthquake.animDream5.activado")
dark = first("name:earthquake/Oscuridad.active")
assert abs(t(dark) - t(quake) - 14) < 0.04, t(dark) - t(quake)
assert v(rows[dark], "CameraNoise.amplitudeGain") == 0.5
assert all(v(r, "CameraNoise.amplitudeGain") == 0.5 for r in rows[dark:dark + 100])

# The structures: no crystals, smoke down at once; two whole crystals, smoke up all along.
assert v(start, "name:structure1.estructuraLogic.destruido") and not v(start, "name:structure1/Muro.BoxCollider.enabled")
assert all(not v(r, "name:structure2.estructuraLogic.destruido") and v(r, "name:structure2.estructuraLogic.numeroCristales") == 2 for r in during)

# The partner: 71 s of game time, the hero standing still, then the burst and its shake (4, 0.3 s).
burst = first("name:partner/Estallido.active")
assert 71 < t(burst) < 74, t(burst)
stood = [x(r) for r in rows if 20 < r["t"] < 72]
assert max(stood) - min(stood) < 0.01, "he stands still while the partner waits"
big = first("CameraNoise.amplitudeGain", 4.0, burst)
after = first("CameraNoise.amplitudeGain", 0.0, big)
assert abs(t(after) - t(big) - 0.3) < 0.04

# The teleporter (x = 92): the veil at once, totem_1 a second later.
tp = first("name:teleporter.secretLevelTeleporter.triggered")
assert v(rows[tp], "name:teleporter/Transicion.active") and not v(start, "name:teleporter/Transicion.active")
loaded = next(i for i, r in enumerate(rows) if r["v"]["scene.name"] == "totem_1")
assert abs(t(loaded) - t(tp) - 1) < 0.05, t(loaded) - t(tp)

# Signed in (headless runs sign in): the partner and the secret level are reported complete.
state = json.load(open(sys.argv[2]))["achievements"]
ids = {a["setting"]: a["id"] for a in json.load(open(sys.argv[3]))["achievements"]}
for setting in ("achPartner", "achSecretLevel"):
    assert state.get(ids[setting], {}).get("percent") == 100.0, setting
assert ids["achSecretLevelSkin"] not in state, "not wearing character 17"
PY

[ "$failures" -eq 0 ] && echo "set-pieces gallery: all checks passed"
[ "$failures" -eq 0 ]
