#!/usr/bin/env bash
# The save file against an independent MS-NRBF implementation (tools/nrbf_check.py): what our
# writer makes, it reads; what it writes (other object ids, other record order), we read.
set -eu
savetool="$1"; checker="$2"; sample="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
same() {  # same A.json B.json: equal JSON objects with the same key order
  python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(p), object_pairs_hook=lambda kv: kv) for p in sys.argv[1:3])
if a != b:
    sys.exit("differ:\n%s\n%s" % (a, b))
PY
}
"$savetool" write "$sample" "$work/ours.save"
python3 "$checker" read "$work/ours.save" >"$work/ours.json"
same "$sample" "$work/ours.json"

python3 "$checker" write "$sample" "$work/theirs.save" playerData "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
"$savetool" dump "$work/theirs.save" >"$work/theirs.json"
same "$sample" "$work/theirs.json"
echo "nrbf interop: 2 passed, 0 failed"
