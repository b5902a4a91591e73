#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [--sanitize]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(bash "$root/scripts/build.sh" "$@" | tail -n 1)"
cd "$dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
