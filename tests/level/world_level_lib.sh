# Sourced by the worlds' level run tests (cave_, dream_, factory_, tower_level_run_test.sh): the
# work folder, the failure count, the trace fields every level's run reads, and the run itself.
# The sourcing script sets quimby, content and scene first, and adds its own fields to `watch`.
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
here_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

watch=scene.name,gameMANAGEMENT.muertes,gameMANAGEMENT.watermelon,gameMANAGEMENT.medals
watch=$watch,gameMANAGEMENT.dondeAndo,Watermelon.cogido,Medal.cogido,tag:Player.position.x
watch=$watch,tag:Player.position.y

# play_level SECONDS: the level's recorded playthrough (tests/level/<scene>_play.jsonl) played
# headless for SECONDS into $work/play.jsonl; the log must show no animator without what the
# level asks of it.
play_level() {
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene "$scene" \
    --seconds "$1" --input "$here_dir/${scene}_play.jsonl" --trace "$work/play.jsonl" --watch "$watch" \
    >"$work/out" 2>"$work/err" || fail "$scene runs headless"
  grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
    "$work/out" "$work/err" && fail "every animator of $scene has what the level asks of it"
}

# The end of every run test.
finish() {
  [ "$failures" -eq 0 ] && echo "$scene $mode: all checks passed"
  [ "$failures" -eq 0 ]
}
