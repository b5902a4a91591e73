#!/usr/bin/env bash
# Formats every C++ file git knows with the repository's .clang-format.
# Usage: scripts/format.sh [--check]   (--check changes nothing and fails on any difference)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
command -v clang-format >/dev/null || bash "$root/scripts/setup.sh"
mode=(-i)
case "${1:-}" in
  --check) mode=(--dry-run --Werror) ;;
  "") ;;
  *) echo "format.sh: unknown option '$1' (only --check)" >&2; exit 2 ;;
esac
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- '*.cpp' '*.h')
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format "${mode[@]}"; then
  echo "format.sh: files differ from .clang-format; run 'bash scripts/format.sh' and commit" >&2
  exit 1
fi
