#!/usr/bin/env bash
# A component's header must stay light: including it must not pull in the JSON library (the
# registration and the loaders include it in their .cpp files). Compiles each header of a
# component alone and lists the ones whose include tree reaches nlohmann/json.hpp. The headers
# are compiled side by side, one job a core.
# Usage: light_headers_test.sh SOURCE_DIR COMPILER
set -u
src="$1/src"; cxx="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export src cxx work
check() {  # one header: prints "ok" or a FAILED line (with the compiler's first errors)
  relative="${1#"$src"/}"; out="$work/$(echo "$relative" | tr / _).out"
  if echo "#include \"$relative\"" | "$cxx" -std=c++20 -I"$src" -x c++ -H -fsyntax-only - >"$out" 2>&1; then
    if grep -q 'nlohmann/json.hpp' "$out"; then
      chain=$(grep -B1 -m1 'nlohmann/json.hpp' "$out" | head -1 | sed 's/^\.* //')
      echo "FAILED: $relative pulls in the JSON library (through $chain)"
    else
      echo ok
    fi
  else
    echo "FAILED: $relative does not compile on its own:"; grep -m3 'error' "$out"
  fi
}
export -f check
grep -rlE 'class [A-Za-z_0-9]+ (final )?: public (platform::)?Component\b' "$src" --include='*.h' | sort \
  | xargs -P "$(nproc)" -I{} bash -c 'check "$1"' _ {} >"$work/results"
passed=$(grep -c '^ok$' "$work/results")
failures=$(grep -c '^FAILED' "$work/results")
grep -v '^ok$' "$work/results"
echo "light headers: $passed passed, $failures failed"
[ "$failures" -eq 0 ] && [ "$passed" -gt 0 ]
