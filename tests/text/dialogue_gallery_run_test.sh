#!/usr/bin/env bash
# The dialogue gallery played headless through the real executable. The hero walks up to the
# first talker, talks (E) while he keeps jumping, reads the line typed out, closes it (E) and
# walks on: he takes the light companion that goes home when its time is up, passes the second
# talker and takes the second companion, which vanishes for good.
set -u
quimby="$1"; content="$2"; input="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=dialogoLogic.enRango,dialogoLogic.charlando,name:Talker/Grande/Texto.WorldText.text
watch=$watch,name:Talker/Mini.active,name:Talker/Grande.active,name:Talker/Grande/Fondo.SpriteRenderer.size
watch=$watch,name:Talker2.dialogoLogic.enRango,name:Companion.lightFollow.cogido
watch=$watch,name:Companion.Light2D.outerRadius,tag:Companion.position.x,name:Companion2.lightFollow.cogido
watch=$watch,name:Companion2.active,PlayerMovement.playerLuce,PlayerMovement.dialogando
watch=$watch,name:Player\(Clone\)/Luz.Light2D.intensity,tag:Player.position.x

"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_dialogue \
  --seconds 30.5 --input "$input" --trace "$work/trace.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the gallery run exits 0"

python3 - "$work/trace.jsonl" <<'PY' || fail "the gallery's talkers and light companions"
import json, sys
rows = [json.loads(l)["v"] for l in open(sys.argv[1])]
col = lambda k: [r[k] for r in rows]
first = lambda k, value, start=0: next(i for i in range(start, len(rows)) if rows[i][k] == value)
line = "<color=#c0392b>Hi!</color> Press\nE to talk."

# A level with a light companion puts the hero's own light out from its first frame.
assert all(v == 0 for v in col("name:Player(Clone)/Luz.Light2D.intensity")), "the hero's light"

# The first talker: in range the small bubble shows; E opens the large one and types the line.
near = first("dialogoLogic.enRango", True)
assert rows[near]["name:Talker/Mini.active"] and rows[near]["PlayerMovement.dialogando"]
assert not rows[near - 1]["name:Talker/Mini.active"], "the small bubble waits for the hero"
opened = first("dialogoLogic.charlando", True)
closed = first("dialogoLogic.charlando", False, opened)
assert closed - opened > 120, ("open while he jumps in range", opened, closed)
assert rows[opened]["name:Talker/Grande.active"] and not rows[opened]["name:Talker/Mini.active"]
texts = col("name:Talker/Grande/Texto.WorldText.text")[opened:closed]
for before, after in zip(texts, texts[1:]):
    assert after.startswith(before) and line.startswith(after), (before, after)
    assert after.count("<") == after.count(">"), ("no half-typed markup", after)
assert texts[-1] == line, texts[-1]
widths = [r["name:Talker/Grande/Fondo.SpriteRenderer.size"]["x"] for r in rows[opened:closed]]
assert widths[0] < 0.31 and max(widths) > 1.5, ("the background grows with the text", widths[0], max(widths))
# E again closes it: the small bubble is back while he stays in range.
assert rows[closed]["name:Talker/Mini.active"] and rows[closed]["dialogoLogic.enRango"]
assert rows[closed]["name:Talker/Grande/Texto.WorldText.text"] == ""
left = first("dialogoLogic.enRango", False, closed)
assert not rows[left]["PlayerMovement.dialogando"]

# The light companion: taken on the way, the hero is lit and its light widens.
taken = first("name:Companion.lightFollow.cogido", True)
assert taken > left and rows[taken]["PlayerMovement.playerLuce"]
assert rows[taken - 1]["name:Companion.Light2D.outerRadius"] == 4
grown = rows[taken + 70]["name:Companion.Light2D.outerRadius"]
assert 8.8 < grown <= 9, grown
home = rows[0]["tag:Companion.position.x"]
far = max(col("tag:Companion.position.x"))
assert far > home + 30, ("it follows the hero along", home, far)
# 17 s (1020 frames) later the hero is no longer lit; a second later it is home again.
unlit = first("PlayerMovement.playerLuce", False, taken)
assert abs(unlit - taken - 1020) <= 1, (taken, unlit)
back = first("name:Companion.lightFollow.cogido", False, taken)
assert abs(back - unlit - 60) <= 1, (unlit, back)
assert rows[back]["tag:Companion.position.x"] == home
assert rows[-1]["name:Companion.lightFollow.cogido"] is False  # it waits there for good

# The second talker sees the hero pass; the second companion is taken and goes for good.
assert any(col("name:Talker2.dialogoLogic.enRango"))
second = first("name:Companion2.lightFollow.cogido", True)
assert second > taken
assert rows[-1]["name:Companion2.active"] is None, "the second companion is destroyed"
PY

[ "$failures" -eq 0 ] && echo "dialogue gallery: all checks passed"
exit "$failures"
