#!/usr/bin/env bash
# The credits roll in the player's language through the real executable: after the outro the
# roll shows its table's lines with their breaks, Spanish from the device language (no save
# yet) and Japanese from a save, in the Asian font at the table's size; names stay as written.
set -u
quimby="$1"; content="$2"; savetool="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
watch=gameMANAGEMENT.idioma,name:Creditos.active
for f in text font fontSize; do watch=$watch,name:Creditos/Rollo/Lista.Text.$f; done
: >"$work/none.jsonl"
run() {  # NAME DATA [ARGS...]
  local name="$1" data="$2"; shift 2
  "$quimby" --headless --no-draw --content "$content" --data-dir "$data" --scene animacionOutro \
    --seconds 32 --input "$work/none.jsonl" --trace "$work/$name.jsonl" --watch "$watch" "$@" \
    >"$work/out" 2>"$work/err" || { echo "FAILED: the $name run exits 0"; tail -20 "$work/err"; exit 1; }
}
run es "$work/data_es" --language es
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
run ja "$work/data_ja"
python3 - "$work" "$content" <<'PY' || { echo "FAILED: the roll shows its language's lines"; exit 1; }
import json, sys
work, content = sys.argv[1], sys.argv[2]
def table(code):
    return json.load(open("%s/text/lang/%s.json" % (content, code)))["texts"]["credits.roll"]
english = table("en")
for code, idioma, font, size in (("es", 1, "latin", 30), ("ja", 8, "cjk", table("ja")["size"])):
    entry = table(code)
    lines = entry["text"] if isinstance(entry, dict) else entry
    rows = [json.loads(l)["v"] for l in open("%s/%s.jsonl" % (work, code))]
    shown = [r for r in rows if r["name:Creditos.active"]]
    assert shown, (code, "the credits never show")
    last = shown[-1]
    assert last["gameMANAGEMENT.idioma"] == idioma, (code, last["gameMANAGEMENT.idioma"])
    text = last["name:Creditos/Rollo/Lista.Text.text"]
    assert text == "\n".join(lines), (code, text[:200])
    assert text.count("\n") == len(english) - 1, code
    assert last["name:Creditos/Rollo/Lista.Text.font"] == font, (code, last)
    assert last["name:Creditos/Rollo/Lista.Text.fontSize"] == size, (code, last)
    for name in ("<b>SDL2</b>", "Sam Lantinga", "<b>Noto Sans CJK</b>", "SIL Open Font License 1.1"):
        assert name in text, (code, name)
# The headings are translated.
assert "Hecho por" in "\n".join(table("es")) and "Made by" not in "\n".join(table("es"))
PY
echo "ok"
