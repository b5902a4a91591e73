#!/usr/bin/env bash
# The tune cache through the real executable: the first run of nivel_1 keeps the level's tune
# in the cache folder, a second run uses that file as it is, a damaged file is made again and
# written anew with the same samples, and a cache folder that cannot be made changes nothing
# the run shows (the trace is the same, exit 0).
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

run() {  # run CACHE_HOME TRACE
  XDG_CACHE_HOME="$1" "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" \
    --scene nivel_1 --frames 90 --trace "$2" --watch scene.name,tag:Player.position \
    >"$work/out" 2>"$work/err"
}
tunes="$work/cache/quimby/tunes"
# A file written anew is renamed into place: another inode (made while the old one still exists).
stamp() { stat -c '%i %s' "$1"; }

run "$work/cache" "$work/first.jsonl" || fail "the first run plays the level"
files=("$tunes"/*.tune)
[ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] || fail "one tune is kept after the first run: ${files[*]}"
tune="${files[0]}"
size=$(stat -c %s "$tune")
# 56 bytes of header, then 4 bytes a sample: a forest tune lasts tens of seconds at 44100 Hz.
[ $(( (size - 56) % 4 )) -eq 0 ] && [ "$size" -gt $((56 + 4 * 44100 * 10)) ] \
  || fail "the kept tune holds whole samples of a long tune ($size bytes)"
cp "$tune" "$work/good.tune"
before=$(stamp "$tune")

run "$work/cache" "$work/second.jsonl" || fail "the second run plays the level"
[ "$(stamp "$tune")" = "$before" ] || fail "the second run used the kept tune as it was"
cmp -s "$work/first.jsonl" "$work/second.jsonl" || fail "both runs show the same frames"

truncate -s $((size / 2)) "$tune"
run "$work/cache" "$work/third.jsonl" || fail "a run with a damaged tune file plays"
cmp -s "$tune" "$work/good.tune" || fail "the damaged file is written anew with the same samples"
ls -A "$tunes" | grep -q tmp && fail "no temporary file is left in the cache"

echo "not a folder" >"$work/blocked"
run "$work/blocked" "$work/blocked.jsonl" || fail "a cache folder that cannot be made stops nothing"
cmp -s "$work/first.jsonl" "$work/blocked.jsonl" || fail "without a cache the run shows the same frames"

[ "$failures" -eq 0 ] && echo "tune cache run: all checks passed"
exit "$failures"
