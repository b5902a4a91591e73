#!/usr/bin/env bash
# Configures and builds the project; prints the build folder last.
# Usage: scripts/build.sh [--sanitize | --release] [--target NAME]...
# Build folders: build/ (default, RelWithDebInfo), build-asan/ (--sanitize: Debug with
# AddressSanitizer and UndefinedBehaviorSanitizer, built with clang so that the fuzz targets
# build in the same folder), build-release/ (--release: Release). QUIMBY_BUILD_DIR names
# another folder. --target builds only that target and what it needs (default: everything).
# With CI=true: warnings are errors in the gcc builds, and debug information is line tables.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
usage="usage: scripts/build.sh [--sanitize | --release] [--target NAME]..."

dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo); mode=""; targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize|--release)
      if [ -n "$mode" ] && [ "$mode" != "$1" ]; then
        echo "build.sh: $mode and $1 are different builds; choose one" >&2; exit 2
      fi
      mode="$1"
      if [ "$1" = --sanitize ]; then
        dir="$root/build-asan"
        flags=(-DCMAKE_BUILD_TYPE=Debug -DQUIMBY_SANITIZE=ON -DQUIMBY_BENCHMARKS=OFF
               -DCMAKE_CXX_COMPILER=clang++ -DQUIMBY_FUZZ=ON)
      else
        dir="$root/build-release"; flags=(-DCMAKE_BUILD_TYPE=Release)
      fi ;;
    --target)
      if [ $# -lt 2 ] || [ -z "$2" ]; then echo "build.sh: --target needs a name" >&2; exit 2; fi
      targets+=(--target "$2"); shift ;;
    -h|--help) echo "$usage"; exit 0 ;;
    *) echo "build.sh: unknown option '$1'" >&2; echo "$usage" >&2; exit 2 ;;
  esac
  shift
done

bash "$root/scripts/setup.sh"
dir="${QUIMBY_BUILD_DIR:-$dir}"
if [ "${CI:-}" = "true" ]; then
  # clang warns of a few things gcc does not; the gcc build is the one that holds the warnings.
  [ "$mode" != --sanitize ] && flags+=(-DQUIMBY_WERROR=ON)
  flags+=(-DQUIMBY_LINE_TABLES=ON)
fi

cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >&2
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}" >&2
echo "$dir"
