#!/usr/bin/env bash
# A component's header must stay light: including it must not pull in the JSON library (the
# registration and the loaders include it in their .cpp files). Compiles each header of a
# component alone and lists the ones whose include tree reaches nlohmann/json.hpp.
# Usage: light_headers_test.sh SOURCE_DIR COMPILER
set -u
src="$1/src"; cxx="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0; passed=0
for header in $(grep -rlE 'class [A-Za-z_0-9]+ (final )?: public (platform::)?Component\b' "$src" --include='*.h' | sort); do
  relative="${header#"$src"/}"
  if echo "#include \"$relative\"" | "$cxx" -std=c++20 -I"$src" -x c++ -H -fsyntax-only - \
      >"$work/out" 2>&1; then
    if grep -q 'nlohmann/json.hpp' "$work/out"; then
      failures=$((failures + 1))
      chain=$(grep -B1 -m1 'nlohmann/json.hpp' "$work/out" | head -1 | sed 's/^\.* //')
      echo "FAILED: $relative pulls in the JSON library (through $chain)"
    else
      passed=$((passed + 1))
    fi
  else
    failures=$((failures + 1))
    echo "FAILED: $relative does not compile on its own:"; grep -m3 'error' "$work/out"
  fi
done
echo "light headers: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
