#!/usr/bin/env bash
# The dash prompt of nivel_1 through the real executable. The hero runs right (tutorial_play
# stops him at 5.6 s and sends him on at 7.2 s onto the spikes; he dies and runs again from
# the start):
# - the panel slides in with the dash art and the key (J, the keys being in use) when he
#   reaches the detector before the first wall, and slides back by itself;
# - after the death the reloaded level shows it again (once per visit);
# - the hero moves exactly as in the same level without the prompt;
# - over a save in which the level's watermelon is won, no prompt shows.
set -u
quimby="$1"; savetool="$2"; content="$3"; play="$4"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=tag:Player.position,gameMANAGEMENT.muertes,name:tutorialPanel.tutorialManager.dashee
watch=$watch,name:tutorialPanel/Panel/Dash.active,name:tutorialPanel/Panel.UiRect.anchoredPosition.y
watch=$watch,name:tutorialPanel/Panel/Control/Teclado.active,name:tutorialPanel/Panel/Control/Teclado/Texto.Text.text
run() {  # NAME CONTENT DATA
  "$quimby" --headless --no-draw --content "$2" --data-dir "$3" --scene nivel_1 --seconds 17.5 \
    --input "$play" --trace "$work/$1.jsonl" --watch "$watch" >"$work/out" 2>"$work/err" \
    || fail "the $1 run exits 0"
}

run shipped "$content" "$work/data"
python3 - "$work/shipped.jsonl" <<'PY' || fail "the dash prompt shows at its place once per visit, with the key"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"]["name:tutorialPanel" + k]
x = lambda r: r["v"]["tag:Player.position"]["x"]
HIDDEN, SHOWN = 260, -90
died = next(i for i, r in enumerate(rows) if r["v"]["gameMANAGEMENT.muertes"] == 1)
# The level is loaded again a second after the death, with a panel of its own.
reloaded = next(i for i in range(died, len(rows)) if not v(rows[i], ".tutorialManager.dashee"))
for visit in (rows[:died], rows[reloaded:]):
    visit = [r for r in visit if r["v"]["tag:Player.position"]]
    asked = next(i for i, r in enumerate(visit) if v(r, ".tutorialManager.dashee"))
    first = visit[asked]
    assert 29.5 < x(first) < 33, x(first)
    assert all(v(r, "/Panel.UiRect.anchoredPosition.y") == HIDDEN for r in visit[:asked] if r["t"] > 0.1 + visit[0]["t"] and not v(r, ".tutorialManager.dashee"))
    shown = [r for r in visit if 0.4 <= r["t"] - first["t"] <= 3.5]
    assert shown and all(v(r, "/Panel.UiRect.anchoredPosition.y") == SHOWN for r in shown), "slid in"
    assert all(v(r, "/Panel/Dash.active") for r in shown), "with the dash art"
    assert all(v(r, "/Panel/Control/Teclado.active") and v(r, "/Panel/Control/Teclado/Texto.Text.text") == "J" for r in shown), "and the key"
    back = [r for r in visit if r["t"] - first["t"] >= 4.3]
    assert back and all(v(r, "/Panel.UiRect.anchoredPosition.y") == HIDDEN for r in back), "slid back, not again"
PY

# The same level without the prompt's two objects.
cp -r "$content" "$work/content"
python3 - "$work/content/levels/nivel_1.tmj" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
for layer in level["layers"]:
    if "objects" in layer:
        layer["objects"] = [o for o in layer["objects"] if not o["type"].startswith("templates/text/tutorial_")]
json.dump(level, open(sys.argv[1], "w"))
PY
run bare "$work/content" "$work/data_bare"
python3 - "$work/shipped.jsonl" "$work/bare.jsonl" <<'PY' || fail "the prompt does not change the hero's motion"
import json, sys
a = [json.loads(l)["v"]["tag:Player.position"] for l in open(sys.argv[1])]
b = [json.loads(l)["v"]["tag:Player.position"] for l in open(sys.argv[2])]
assert len(a) == len(b) and a == b, next(((i, p, q) for i, (p, q) in enumerate(zip(a, b)) if p != q), None)
PY

# Over a save in which nivel_1's watermelon is won.
if "$savetool" dump "$work/data/player.save" >"$work/save.json"; then
  python3 - "$work/save.json" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
save["watermelon"][0] = True
json.dump(save, open(sys.argv[1], "w"))
PY
  "$savetool" write "$work/save.json" "$work/data/player.save" || fail "the save with the watermelon is written"
  run learnt "$content" "$work/data"
  python3 - "$work/learnt.jsonl" <<'PY' || fail "a level whose watermelon is won shows no prompt"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"]["name:tutorialPanel" + k]
assert max(r["v"]["tag:Player.position"]["x"] for r in rows if r["v"]["tag:Player.position"]) > 35, "he passed the detector"
assert not any(v(r, ".tutorialManager.dashee") for r in rows if r["v"]["tag:Player.position"])
assert all(v(r, "/Panel.UiRect.anchoredPosition.y") == 260 for r in rows if r["t"] > 0.2 and r["v"]["tag:Player.position"])
PY
else
  fail "the first run's save can be read"
fi

[ "$failures" -eq 0 ] && echo "the tutorial prompt of nivel_1: all checks passed"
[ "$failures" -eq 0 ]
