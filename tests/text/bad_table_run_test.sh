#!/usr/bin/env bash
# A broken text table stops the game at once with exit code 2 and one message naming the file
# (and the key), before any text is shown.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
check() {  # NAME FILE CONTENT EXPECTED
  rm -rf "$work/c"; cp -r "$content" "$work/c"; printf '%s' "$3" >"$work/c/text/lang/$2"
  "$quimby" --headless --no-draw --content "$work/c" --data-dir "$work/data" --seconds 0.5 >"$work/out" 2>"$work/err"
  rc=$?
  if [ $rc -ne 2 ] || ! grep -qF "content error: $4" "$work/err"; then
    failures=$((failures + 1)); echo "FAILED: $1 (exit $rc)"; tail -3 "$work/err"
  fi
}
check "not JSON" fr.json '{"texts": {' "text/lang/fr.json: not valid JSON"
check "an entry of the wrong kind" ja.json '{"texts": {"menu.play": 7}}' "text/lang/ja.json: field 'menu.play'"
exit $failures
