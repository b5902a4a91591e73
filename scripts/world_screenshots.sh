#!/usr/bin/env bash
# Takes a picture of one level of each world, as its recorded playthrough plays it, into
# docs/screenshots/world_<w>.png (the README shows them). A level the build table lacks is
# passed by. Not a test: run it after changing a world's art or its first level.
# Usage: bash scripts/world_screenshots.sh [build/app/quimby] [content] [docs/screenshots]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
quimby="${1:-$root/build/app/quimby}"; content="${2:-$root/content}"; out="${3:-$root/docs/screenshots}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# world scene seconds: the moment of its playthrough the picture shows.
while read -r world scene at; do
  if ! python3 -c 'import json, sys; sys.exit(not any(e["name"] == sys.argv[2] and "file" in e
    for e in json.load(open(sys.argv[1]))["scenes"]))' "$content/build.json" "$scene"; then
    echo "world $world: $scene is not in the build table yet"; continue
  fi
  script="$root/tests/level/${scene}_play.jsonl"
  [ "$scene" = nivel_1 ] && script="$root/tests/level/playthrough.jsonl"
  "$quimby" --headless --content "$content" --data-dir "$work/$scene" --scene "$scene" \
    --input "$script" --seconds "$(python3 -c "print($at + 0.1)")" \
    --screenshot "$out/world_$world.png" --at "$at" 2>"$work/err" \
    || { cat "$work/err"; exit 1; }
  echo "world $world: $scene at ${at} s -> $out/world_$world.png"
done <<'TABLE'
1 nivel_3 13
2 nivel_6 8
3 nivel_12 9
4 nivel_17 15.8
5 nivel_21 15.5
TABLE
