#!/usr/bin/env bash
# The options' language arrows in the real menu: from the title page the keyboard opens the
# options; each press of an arrow (a finger on it) steps the game manager's language through
# the first six with wrap-around at both ends, and every text of the options page shows that
# language's text from its table by the next frame, in the normal font and the content's style.
# A save in Japanese (which only the save can hold) shows the title page in Japanese, in the
# Asian font in bold.
set -u
quimby="$1"; content="$2"; savetool="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }
touch() { printf '{"t": %s, "touch": 0, "x": %s, "y": 0.222, "down": true}\n{"t": %s, "touch": 0, "x": %s, "y": 0.222, "down": false}\n' "$1" "$2" "$3" "$2"; }
less=0.281; more=0.484  # the arrows' centres on the screen (x -280 and -20, y 200 from the middle)
# Return takes the keys, Down Down reaches Options, Return opens it; then >, <, <, >.
{ tap Return 1.0 1.05; tap Down 1.3 1.35; tap Down 1.6 1.65; tap Return 2.0 2.05
  touch 2.5 $more 2.55; touch 3.0 $less 3.05; touch 3.5 $less 3.55; touch 4.0 $more 4.05; } >"$work/in.jsonl"
texts="Pagina7/Titulo IdiomaTexto MusicaTexto SonidoTexto ResolucionTexto PantallaTexto TemblorTexto
  ColoresTexto ControlesTexto TeclaTexto MandoTexto Accion1 Accion2 Accion3 Accion4
  Restablecer/Label Aplicar/Label Atras7/Label"
watch=menuManager.dondeEstoy,gameMANAGEMENT.idioma
for t in $texts; do watch=$watch,name:$t.Text.text,name:$t.Text.font,name:$t.Text.bold; done
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --seconds 4.5 \
  --input "$work/in.jsonl" --trace "$work/t.jsonl" --watch "$watch" >"$work/out" 2>"$work/err" \
  || { echo "FAILED: the run exits 0"; tail -20 "$work/err"; exit 1; }
python3 - "$work/t.jsonl" "$content" "$texts" <<'PY' || { echo "FAILED: the arrows step the language and every text follows"; exit 1; }
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
content, names = sys.argv[2], sys.argv[3].split()
codes = ["en", "es", "fr", "it", "de", "pt"]
tables = [json.load(open("%s/text/lang/%s.json" % (content, c)))["texts"] for c in codes]
def text(lang, key):
    e = tables[lang][key]
    return e["text"] if isinstance(e, dict) else e
keys = {"Pagina7/Titulo": "menu.options", "IdiomaTexto": "options.language", "MusicaTexto": "options.music",
        "SonidoTexto": "options.sound", "ResolucionTexto": "options.resolution",
        "PantallaTexto": "options.fullScreen", "TemblorTexto": "options.lessShaking",
        "ColoresTexto": "options.colourSafe", "ControlesTexto": "options.controls",
        "TeclaTexto": "options.keys", "MandoTexto": "options.pad", "Accion1": "options.action.fly",
        "Accion2": "options.action.dash", "Accion3": "options.action.robotUp",
        "Accion4": "options.action.talk", "Restablecer/Label": "options.defaultControls",
        "Aplicar/Label": "options.apply", "Atras7/Label": "menu.back"}
bold = {n: rows[0]["name:%s.Text.bold" % n] for n in names}
# The languages in the order the arrows give them: English, > Spanish, < English, < Portuguese
# (wrap at the low end), > English (wrap at the high end).
steps, last = [], None
for i, r in enumerate(rows):
    if r["gameMANAGEMENT.idioma"] != last:
        steps.append(i); last = r["gameMANAGEMENT.idioma"]
assert [rows[i]["gameMANAGEMENT.idioma"] for i in steps] == [0, 1, 0, 5, 0], [rows[i]["gameMANAGEMENT.idioma"] for i in steps]
assert rows[steps[1]]["menuManager.dondeEstoy"] == 7
for i in steps[1:]:
    lang = rows[i]["gameMANAGEMENT.idioma"]
    nxt = rows[i + 1]  # by the next frame at the latest
    for n in names:
        assert nxt["name:%s.Text.text" % n] == text(lang, keys[n]), (lang, n, nxt["name:%s.Text.text" % n])
        assert nxt["name:%s.Text.font" % n] == "latin" and nxt["name:%s.Text.bold" % n] == bold[n], (lang, n)
PY

# Japanese from the save (a player who finished a level keeps the saved language).
python3 - "$work/save.json" <<'PY'
import json, sys
save = {"watermelon": [True] + [False] * 24, "currentWatermelons": 1, "medals": [False] * 25,
        "currentMedals": 0, "gems": ["nada"] * 25, "gemsTime": [999.0] * 25, "currentGems": 0,
        "totems": [False] * 5, "currentTotems": 0, "width": 1280, "height": 720,
        "fullscreen": False, "volumen": 1.0, "music": 1.0, "recienAbierto": False,
        "muertesTotales": 0, "saltosTotales": 0, "idioma": 8, "characterNumber": 0,
        "cosasRaras": [False] * 3}
json.dump(save, open(sys.argv[1], "w"))
PY
mkdir -p "$work/data_ja"
"$savetool" write "$work/save.json" "$work/data_ja/player.save" >/dev/null || { echo "FAILED: savetool write"; exit 1; }
titles="Jugar/Label Opciones/Label Lema"
watch=gameMANAGEMENT.idioma
for t in $titles; do watch=$watch,name:$t.Text.text,name:$t.Text.font,name:$t.Text.bold; done
: >"$work/none.jsonl"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_ja" --seconds 1 \
  --input "$work/none.jsonl" --trace "$work/ja.jsonl" --watch "$watch" >"$work/out" 2>"$work/err" \
  || { echo "FAILED: the Japanese run exits 0"; tail -20 "$work/err"; exit 1; }
python3 - "$work/ja.jsonl" "$content" <<'PY' || { echo "FAILED: a Japanese save shows the title page in Japanese"; exit 1; }
import json, sys
last = json.loads(open(sys.argv[1]).readlines()[-1])["v"]
ja = json.load(open(sys.argv[2] + "/text/lang/ja.json"))["texts"]
text = lambda k: ja[k]["text"] if isinstance(ja[k], dict) else ja[k]
assert last["gameMANAGEMENT.idioma"] == 8, last
for name, key in (("Jugar/Label", "menu.play"), ("Opciones/Label", "menu.options"), ("Lema", "menu.tagline")):
    assert last["name:%s.Text.text" % name] == text(key), (name, last["name:%s.Text.text" % name])
    assert last["name:%s.Text.font" % name] == "cjk" and last["name:%s.Text.bold" % name], name
PY
echo "ok"
