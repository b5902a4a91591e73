#!/usr/bin/env bash
# The house rules CI checks before building: the formatting, and that a registered field or
# operation takes its name from its member (QUIMBY_FIELDS / QUIMBY_OPS) instead of typing it
# again as a string.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/format.sh --check
typed=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 grep -nE '\.(field|op)\("([A-Za-z_0-9]+)", *&[A-Za-z_0-9:]+::\2\)' || true)
if [ -n "$typed" ]; then
  echo "lint.sh: these register a member under its own name typed as a string; use QUIMBY_FIELDS / QUIMBY_OPS:" >&2
  echo "$typed" >&2
  exit 1
fi
