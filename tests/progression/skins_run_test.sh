#!/usr/bin/env bash
# Skins through the real executable. nivel_1 finished with the medal from a save that holds four
# other watermelons: the result screen's new-skin panel slides in and, a second later, shows
# "Nature Quimby"; back on the main menu the skin news drops in with its watermelon note, and the
# Skins button's marker shows on the world selection. From a save that holds five, the same run
# announces nothing (the menu's news is then the first medal's, without the note). In the
# wardrobe, from a save with five watermelons, the player chooses Nature Quimby: the save keeps
# it and the next level's hero wears it; the statistics panel beside the wardrobe shows the
# save's counts, and the collection counters on the world selection its totals; world 1's list
# counts its levels' watermelons and medals.
set -u
quimby="$1"; savetool="$2"; content="$3"
here="$(dirname "$0")"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

# save NAME FIRST COUNT DEATHS JUMPS: a save whose levels FIRST .. FIRST+COUNT-1 are finished.
save() {
  python3 - "$work/$1.json" "$2" "$3" "$4" "$5" <<'PY'
import json, sys
path, first, count, deaths, jumps = sys.argv[1], *map(int, sys.argv[2:])
melons = [first <= l < first + count for l in range(25)]
record = {"watermelon": melons, "currentWatermelons": count,
          "medals": [False] * 25, "currentMedals": 0, "gems": ["nada"] * 25,
          "gemsTime": [999.0] * 25, "currentGems": 0, "totems": [False] * 5, "currentTotems": 0,
          "width": 1280, "height": 720, "fullscreen": False, "volumen": 1.0, "music": 1.0,
          "recienAbierto": False, "muertesTotales": deaths, "saltosTotales": jumps, "idioma": 0,
          "characterNumber": 0, "cosasRaras": [False] * 3}
json.dump(record, open(path, "w"))
PY
  mkdir -p "$work/data_$1"
  "$savetool" write "$work/$1.json" "$work/data_$1/player.save" || fail "$1: the save is written"
}

# run NAME DATA TRACE-WATCH ARGS...: the executable, exit 0 expected.
run() {
  local name="$1" data="$2" watch="$3"; shift 3
  "$quimby" --headless --no-draw --language en --content "$content" --data-dir "$work/data_$data" \
    --trace "$work/$name.jsonl" --watch "$watch" "$@" >"$work/out" 2>"$work/err" \
    || { fail "$name: the run exits 0"; return 1; }
}

announce=scene.name,gameMenuManagement.results,gameMANAGEMENT.novedadSkin
announce=$announce,gameMANAGEMENT.revisaSkinSandias,name:NuevaSkin.UiRect.anchoredPosition.x
announce=$announce,name:NuevaSkin/Nombre.Text.text,name:NuevaSkin/Imagen.Image.sprite
announce=$announce,name:NoticiaSkin/Panel.UiRect.anchoredPosition.y,name:Nuevo.Text.enabled
announce=$announce,name:NoticiaSkin/Panel/Nota/Sandia.active,menuManager.dondeEstoy
announce=$announce,name:Cuenta/Sandias/Valor.Text.text,name:Cuenta/Medallas/Valor.Text.text

# check_announce TRACE ANNOUNCES: the result screen and the menu after it.
check_announce() {
  python3 - "$1" "$2" <<'PY'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
announces = sys.argv[2] == "yes"
v = lambda r, k: r["v"][k]
level = [r for r in rows if r["scene"] == "nivel_1"]
menu = [r for r in rows if r["scene"] == "menu"]
assert menu, "the result screen's Main menu leads to the menu"
opened = next(r["t"] for r in level if v(r, "gameMenuManagement.results"))
slid = [r for r in level if v(r, "name:NuevaSkin.UiRect.anchoredPosition.x") < 520]
titled = [r for r in level if v(r, "name:NuevaSkin/Nombre.Text.text")]
frame = 1 / 60 + 1e-6
if announces:
    # The tally's watermelon step ends half a second after it starts at 1.5 s.
    assert abs(slid[0]["t"] - (opened + 2.0)) <= frame, ("the panel slides in", slid[0]["t"] - opened)
    assert abs(titled[0]["t"] - (opened + 3.0)) <= frame, ("the title a second later", titled[0]["t"] - opened)
    r = titled[0]
    assert v(r, "name:NuevaSkin/Nombre.Text.text") == "Nature Quimby", r
    assert v(r, "name:NuevaSkin/Imagen.Image.sprite") == "hero/skins/01/sprites/idle_0.svg", r
    assert v(r, "gameMANAGEMENT.novedadSkin"), "the marker is left for the menu"
    assert v(level[-1], "name:NuevaSkin.UiRect.anchoredPosition.x") == 0, "the panel stays in"
else:
    assert not slid and not titled, "nothing is announced"
    assert not any(v(r, "gameMANAGEMENT.novedadSkin") for r in rows)
# The menu's news a second after it opens, which consumes the watermelon flag.
start = menu[0]["t"]
assert v(menu[0], "gameMANAGEMENT.revisaSkinSandias"), "the flag reaches the menu"
cleared = next(r["t"] for r in menu if not v(r, "gameMANAGEMENT.revisaSkinSandias"))
assert abs(cleared - (start + 1.0)) <= 2 * frame, ("the news looks a second in", cleared - start)
# Both runs bring the game's first medal, which has its news; the watermelon note comes only
# with the watermelon skin.
lowest = min(v(r, "name:NoticiaSkin/Panel.UiRect.anchoredPosition.y") for r in menu)
assert lowest < 0, ("the news panel drops in", lowest)
noted = any(v(r, "name:NoticiaSkin/Panel/Nota/Sandia.active") for r in menu)
assert noted == announces, "the watermelon note"
# World 1's list, where the menu opens, counts its five watermelons and the one medal.
lists = [r for r in menu if v(r, "menuManager.dondeEstoy") == 2]
assert lists, "the menu opens on world 1's list"
counts = {(v(r, "name:Cuenta/Sandias/Valor.Text.text"), v(r, "name:Cuenta/Medallas/Valor.Text.text")) for r in lists[1:]}
assert counts == {("5", "1")}, counts
# Back from the level list to the world selection, where the Skins button is.
worlds = [r for r in menu if v(r, "menuManager.dondeEstoy") == 1]
assert worlds, "Escape goes back to the world selection"
assert all(v(r, "name:Nuevo.Text.enabled") == announces for r in worlds), "the Skins button's marker"
PY
}

