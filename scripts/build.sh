#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize] [--release]
# Build folders: build/ (default), build-asan/ (--sanitize).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"

dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir="$root/build-asan"; flags=(-DCMAKE_BUILD_TYPE=Debug -DQUIMBY_SANITIZE=ON -DQUIMBY_BENCHMARKS=OFF) ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done
[ "${CI:-}" = "true" ] && flags+=(-DQUIMBY_WERROR=ON)

cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >&2
cmake --build "$dir" --parallel "$(nproc)" >&2
echo "$dir"
