#!/usr/bin/env bash
# Sets up, builds the game (only the game, not the tests or benchmarks) and starts it in a
# window. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" --target quimby >/dev/null  # progress goes to stderr
exec "$root/build/app/quimby" --content "$root/content" "$@"
