#!/usr/bin/env bash
# The music a player hears, through the real executable: the main menu and the first levels of
# the forest and the caves each keep their own tune in the tune cache, and each of those holds
# a short intro and then over a minute of music before it repeats, and joins its loop without
# a click (the boss tune's intro rings on past its loop point: heard once, never at the seam).
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

check() {  # check SCENE TUNE_FILE
  local cache="$work/cache-$1"
  XDG_CACHE_HOME="$cache" "$quimby" --headless --no-draw --content "$content" \
    --data-dir "$work/data" --scene "$1" --frames 20 >"$work/out" 2>"$work/err" \
    || { fail "$1 runs"; return; }
  local files=("$cache"/quimby/tunes/*.tune)
  [ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] || { fail "$1 keeps one tune: ${files[*]}"; return; }
  # The header: magic, version, sample rate, text hash, text length, length, loop start, checksum.
  python3 - "${files[0]}" "$content/music/$2" "$1" <<'PY' || fail "$1 plays $2 as a long tune"
import array, struct, sys, os
tune, music, scene = sys.argv[1:]
data = open(tune, "rb").read()
magic, version, rate, text_hash, text_length, length, loop_start, checksum = struct.unpack(
    "=8sIIQQQQQ", data[:56])
assert text_length == os.path.getsize(music), (scene, "plays another tune than", music)
assert loop_start > 0, (scene, "an intro heard once")
assert (length - loop_start) / rate >= 60, (scene, "loops after", (length - loop_start) / rate)
s = array.array("f")
s.frombytes(data[56:])
assert len(s) == length, (scene, "holds", len(s), "samples, not", length)
# The step from the last sample back to the loop start is no bigger than the tune's own steps.
largest = max(abs(b - a) for a, b in zip(s[loop_start:-1], s[loop_start + 1:]))
seam = abs(s[loop_start] - s[-1])
assert seam <= largest, (scene, "clicks at the loop:", seam, "against", largest)
PY
}

check menu 00_menu.music
check nivel_1 03_forest_1.music
check nivel_6 08_cave_1.music
check nivel_7 09_cave_2.music
check nivel_25 38_boss.music

[ "$failures" -eq 0 ] && echo "shipped music run: all checks passed"
exit $(( failures > 0 ))
