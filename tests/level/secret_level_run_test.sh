#!/usr/bin/env bash
# The secret level through the real executable, in two runs.
#   teleporter: totem_5 played the way totem_5_secret.jsonl steers: a stop before the chasm, the
#     beat jump cut short onto the first green stone, the next beat onto the last purple one, and
#     from there a hop dropped at once onto the pillar below, where the teleporter stands. The
#     touch reports the secret-level achievement and "secret" loads 1 s later.
#   play: secret played the way secret_play.jsonl steers: the pad over the spire, the saw on
#     the lower roof, the second pad, a stop on each merlon, the stones that stand by turns, then
#     the chest with rare thing 2 (its skin, Mr Quimby) and the star at the end of the roofs.
#     The result screen announces the skin before Main menu is pressed.
#     The star is a totem the game has no slot for: it records no totem, opens the result screen
#     on the level it belongs to (24, after which the secret level opens) and the result
#     screen's Main menu loads the main menu (build index 1) a second later. The chest saves at
#     once, so the rare thing is in the save file even before the main menu writes it.
set -u
quimby="$1"; savetool="$2"; content="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
here="$(dirname "$0")"

# --- The teleporter in totem_5.
mkdir -p "$work/tele"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/tele" --scene totem_5 --seconds 9 \
  --input "$here/totem_5_secret.jsonl" --trace "$work/tele.jsonl" \
  --watch scene.name,secretLevelTeleporter.triggered,gameMANAGEMENT.muertes,tag:Player.position.x,tag:Player.position.y \
  >"$work/out" 2>"$work/err" || fail "totem_5 runs headless"
python3 - "$work/tele.jsonl" "$work/tele/games-service.json" <<'PY' || fail "the teleporter below the last stone loads the secret level a second later"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
assert rows[0]["scene"] == "totem_5", rows[0]["scene"]
touch = next(i for i, r in enumerate(rows) if r["scene"] == "totem_5" and v(r, "secretLevelTeleporter.triggered"))
t = rows[touch]
# On the pillar, down in the chasm, off the way along the stones.
assert 32 < v(t, "tag:Player.position.x") < 33.5 and v(t, "tag:Player.position.y") < 6, t["v"]
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in rows[:touch + 1]), "no death on the way"
loaded = next(i for i, r in enumerate(rows) if r["scene"] == "secret")
assert all(r["scene"] == "totem_5" for r in rows[:loaded])
assert abs(rows[loaded]["t"] - t["t"] - 1.0) < 0.03, rows[loaded]["t"] - t["t"]
assert v(rows[loaded], "scene.name") == "secret"
# Signed in, the touch reported achSecretLevel.
state = json.load(open(sys.argv[2]))
assert state["achievements"]["CgkIquimby0EAIQCw"]["percent"] == 100, state
PY

# --- The secret level played to its end.
mkdir -p "$work/play"
watch=scene.name,scene.index,time.timeScale,totemLogic.cogido,cofreDesbloquea.queDesbloqueo
watch=$watch,gameMANAGEMENT.cosasRaras,gameMANAGEMENT.totems,gameMANAGEMENT.muertes
watch=$watch,gameMANAGEMENT.botonVuelvo,resultMenu.numSkinSecreta,resultMenu.daleSkinRara
watch=$watch,gameMenuManagement.results,bloquesCambiantes.verde,tag:Player.position.x
watch=$watch,gameMANAGEMENT.novedadSkin,name:NuevaSkin/Nombre.Text.text,name:NuevaSkin/Imagen.Image.sprite
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/play" --scene secret --seconds 22 \
  --input "$here/secret_play.jsonl" --trace "$work/play.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the secret level runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
  "$work/out" "$work/err" && fail "every animator has what the secret level asks of it"
python3 - "$work/play.jsonl" <<'PY' || fail "the chest gives rare thing 2, the star ends the level and Main menu returns"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
start = rows[0]
assert start["scene"] == "secret"
assert v(start, "gameMANAGEMENT.botonVuelvo") == 25, "the secret level belongs to level 24"
assert v(start, "cofreDesbloquea.queDesbloqueo") == 2
played = [r for r in rows if r["scene"] == "secret"]
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in played), "no death on the way"
opened = next(i for i, r in enumerate(rows) if v(r, "gameMANAGEMENT.cosasRaras") == [False, False, True])
assert not any(v(rows[opened - 1], "gameMANAGEMENT.cosasRaras"))
o = rows[opened]
assert 84 < v(o, "tag:Player.position.x") < 87, v(o, "tag:Player.position.x")
assert (v(o, "resultMenu.numSkinSecreta"), v(o, "resultMenu.daleSkinRara")) == (3, True)
# The stones stood by turns on the way.
assert len({v(r, "bloquesCambiantes.verde") for r in rows[:opened]}) == 2
end = next(i for i, r in enumerate(rows) if v(r, "totemLogic.cogido"))
assert end > opened, "the chest comes before the end"
e = rows[end]
assert v(e, "gameMenuManagement.results") and v(e, "time.timeScale") == 0
assert v(e, "gameMANAGEMENT.totems") == [False] * 5, "the star is no totem"
assert v(e, "gameMANAGEMENT.cosasRaras") == [False, False, True]
# The chest's skin is announced on the totem-style screen: the panel fills with Mr Quimby 3 s
# after the results open (the tally at 1.5 s, the panel half a second later, its fill a second
# after that), and the main menu is told there is a new skin to look at.
told = next(r for r in rows[end:] if r["scene"] != "secret" or v(r, "name:NuevaSkin/Nombre.Text.text"))
assert told["scene"] == "secret", "the rare skin was never announced"
assert v(told, "name:NuevaSkin/Nombre.Text.text") == "Mr Quimby", v(told, "name:NuevaSkin/Nombre.Text.text")
assert v(told, "name:NuevaSkin/Imagen.Image.sprite") == "hero/skins/20/sprites/idle_0.svg"
assert abs(told["t"] - e["t"] - 3.0) < 0.03, told["t"] - e["t"]
assert v(told, "gameMANAGEMENT.novedadSkin") and v(told, "resultMenu.numSkinSecreta") == 0
assert not any(v(r, "gameMANAGEMENT.novedadSkin") for r in rows[:end])
# Main menu (the result screen's selected button) pressed at 20 s.
menu = next(r for r in rows if v(r, "scene.index") == 1)
assert abs(menu["t"] - 21.0) < 0.03, menu["t"]
assert menu["scene"] == "menu", menu["scene"]
assert v(menu, "gameMANAGEMENT.cosasRaras") == [False, False, True]
PY
if "$savetool" dump "$work/play/player.save" >"$work/save.json"; then
  python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); assert s["cosasRaras"] == [False, False, True] and not any(s["totems"]), s' \
    "$work/save.json" || fail "the save holds rare thing 2 and no totem"
else
  fail "the save can be read back"
fi

[ "$failures" -eq 0 ] && echo "secret level: all checks passed"
[ "$failures" -eq 0 ]
