#!/usr/bin/env bash
# The achievement toast in the player's language through the real executable: the fifth
# watermelon (nivel_1 over a save holding levels 2 to 5) announces "Five Watermelons" with
# the title of the save's language from the text tables (English, Russian, Japanese).
set -u
quimby="$1"; savetool="$2"; content="$3"; script="$4"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
head -8 "$script" >"$work/in.jsonl"  # to the result screen, which is left open
failures=0
for lang in "0 en" "6 ru" "8 ja"; do
  set -- $lang; idioma=$1; code=$2
  python3 - "$work/save.json" "$idioma" <<'PY'
import json, sys
save = {"watermelon": [False, True, True, True, True] + [False] * 20, "currentWatermelons": 4,
        "medals": [False] * 25, "currentMedals": 0, "gems": ["nada"] * 25,
        "gemsTime": [999.0] * 25, "currentGems": 0, "totems": [False] * 5, "currentTotems": 0,
        "width": 1280, "height": 720, "fullscreen": False, "volumen": 1.0, "music": 1.0,
        "recienAbierto": False, "muertesTotales": 0, "saltosTotales": 0,
        "idioma": int(sys.argv[2]), "characterNumber": 0, "cosasRaras": [False] * 3}
json.dump(save, open(sys.argv[1], "w"))
PY
  rm -rf "$work/data"; mkdir -p "$work/data"
  "$savetool" write "$work/save.json" "$work/data/player.save" >/dev/null || { echo "FAILED: savetool write"; exit 1; }
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene nivel_1 \
    --input "$work/in.jsonl" --seconds 21 >"$work/out" 2>"$work/err" \
    || { echo "FAILED: the $code run exits 0"; tail -20 "$work/err"; exit 1; }
  want="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["texts"]["achievement.achFiveWatermelons.title"])' "$content/text/lang/$code.json")"
  if ! grep -qxF "Achievement unlocked: $want" "$work/err"; then
    failures=$((failures + 1)); echo "FAILED: $code: the toast says '$want'"; grep -i "achievement" "$work/err"
  fi
done
[ $failures -eq 0 ] && echo "ok"
exit $failures
