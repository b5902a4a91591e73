#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) and runs each in turn, splitting the time.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (default 60 s over every target; see
# docs/fuzzing.md). QUIMBY_FUZZ_BUILD picks the build folder (default build-asan, the one of
# scripts/test.sh --sanitize).
# Exits non-zero when any target finds a crash, a sanitizer report, a hang or an exception
# the parser should not let out; the failing input is left in the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true

# target:corpus folder under fuzz/corpus
all_targets=(
  fuzz_save_reader:save
  fuzz_input_script:input_script
  fuzz_sound_definition:sfx
  fuzz_music_definition:music
  fuzz_tiled_map:tiled_map
  fuzz_animation:animation
  fuzz_input_bindings:input_bindings
  fuzz_player_settings:player_settings
  fuzz_scene_builder:scene_builder
  fuzz_svg:svg
  fuzz_ghost_reader:ghost
  fuzz_picture_file:picture_file
)
targets=()
if [ $# -eq 0 ]; then
  targets=("${all_targets[@]}")
else
  for want in "$@"; do
    found=""
    for t in "${all_targets[@]}"; do [ "${t%%:*}" = "$want" ] && found="$t"; done
    if [ -z "$found" ]; then
      echo "fuzz.sh: unknown target '$want' (known: ${all_targets[*]%%:*})" >&2
      exit 2
    fi
    targets+=("$found")
  done
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz.sh: SECONDS must be a whole number of seconds, 1 or more, not '$seconds'" >&2
  exit 2
fi

# The fuzz targets build in the sanitizer tests' folder (clang, ASan + UBSan, the engine's
# libraries instrumented for coverage), so CI builds the game twice, not three times.
dir="${QUIMBY_FUZZ_BUILD:-$root/build-asan}"
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "${t%%:*}"); done
QUIMBY_BUILD_DIR="$dir" bash "$root/scripts/build.sh" --sanitize "${build_targets[@]}" >/dev/null

# Every target gets its share of the time, at least one second.
share=$(( seconds / ${#targets[@]} ))
[ "$share" -lt 1 ] && share=1

failed=()
for t in "${targets[@]}"; do
  name="${t%%:*}"
  seeds="$root/fuzz/corpus/${t#*:}"
  # New inputs go to a scratch corpus; the checked-in seeds are only read.
  corpus="$dir/corpus-${t#*:}"
  mkdir -p "$corpus"
  echo "== $name: $share s" >&2
  # A slow input (-timeout, seconds) or one that takes too much memory counts as a finding.
  if ! "$dir/fuzz/$name" -max_total_time="$share" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/$name-" "$corpus" "$seeds"; then
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in ${failed[*]}; the inputs are $dir/<target>-crash-*, -timeout-*, -oom-*" >&2
  exit 1
fi
echo "fuzz.sh: no findings in ${#targets[@]} targets" >&2
