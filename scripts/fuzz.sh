#!/usr/bin/env bash
# Builds the save reader's fuzz target with clang (ASan + UBSan) and runs it.
# Usage: scripts/fuzz.sh [SECONDS]   (default 60). Exits non-zero when the fuzzer finds a crash.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
bash "$root/scripts/setup.sh"

dir="$root/build-fuzz"
# Only the fuzz target is built, so modules that do not build with clang yet stay out of it.
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIMBY_FUZZ=ON -DQUIMBY_BENCHMARKS=OFF -DQUIMBY_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS=-Wno-unknown-warning-option >&2
cmake --build "$dir" --target fuzz_save_reader >&2

# New inputs go to a scratch corpus; the checked-in seeds are only read.
corpus="$dir/corpus-save"
mkdir -p "$corpus"
"$dir/fuzz/fuzz_save_reader" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$dir/" "$corpus" "$root/fuzz/corpus/save"
