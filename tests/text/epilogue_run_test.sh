#!/usr/bin/env bash
# The epilogue through the real executable: the outro's credits skipped with Escape land on
# `epilogo` (build index 3) with the credits tune, the player's record from the save (totals,
# lifetime jumps and deaths, the percentage and its trophy) and the worn skin; Return, pad A or
# a tap goes back to the main menu on its title page.
set -u
quimby="$1"; content="$2"; savetool="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; }

# Ten watermelons, five medals, three gems and two totems: 20 of 80, 25%, the second trophy.
python3 - "$work/save.json" <<'PY'
import json, sys
save = {"watermelon": [True] * 10 + [False] * 15, "currentWatermelons": 10,
        "medals": [True] * 5 + [False] * 20, "currentMedals": 5,
        "gems": ["platino", "max", "platino"] + ["oro"] * 2 + ["nada"] * 20,
        "gemsTime": [30.0] * 5 + [999.0] * 20, "currentGems": 3,
        "totems": [True, True, False, False, False], "currentTotems": 2, "width": 1280,
        "height": 720, "fullscreen": False, "volumen": 1.0, "music": 1.0, "recienAbierto": False,
        "muertesTotales": 678, "saltosTotales": 123456, "idioma": 0, "characterNumber": 3,
        "cosasRaras": [False] * 3}
json.dump(save, open(sys.argv[1], "w"))
PY

record=name:Epilogo/Pantalla/Estadisticas
watch=scene.name,scene.index,menuManager.dondeEstoy,name:GameManager.AudioSource.clip
for item in Sandias Medallas Gemas Totems Saltos Muertes; do watch=$watch,$record/$item/Valor.Text.text; done
watch=$watch,$record/Porcentaje.Text.text,name:Epilogo/Quimby.SpriteRenderer.sprite
for k in 0 1 2 3 4; do watch=$watch,$record/Trofeos/Trofeo_$k.active; done
watch=$watch,name:Epilogo/Pantalla/Gracias/Texto.Text.text,name:Epilogo/Pantalla/Volver/Texto.Text.text

run() {  # NAME SCENE SECONDS INPUT
    mkdir -p "$work/data_$1"
    "$savetool" write "$work/save.json" "$work/data_$1/player.save" >/dev/null ||
        { echo "FAILED: savetool write"; return 1; }
    "$quimby" --headless --no-draw --dt 0.1 --content "$content" --data-dir "$work/data_$1" \
        --scene "$2" --seconds "$3" --input "$4" --trace "$work/$1.jsonl" --watch "$watch" \
        >"$work/$1.out" 2>"$work/$1.err" ||
        { echo "FAILED: the $1 run exits 0"; tail -20 "$work/$1.err"; return 1; }
}
press() {  # FILE T EVENT...: each event goes down at T and up 0.1 s later
    local file="$1" t="$2"; shift 2
    : >"$file"
    for ev in "$@"; do
        printf '{"t": %s, %s, "down": true}\n{"t": %s, %s, "down": false}\n' "$t" "$ev" \
            "$(python3 -c "print($t + 0.1)")" "$ev" >>"$file"
    done
}
press "$work/outro.jsonl" 2.0 '"key": "Escape"'
printf '{"t": 6.0, "key": "Return", "down": true}\n{"t": 6.1, "key": "Return", "down": false}\n' \
    >>"$work/outro.jsonl"
press "$work/pad.jsonl" 2.0 '"pad": "a"'
press "$work/tap.jsonl" 2.0 '"touch": 0, "x": 0.5, "y": 0.4'
: >"$work/none.jsonl"

run outro animacionOutro 9 "$work/outro.jsonl" & a=$!
run pad epilogo 4 "$work/pad.jsonl" & b=$!
run tap epilogo 4 "$work/tap.jsonl" & c=$!
run stay epilogo 20 "$work/none.jsonl" & d=$!
for job in $a $b $c $d; do wait "$job" || failures=$((failures + 1)); done

python3 - "$work" <<'PY' || fail "the epilogue shows the record and goes back to the title page"
import json, sys
rows = lambda name: [json.loads(l) for l in open(f"{sys.argv[1]}/{name}.jsonl")]
rec = "name:Epilogo/Pantalla/Estadisticas/"

outro = rows("outro")
epi = [r for r in outro if r["scene"] == "epilogo"]
assert epi, "the outro's credits lead to the epilogue"
assert 2.9 < epi[0]["t"] < 3.3 and epi[0]["v"]["scene.index"] == 3, (epi[0]["t"], epi[0]["v"])
shown = epi[-1]["v"]
assert shown["name:GameManager.AudioSource.clip"] == "music/02_credits.music", shown
for item, text in (("Sandias", "10/25"), ("Medallas", "5/25"), ("Gemas", "3/25"), ("Totems", "2/5"),
                   ("Muertes", "678")):
    assert shown[rec + item + "/Valor.Text.text"] == text, (item, shown)
# Lifetime jumps stop at 99,999, grouped the device's way.
jumps = shown[rec + "Saltos/Valor.Text.text"]
assert "".join(c for c in jumps if c.isdigit()) == "99999" and len(jumps) > 5, jumps
assert shown[rec + "Porcentaje.Text.text"] == "25%", shown
assert [shown[rec + f"Trofeos/Trofeo_{k}.active"] for k in range(5)] == [False, True, False, False, False], shown
assert shown["name:Epilogo/Quimby.SpriteRenderer.sprite"].startswith("hero/skins/03/"), "the worn skin"
assert shown["name:Epilogo/Pantalla/Gracias/Texto.Text.text"] == "Thank you for playing!", shown
assert "Return" in shown["name:Epilogo/Pantalla/Volver/Texto.Text.text"], shown

def back(trace, pressed):
    menu = next(r for r in trace if r["scene"] != "epilogo" and r["t"] > pressed)
    assert pressed + 0.9 < menu["t"] < pressed + 1.4, ("the close, then the menu", menu["t"])
    assert menu["scene"] == "menu" and menu["v"]["scene.index"] == 1, menu["v"]
    assert menu["v"]["menuManager.dondeEstoy"] == 0, ("the title page", menu["v"])
    assert all(r["scene"] != "menu" for r in trace if r["t"] < pressed), "stays until asked"

back(outro, 6.0)
back(rows("pad"), 2.0)
back(rows("tap"), 2.0)
stay = rows("stay")
assert all(r["scene"] == "epilogo" for r in stay), "without a press the epilogue stays"
PY

[ "$failures" -eq 0 ] && echo "epilogue: all checks passed"
exit $((failures > 0))