# The fifth watermelon, then the sixth: the level's own inputs, then Escape on the menu.
cat "$here/nivel_1_medal.jsonl" >"$work/road.jsonl"
printf '{"t": 21.6, "key": "Escape", "down": true}\n{"t": 21.65, "key": "Escape", "down": false}\n' >>"$work/road.jsonl"
save fifth 1 4 0 0
if run fifth fifth "$announce" --scene nivel_1 --seconds 22.5 --input "$work/road.jsonl"; then
  check_announce "$work/fifth.jsonl" yes || fail "the fifth watermelon announces Nature Quimby and the menu shows the news"
fi
save sixth 1 5 0 0
if run sixth sixth "$announce" --scene nivel_1 --seconds 22.5 --input "$work/road.jsonl"; then
  check_announce "$work/sixth.jsonl" no || fail "the sixth watermelon announces nothing"
fi

# The wardrobe: Play is selected, Worlds, Return, down to Skins, Return, right to Nature Quimby,
# Return.
python3 - "$work/wardrobe_keys.jsonl" <<'PY'
import json, sys
events = []
for t, key in [(0.5, "Return"), (1.0, "Down"), (1.3, "Return"), (1.8, "Down"), (2.1, "Return"),
               (2.6, "Right"), (2.9, "Return")]:
    events += [{"t": t, "key": key, "down": True}, {"t": t + 0.05, "key": key, "down": False}]
open(sys.argv[1], "w").write("".join(json.dumps(e) + "\n" for e in events))
PY
wardrobe=menuManager.dondeEstoy,gameMANAGEMENT.characterNumber,name:Equipado_0.active
wardrobe=$wardrobe,name:Equipado_1.active,name:Skin_1.active,name:Bloqueado_1.active
wardrobe=$wardrobe,name:Skin_2.active,name:Bloqueado_2.active,name:Porcentaje.Text.text
wardrobe=$wardrobe,name:Estadisticas/Sandias/Valor.Text.text,name:Estadisticas/Medallas/Valor.Text.text
wardrobe=$wardrobe,name:Estadisticas/Muertes/Valor.Text.text,name:Estadisticas/Saltos/Valor.Text.text
wardrobe=$wardrobe,name:Trofeo_0.active,name:Trofeo_1.active,name:Coleccion/Sandias/Numero.Text.text
save wardrobe 0 5 123456 4321
if run wardrobe wardrobe "$wardrobe" --seconds 3.5 --input "$work/wardrobe_keys.jsonl"; then
  python3 - "$work/wardrobe.jsonl" <<'PY' || fail "the wardrobe shows its slots and the statistics, and wears the skin chosen"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
worlds = [r for r in rows if v(r, "menuManager.dondeEstoy") == 1]
assert worlds and all(v(r, "name:Coleccion/Sandias/Numero.Text.text") == "05" for r in worlds), \
    "the collection counters show the totals from the world selection's first frame"
page = [r for r in rows if v(r, "menuManager.dondeEstoy") == 8]
assert page, "the Skins button opens the wardrobe"
first, last = page[2], rows[-1]  # the page's slots start in the frame after it opens
assert v(first, "name:Equipado_0.active") and not v(first, "name:Equipado_1.active"), "own look worn"
assert v(first, "name:Skin_1.active") and not v(first, "name:Bloqueado_1.active"), "5 watermelons open skin 1"
assert not v(first, "name:Skin_2.active") and v(first, "name:Bloqueado_2.active"), "10 are needed for skin 2"
assert v(last, "gameMANAGEMENT.characterNumber") == 1, "Nature Quimby is chosen"
assert v(last, "name:Equipado_1.active") and not v(last, "name:Equipado_0.active"), "its mark moves"
stats = {k.split("/")[1] if "/" in k else k: v(first, k) for k in first["v"] if "Valor" in k}
assert stats == {"Sandias": "5/25", "Medallas": "0/25", "Muertes": "99,999", "Saltos": "4,321"}, stats
assert v(first, "name:Porcentaje.Text.text") == "6%"
assert v(first, "name:Trofeo_0.active") and not v(first, "name:Trofeo_1.active")
PY
  "$savetool" dump "$work/data_wardrobe/player.save" >"$work/dump.json" 2>"$work/err" \
    && python3 -c 'import json,sys; assert json.load(open(sys.argv[1]))["characterNumber"] == 1' "$work/dump.json" \
    || fail "the save keeps the skin chosen"
  # The next level: the hero wears Nature Quimby.
  if run worn wardrobe "name:Player(Clone).Animator.controller" --scene nivel_1 --seconds 0.2; then
    python3 - "$work/worn.jsonl" <<'PY' || fail "the next level's hero wears the skin chosen"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
worn = rows[-1]["v"]["name:Player(Clone).Animator.controller"]
assert worn == "hero/skins/01/hero.controller.json", worn
PY
  fi
fi

[ "$failures" -eq 0 ] && echo "skins: all checks passed"
[ "$failures" -eq 0 ]
