#!/usr/bin/env bash
# Makes the pictures of the menus in three languages, docs/screenshots/lang_<code>[_<page>].png
# (not a test): English, Russian and Japanese, each from a save holding that language (Russian
# and Japanese can only come from a save). Usage:
#   bash tests/menus/lang_screenshots.sh build/app/quimby build/tools/savetool content docs/screenshots
set -eu
quimby="$1"; savetool="$2"; content="$3"; out="$4"
here="$(dirname "$0")"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }
save() {  # FILE IDIOMA FIRST LAST [rich]: levels FIRST to LAST (1-based) finished; rich: with
          # their medals and platinum times, the five totems and large totals too
  python3 - "$@" <<'PY'
import json, sys
out, idioma, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
rich = len(sys.argv) > 5
w = [first <= i + 1 <= last for i in range(25)]
m = w if rich else [False] * 25
json.dump({"watermelon": w, "currentWatermelons": sum(w), "medals": m,
           "currentMedals": sum(m), "gems": ["platino" if x else "nada" for x in m],
           "gemsTime": [30.0 if x else 999.0 for x in m], "currentGems": sum(m),
           "totems": [rich] * 5, "currentTotems": 5 if rich else 0, "width": 1280,
           "height": 720, "fullscreen": False, "volumen": 1.0, "music": 1.0,
           "recienAbierto": False, "muertesTotales": 321 if rich else 0,
           "saltosTotales": 4567 if rich else 0, "idioma": idioma,
           "characterNumber": 0, "cosasRaras": [False] * 3}, open(out, "w"))
PY
}
# The title page's first key only selects Play.
{ tap Return 1.0 1.05; tap Down 1.3 1.35; tap Down 1.6 1.65; tap Return 1.9 1.95; } >"$work/options.jsonl"
{ tap Return 1.0 1.05; tap Down 1.3 1.35; tap Return 1.6 1.65; tap Right 2.0 2.05; } >"$work/worlds.jsonl"
{ tap Return 1.0 1.05; tap Down 1.3 1.35; tap Return 1.6 1.65; tap Return 2.4 2.45; } >"$work/levels.jsonl"
{ tap Return 1.0 1.05; tap Down 1.3 1.35; tap Down 1.6 1.65; tap Down 1.9 1.95; tap Return 2.2 2.25; } >"$work/howto.jsonl"
{ tap Return 0.5 0.55; tap Down 0.8 0.85; tap Return 1.1 1.15; tap Down 1.4 1.45; tap Return 1.7 1.75; tap Right 2.0 2.05; } >"$work/wardrobe.jsonl"
{ printf '{"t": 0.0, "key": "Right", "down": true}\n{"t": 3.2, "key": "Right", "down": false}\n'; tap Escape 3.5 3.55; } >"$work/pause.jsonl"
{ cat "$work/pause.jsonl"; tap Down 4.0 4.05; tap Down 4.3 4.35; tap Return 4.6 4.65; } >"$work/leave.jsonl"
head -8 "$here/../progression/nivel_1_medal.jsonl" >"$work/results.jsonl"  # its Return presses left out
: >"$work/none.jsonl"
shot() {  # CODE IDIOMA PAGE SAVE-LEVELS INPUT AT [SCENE]; SAVE-LEVELS "1-24+" for a rich save
  local code=$1 idioma=$2 page=$3 levels=$4 input=$5 at=$6 scene=${7:-} data="$work/$1_$3"
  local rich=""; [ "${levels%+}" != "$levels" ] && rich=rich && levels=${levels%+}
  mkdir -p "$data"; save "$data.json" "$idioma" ${levels/-/ } $rich
  "$savetool" write "$data.json" "$data/player.save" >/dev/null
  local name="lang_${code}_$page.png"; [ "$page" = title ] && name="lang_$code.png"
  "$quimby" --headless --content "$content" --data-dir "$data" ${scene:+--scene "$scene"} \
    --input "$input" --seconds "$(python3 -c "print($at + 0.1)")" --screenshot "$out/$name" --at "$at" 2>/dev/null
}
pictures() {  # CODE IDIOMA
  shot "$1" "$2" title 1-24 "$work/none.jsonl" 2.5
  shot "$1" "$2" options 1-24 "$work/options.jsonl" 3
  shot "$1" "$2" worlds 1-24 "$work/worlds.jsonl" 3
  shot "$1" "$2" levels 1-24 "$work/levels.jsonl" 3.4
  shot "$1" "$2" howto 1-24 "$work/howto.jsonl" 3.2
  shot "$1" "$2" wardrobe 1-24+ "$work/wardrobe.jsonl" 3.5
  shot "$1" "$2" credits 1-24 "$work/none.jsonl" 45 animacionOutro
  # The fifth watermelon announces Nature Quimby; the dash prompt needs level 1 not yet won.
  shot "$1" "$2" results 2-5 "$work/results.jsonl" 20.5 nivel_1
  shot "$1" "$2" prompt 2-5 "$here/../text/tutorial_play.jsonl" 4.5 nivel_1
  shot "$1" "$2" pause 1-24 "$work/pause.jsonl" 5 nivel_1
  shot "$1" "$2" leave 1-24 "$work/leave.jsonl" 5.5 nivel_1
}
pictures en 0 & pictures ru 6 & pictures ja 8 & wait
