#!/usr/bin/env bash
# Screenshots of shipped scenes taken by the real executable, against the reference pictures
# in fixtures/ (taken with the same command lines): the first level at rest and running right
# into its first climb, the presentation demo at dusk (lights, particles, a trail, a sliced
# board, a tiled ground) and the gallery of the hero's looks. A picture may differ by how
# edges are smoothed, not by what is drawn where (png_compare says how it measures).
#
#   screenshots_test.sh QUIMBY CONTENT PNG_COMPARE FIXTURES
set -u
quimby="$1"; content="$2"; compare="$3"; fixtures="$4"
work="$(mktemp -d)"
failures=0
shot() {
  local name="$1"; shift
  if ! "$quimby" --headless --content "$content" --data-dir "$work/data_$name" "$@" \
      --screenshot "$work/$name.png" >"$work/out" 2>"$work/err"; then
    failures=$((failures + 1)); echo "FAILED: the $name run"; tail -5 "$work/err"; return
  fi
  if result=$("$compare" "$fixtures/$name.png" "$work/$name.png" --diff "$work/$name.diff.png"); then
    echo "$name: $result"
  else
    failures=$((failures + 1))
    echo "FAILED: $name differs from fixtures/$name.png ($result); see $work/$name.png and $work/$name.diff.png"
  fi
}
shot nivel_1 --scene nivel_1 --seconds 2.1 --at 2
shot nivel_1_running --scene nivel_1 --input "$fixtures/hold_right.jsonl" --seconds 3.1 --at 3
shot demo_presentation --scene demo_presentation --seconds 2.1 --at 2
shot skins_gallery --scene skins_gallery --seconds 2.1 --at 2
# The comparison itself must tell two different pictures apart.
if "$compare" "$fixtures/nivel_1.png" "$fixtures/nivel_1_running.png" >/dev/null; then
  failures=$((failures + 1)); echo "FAILED: png_compare finds the level at rest and running alike"
fi
if [ "$failures" -eq 0 ]; then
  rm -rf "$work"
  echo "screenshots: all match"
fi
exit "$failures"
