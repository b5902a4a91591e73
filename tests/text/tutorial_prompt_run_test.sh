#!/usr/bin/env bash
# One tutorial prompt of a level through the real executable, over the level's recorded
# playthrough (steered with the keys, then the same steering on a gamepad):
# - the prompt is asked for once, when the hero reaches its detector between X_MIN and X_MAX;
# - in its next frames the panel slides in with the prompt's art and the control of the device
#   in use (the key on a key cap, or the pad button), and slides back by itself, not again;
# - the hero moves exactly as in the same level without the level's tutorial objects.
# Only the first visit is read: a death loads the level again with a prompt of its own.
# Usage: QUIMBY CONTENT SCENE PLAY SECONDS ART INDEX KEY PAD X_MIN X_MAX
#   ART: the panel's child with the prompt's art (Dash, Glide, Interact, Robot); INDEX: the
#   manager's avisoActual for it (0 dash .. 3 robot); KEY, PAD: the labels shown.
set -u
quimby="$1"; content="$2"; scene="$3"; play="$4"; seconds="$5"
art="$6"; index="$7"; key="$8"; pad="$9"; xmin="${10}"; xmax="${11}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

p=name:tutorialPanel
watch=tag:Player.position,gameMANAGEMENT.muertes,$p.tutorialManager.avisoActual
watch=$watch,$p/Panel/$art.active,$p/Panel.UiRect.anchoredPosition.y
watch=$watch,$p/Panel/Control/Teclado.active,$p/Panel/Control/Teclado/Texto.Text.text
watch=$watch,$p/Panel/Control/Mando.active,$p/Panel/Control/Mando/Texto.Text.text
run() {  # NAME CONTENT INPUT
  "$quimby" --headless --no-draw --content "$2" --data-dir "$work/data_$1" --scene "$scene" \
    --seconds "$seconds" --input "$3" --trace "$work/$1.jsonl" --watch "$watch" \
    >"$work/out" 2>"$work/err" || fail "the $1 run exits 0"
}

# The same steering on a gamepad: the stick for Left/Right, A for Space, X for J.
python3 - "$play" >"$work/pad_play.jsonl" <<'PY'
import json, sys
held, out = set(), []
for line in open(sys.argv[1]):
    e = json.loads(line)
    if e.get("key") in ("Left", "Right"):
        held.add(e["key"]) if e["down"] else held.discard(e["key"])
        out.append({"t": e["t"], "pad": "leftx", "value": ("Right" in held) - ("Left" in held)})
    elif e.get("key") in ("Space", "J"):
        out.append({"t": e["t"], "pad": {"Space": "a", "J": "x"}[e["key"]], "down": e["down"]})
    else:
        sys.exit("no pad event for " + line)
for e in out:
    print(json.dumps(e))
PY

check() {  # NAME CONTROL LABEL
  python3 - "$work/$1.jsonl" "$p" "$art" "$index" "$2" "$3" "$xmin" "$xmax" <<'PY' \
    || fail "$1: the $art prompt shows once at its place, with the $2 control $3, and goes away"
import json, sys
trace, p, art, index, control, label, xmin, xmax = sys.argv[1:]
rows = [json.loads(l) for l in open(trace)]
rows = [r for r in rows if r["v"]["tag:Player.position"] and not r["v"]["gameMANAGEMENT.muertes"]]
v = lambda r, k: r["v"][p + k]
asked = next(i for i, r in enumerate(rows) if v(r, ".tutorialManager.avisoActual") == int(index))
first = rows[asked]
assert float(xmin) < first["v"]["tag:Player.position"]["x"] < float(xmax), first
shown = [r for r in rows if 0.4 <= r["t"] - first["t"] <= 3.0]
assert shown and all(v(r, "/Panel.UiRect.anchoredPosition.y") == -90 for r in shown), "slid in"
assert all(v(r, "/Panel/" + art + ".active") for r in shown), "with its art"
other = {"Teclado": "Mando", "Mando": "Teclado"}[control]
ctl = "/Panel/Control/" + control
assert all(v(r, ctl + ".active") and not v(r, "/Panel/Control/" + other + ".active") for r in shown), "the device's control"
assert all(v(r, ctl + "/Texto.Text.text") == label for r in shown), {v(r, ctl + "/Texto.Text.text") for r in shown}
back = [r for r in rows if r["t"] - first["t"] >= 4.3]
assert back and all(v(r, "/Panel.UiRect.anchoredPosition.y") == 260 for r in back), "slid back, not again"
PY
}

run keys "$content" "$play"
check keys Teclado "$key"
run pad "$content" "$work/pad_play.jsonl"
check pad Mando "$pad"

# The same level without its tutorial objects.
cp -r "$content" "$work/content"
python3 - "$work/content/levels/$scene.tmj" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
for layer in level["layers"]:
    if "objects" in layer:
        layer["objects"] = [o for o in layer["objects"] if not o.get("type", "").startswith("templates/text/tutorial_")]
json.dump(level, open(sys.argv[1], "w"))
PY
run bare "$work/content" "$play"
python3 - "$work/keys.jsonl" "$work/bare.jsonl" <<'PY' || fail "the prompt does not change the hero's motion"
import json, sys
a = [json.loads(l)["v"]["tag:Player.position"] for l in open(sys.argv[1])]
b = [json.loads(l)["v"]["tag:Player.position"] for l in open(sys.argv[2])]
assert len(a) == len(b) and a == b, next(((i, p, q) for i, (p, q) in enumerate(zip(a, b)) if p != q), None)
PY

[ "$failures" -eq 0 ] && echo "the $art prompt of $scene: all checks passed"
[ "$failures" -eq 0 ]
