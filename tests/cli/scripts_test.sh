#!/usr/bin/env bash
# Checks what scripts/build.sh and scripts/play.sh ask of CMake, with stand-ins for cmake, the
# set-up script and the game in a copy of the scripts folder, so that nothing is built or run.
set -u
scripts="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0; passed=0
mkdir -p "$work/root/scripts" "$work/root/build/app" "$work/bin"
cp "$scripts/build.sh" "$scripts/play.sh" "$work/root/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/root/scripts/setup.sh"
printf '#!/usr/bin/env bash\necho "cmake $*" >>"%s/calls"\n' "$work" >"$work/bin/cmake"
printf '#!/usr/bin/env bash\necho "quimby $*" >>"%s/calls"\n' "$work" >"$work/root/build/app/quimby"
chmod +x "$work/bin/cmake" "$work/root/build/app/quimby"
root="$work/root"

run() {  # run SCRIPT ARGS...: its exit code, output and the calls it made
  rm -f "$work/calls"; touch "$work/calls"
  PATH="$work/bin:$PATH" CI="" bash "$root/scripts/$1" "${@:2}" >"$work/out" 2>"$work/err"
  echo $? >"$work/rc"
}
check() {  # check NAME CONDITION...
  local name="$1"; shift
  if "$@"; then passed=$((passed + 1)); else
    failures=$((failures + 1)); echo "FAILED: $name"; cat "$work/err" "$work/calls"; fi
}
rc_is() { [ "$(cat "$work/rc")" = "$1" ]; }
called() { grep -qF -- "$1" "$work/calls"; }
not_called() { ! grep -qF -- "$1" "$work/calls"; }

run build.sh
check "default build exit 0" rc_is 0
check "default build in build/" called "cmake -S $root -B $root/build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo"
check "default build builds everything" not_called "--target"
check "default build prints its folder" test "$(tail -n 1 "$work/out")" = "$root/build"

run build.sh --release
check "release build exit 0" rc_is 0
check "release build in build-release/" called "-B $root/build-release -G Ninja -DCMAKE_BUILD_TYPE=Release"
check "release build prints its folder" test "$(tail -n 1 "$work/out")" = "$root/build-release"

run build.sh --sanitize --target quimby
check "sanitize build of one target" called "cmake --build $root/build-asan --parallel"
check "sanitize build of one target names it" called "--target quimby"

# The sanitizer build is clang's, with the fuzz targets beside the tests.
check "sanitize build with clang and the fuzz targets" called "-DCMAKE_CXX_COMPILER=clang++ -DQUIMBY_FUZZ=ON"
check "sanitize build prints its folder" test "$(tail -n 1 "$work/out")" = "$root/build-asan"

QUIMBY_BUILD_DIR="$root/elsewhere" run build.sh --sanitize
check "QUIMBY_BUILD_DIR names the folder" called "cmake --build $root/elsewhere --parallel"

# CI: warnings are errors in the gcc builds only, and debug information is line tables.
ci_run() { rm -f "$work/calls"; touch "$work/calls"
  PATH="$work/bin:$PATH" CI=true bash "$root/scripts/build.sh" "$@" >"$work/out" 2>"$work/err"
  echo $? >"$work/rc"; }
ci_run
check "CI build exit 0" rc_is 0
check "CI build: warnings are errors" called "-DQUIMBY_WERROR=ON"
check "CI build: line tables" called "-DQUIMBY_LINE_TABLES=ON"
ci_run --sanitize
check "CI sanitize build: line tables" called "-DQUIMBY_LINE_TABLES=ON"
check "CI sanitize build: clang's warnings stay warnings" not_called "-DQUIMBY_WERROR=ON"
run build.sh
check "local build keeps full debug information" not_called "QUIMBY_LINE_TABLES"

for bad in "--frobnicate" "--release --sanitize" "--target"; do
  run build.sh $bad
  check "build.sh $bad exit 2" rc_is 2
  check "build.sh $bad builds nothing" not_called "cmake"
done

# play.sh builds the game alone (no tests, no benchmarks), then starts it with its arguments.
run play.sh --scene 2
check "play exit 0" rc_is 0
check "play builds only the game" called "cmake --build $root/build --parallel"
check "play builds only the game target" called "--target quimby"
check "play starts the game" called "quimby --content $root/content --scene 2"

echo "scripts: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
