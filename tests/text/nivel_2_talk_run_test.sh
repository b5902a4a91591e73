#!/usr/bin/env bash
# The talker of nivel_2 through the real executable, in English and in Spanish. The hero walks
# up to him (the interact prompt is asked for on the way), stops, talks (E) while he keeps
# hopping, and the bubble types the talker's lines one after the other, each whole before the
# next begins; E closes it and he walks on. Talking is optional: over the level's recorded
# playthrough the hero moves exactly as in the same level without the talker and the prompt.
# Usage: QUIMBY CONTENT TALK PLAY
set -u
quimby="$1"; content="$2"; talk="$3"; play="$4"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

t=name:Talker
watch=$t.dialogoLogic.enRango,$t.dialogoLogic.charlando,$t/Grande/Texto.WorldText.text
watch=$watch,$t/Mini.active,$t/Grande.active,PlayerMovement.dialogando,tag:Player.position.x
watch=$watch,name:tutorialPanel.tutorialManager.avisoActual,gameMANAGEMENT.muertes

for lang in en es; do
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$lang" --language "$lang" \
    --scene nivel_2 --seconds 13 --input "$talk" --trace "$work/$lang.jsonl" --watch "$watch" \
    >"$work/out" 2>"$work/err" || fail "the $lang talk run exits 0"
  python3 - "$work/$lang.jsonl" "$content/text/lang/$lang.json" <<'PY' || fail "$lang: the talker says his lines in turn"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
line = json.load(open(sys.argv[2]))["texts"]["dialogue.nivel_2.talker"].replace("\\n", "\n")
t = "name:Talker"
first = lambda k, value, start=0: next(i for i in range(start, len(rows)) if rows[i][k] == value)
assert not any(r["gameMANAGEMENT.muertes"] for r in rows), "no death"

# The interact prompt is asked for as he comes near, before he is in range.
asked = first("name:tutorialPanel.tutorialManager.avisoActual", 2)
near = first(t + ".dialogoLogic.enRango", True)
assert asked < near, (asked, near)
assert rows[near][t + "/Mini.active"] and rows[near]["PlayerMovement.dialogando"]

# E opens the large bubble; each line is typed whole before the next begins.
opened = first(t + ".dialogoLogic.charlando", True)
closed = first(t + ".dialogoLogic.charlando", False, opened)
assert rows[opened][t + "/Grande.active"] and not rows[opened][t + "/Mini.active"]
texts = [r[t + "/Grande/Texto.WorldText.text"] for r in rows[opened:closed]]
for before, after in zip(texts, texts[1:]):
    assert after.startswith(before) and line.startswith(after), (before, after)
lines = line.split("\n")
assert 2 <= len(lines) <= 3, lines
seen = set(texts)
for k in range(1, len(lines)):
    assert "\n".join(lines[:k]) + "\n" in seen, ("line", k, "shown whole alone")
assert texts[-1] == line, texts[-1]
# He stands by all the while, and E again closes it: the small bubble is back.
assert all(r[t + ".dialogoLogic.enRango"] for r in rows[near:closed])
assert rows[closed][t + "/Mini.active"] and rows[closed][t + "/Grande/Texto.WorldText.text"] == ""
left = first(t + ".dialogoLogic.enRango", False, closed)
assert not rows[left]["PlayerMovement.dialogando"]
assert rows[-1]["tag:Player.position.x"] > rows[left]["tag:Player.position.x"], "he walks on"
PY
done

# The recorded playthrough with and without the talker and the prompt.
cp -r "$content" "$work/content"
python3 - "$work/content/levels/nivel_2.tmj" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
for layer in level["layers"]:
    if "objects" in layer:
        layer["objects"] = [o for o in layer["objects"] if not o.get("type", "").startswith("templates/text/")]
json.dump(level, open(sys.argv[1], "w"))
PY
for run in shipped bare; do
  c="$content"; [ "$run" = bare ] && c="$work/content"
  "$quimby" --headless --no-draw --content "$c" --data-dir "$work/data_$run" --scene nivel_2 --seconds 26 \
    --input "$play" --trace "$work/$run.jsonl" --watch tag:Player.position \
    >"$work/out" 2>"$work/err" || fail "the $run playthrough exits 0"
done
python3 - "$work/shipped.jsonl" "$work/bare.jsonl" <<'PY' || fail "the talker and the prompt do not change the hero's motion"
import json, sys
a = [json.loads(l)["v"]["tag:Player.position"] for l in open(sys.argv[1])]
b = [json.loads(l)["v"]["tag:Player.position"] for l in open(sys.argv[2])]
assert len(a) == len(b) and a == b, next(((i, p, q) for i, (p, q) in enumerate(zip(a, b)) if p != q), None)
PY

[ "$failures" -eq 0 ] && echo "nivel_2 talker: all checks passed"
exit "$failures"
