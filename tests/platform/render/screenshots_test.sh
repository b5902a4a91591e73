#!/usr/bin/env bash
# Screenshots of shipped scenes taken by the real executable, against the reference pictures
# in fixtures/ (taken with the same command lines): the first level at rest and running right
# into its first climb, the presentation demo at dusk (lights, particles, a trail, a sliced
# board, a tiled ground) and the gallery of the hero's looks. A picture may differ by how
# edges are smoothed, not by what is drawn where (png_compare says how it measures).
# Every scene is taken twice over one cache folder: a first start, which rasterizes its
# pictures and keeps them, then a later one, which reads them back; both pictures must be the
# same to the byte. Kept pictures that were damaged, cut short or replaced by a foreign file are
# made again, one log line each, and the screenshot stays the same.
#
#   screenshots_test.sh QUIMBY CONTENT PNG_COMPARE FIXTURES
set -u
quimby="$1"; content="$2"; compare="$3"; fixtures="$4"
work="$(mktemp -d)"
failures=0
cache="$work/cache"
pictures="$cache/quimby/pictures"
run() {  # run NAME PNG ARGS...: one headless run over the script's cache folder
  local name="$1" png="$2"; shift 2
  XDG_CACHE_HOME="$cache" "$quimby" --headless --content "$content" --data-dir "$work/data_$name" \
    "$@" --screenshot "$png" >"$work/out" 2>"$work/err"
}
shot() {
  local name="$1"; shift
  if ! run "$name" "$work/$name.png" "$@"; then
    failures=$((failures + 1)); echo "FAILED: the $name run"; tail -5 "$work/err"; return
  fi
  if result=$("$compare" "$fixtures/$name.png" "$work/$name.png" --diff "$work/$name.diff.png"); then
    echo "$name: $result"
  else
    failures=$((failures + 1))
    echo "FAILED: $name differs from fixtures/$name.png ($result); see $work/$name.png and $work/$name.diff.png"
  fi
  # A later start reads the pictures this one kept, and draws the same to the byte.
  if ! run "$name" "$work/$name.warm.png" "$@"; then
    failures=$((failures + 1)); echo "FAILED: the $name run with kept pictures"; tail -5 "$work/err"
  elif ! cmp -s "$work/$name.png" "$work/$name.warm.png"; then
    failures=$((failures + 1))
    echo "FAILED: $name with kept pictures differs from its first start; see $work/$name.warm.png"
  fi
}
shot nivel_1 --scene nivel_1 --seconds 2.1 --at 2
shot nivel_1_running --scene nivel_1 --input "$fixtures/hold_right.jsonl" --seconds 3.1 --at 3
shot demo_presentation --scene scenes/demo_presentation.json --seconds 2.1 --at 2
shot skins_gallery --scene skins_gallery --seconds 2.1 --at 2
kept=$(ls "$pictures" 2>/dev/null | grep -c '\.picture$')
[ "$kept" -gt 10 ] || { failures=$((failures + 1)); echo "FAILED: the first starts kept their pictures ($kept files)"; }
ls -A "$pictures" | grep -q tmp && { failures=$((failures + 1)); echo "FAILED: a temporary file is left in the cache"; }

# Damage every kept picture of the level, three ways in turn: each is ignored with one log
# line and made again, and the level looks the same.
rm -rf "$cache"
level=(--scene nivel_1 --seconds 2.1 --at 2)
run damaged "$work/level.png" "${level[@]}"
i=0
for file in "$pictures"/*.picture; do
  case $((i % 3)) in
    0) truncate -s $(( $(stat -c %s "$file") / 2 )) "$file" ;;
    1) printf 'QTUNEF32 not a picture' >"$file" ;;
    2) printf '\x55' | dd of="$file" bs=1 seek=$(( $(stat -c %s "$file") - 7 )) conv=notrunc status=none ;;
  esac
  i=$((i + 1))
done
if ! run damaged "$work/level.damaged.png" "${level[@]}"; then
  failures=$((failures + 1)); echo "FAILED: the run over damaged pictures"; tail -5 "$work/err"
else
  lines=$(grep -c "ignoring the kept picture" "$work/err")
  [ "$lines" -eq "$i" ] || { failures=$((failures + 1)); echo "FAILED: $i damaged pictures gave $lines log lines"; }
  cmp -s "$work/level.png" "$work/level.damaged.png" \
    || { failures=$((failures + 1)); echo "FAILED: the level over damaged pictures looks different"; }
fi
run damaged "$work/level.again.png" "${level[@]}"
grep -q "ignoring the kept picture" "$work/err" \
  && { failures=$((failures + 1)); echo "FAILED: the pictures made again were not written anew"; }
# The comparison itself must tell two different pictures apart.
if "$compare" "$fixtures/nivel_1.png" "$fixtures/nivel_1_running.png" >/dev/null; then
  failures=$((failures + 1)); echo "FAILED: png_compare finds the level at rest and running alike"
fi
echo "damaged pictures: $i made again"
if [ "$failures" -eq 0 ]; then
  rm -rf "$work"
  echo "screenshots: all match"
fi
exit "$failures"
