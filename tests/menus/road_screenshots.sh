#!/usr/bin/env bash
# Makes the pictures of the road in docs/screenshots (not a test): headless runs from the start
# scene with the road's inputs, each in its own data folder, so the level list is shown from the
# save those runs wrote. Usage: bash tests/menus/road_screenshots.sh build/app/quimby content docs/screenshots
set -eu
quimby="$1"; content="$2"; out="$3"
here="$(dirname "$0")"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }
road() { tap Down 1.0 1.0; tap Return 1.5 1.55; tap Return 2.0 2.05; }
shot() {  # DATA INPUT FILE AT
  mkdir -p "$work/$1"
  "$quimby" --headless --content "$content" --data-dir "$work/$1" --input "$2" --seconds "$(python3 -c "print($4 + 0.1)")" \
    --screenshot "$out/$3" --at "$4" 2>/dev/null
}
road >"$work/road.jsonl"
"$quimby" --headless --content "$content" --data-dir "$work/probe" --input "$work/road.jsonl" --seconds 3 \
  --trace "$work/probe.trace" --watch scene.name 2>/dev/null
load=$(python3 -c '
import json, sys
print(next(json.loads(l)["frame"] for l in open(sys.argv[1]) if json.loads(l)["scene"] == "nivel_1"))' "$work/probe.trace")
level() {  # events timed from nivel_1's first frame, moved to the frame the menu loads it
  python3 -c '
import json, sys
for line in sys.stdin:
    if line.strip():
        e = json.loads(line); e["t"] = round(e["t"] + (int(sys.argv[1]) - 1) / 60, 6); print(json.dumps(e))' "$load"
}
: >"$work/none.jsonl"
shot title "$work/none.jsonl" game_title.png 2
{ tap Down 1.0 1.0; tap Down 1.3 1.35; tap Return 1.6 1.65; tap Right 2.0 2.05; } >"$work/worlds.jsonl"
shot worlds "$work/worlds.jsonl" game_worlds.png 3
# A new game's medal run; the result screen once its tally is done, then on to the menu.
{ cat "$work/road.jsonl"; level <"$here/../progression/nivel_1_medal.jsonl"; } >"$work/first.jsonl"
shot play "$work/first.jsonl" game_results.png 20.8
"$quimby" --headless --content "$content" --data-dir "$work/play" --input "$work/first.jsonl" --seconds 23 2>/dev/null
# With that save, the faster run (platinum), and back on world 1's list.
{ cat "$work/road.jsonl"; { cat "$here/../level/playthrough.jsonl"
  printf '{"t": 15.9, "key": "Right", "down": false}\n'; tap Right 16.0 16.05; tap Return 16.3 16.35; } | level; } >"$work/again.jsonl"
shot play "$work/again.jsonl" game_level_list.png 23
# The pause menu a few steps into nivel_1.
{ cat "$work/road.jsonl"; { printf '{"t": 0.0, "key": "Right", "down": true}\n{"t": 3.2, "key": "Right", "down": false}\n'
  tap Escape 3.5 3.55; } | level; } >"$work/pause.jsonl"
shot pause "$work/pause.jsonl" game_pause.png 7.1
# The gallery panel: G held, T pressed on the title page.
printf '%s\n' '{"t": 1.0, "key": "G", "down": true}' '{"t": 1.2, "key": "T", "down": true}' \
  '{"t": 1.25, "key": "T", "down": false}' '{"t": 1.3, "key": "G", "down": false}' >"$work/gallery.jsonl"
shot gallery "$work/gallery.jsonl" gallery_panel.png 1.7
