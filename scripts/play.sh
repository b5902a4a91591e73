#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" >/dev/null  # progress goes to stderr
exec "$root/build/app/quimby" --content "$root/content" "$@"
