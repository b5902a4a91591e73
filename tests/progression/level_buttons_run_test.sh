#!/usr/bin/env bash
# The level buttons of world 1 shown headless through the real executable, over saves made
# with the savetool: a new game opens only the first level; each finished level opens the
# next button; a closed button has no number, a black name and its padlock; each button shows
# the level's watermelon, medal, tier badge, record and star; the totem icon and the arrow to
# world 2 follow the save too. What a button shows is decided when the menu starts and stays.
# The keyboard moves right from the first button and presses: only an open button is reached,
# and a click writes its level's scene into the test scene's status line. Then a finger taps
# the fourth button, which only an open one answers.
set -u
quimby="$1"; savetool="$2"; content="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=name:Totem/Totem.Image.enabled,name:Siguiente.Button.enabled,name:Siguiente.Image.enabled
watch=$watch,name:SiguienteFondo.active,name:Estado.Text.text
for n in 1 2 3 4 5; do
  b="name:Nivel$n"
  watch=$watch,$b.Button.enabled,$b/Lock.active,$b/Number.Text.text,$b/Name.Text.text
  watch=$watch,$b/Name.Text.color,$b/Record.Text.text,$b/Record.Text.color
  watch=$watch,$b/MelonSlot/Melon.Image.enabled,$b/MedalSlot/Medal.Image.enabled,$b/Star.Image.enabled
  for badge in Bronce Plata Oro Platino Max; do watch=$watch,$b/Badges/$badge.active; done
done

# save NAME FINISHED: a save of a player who finished levels 0..FINISHED-1 of world 1 with
# level 0 at "max" in 21.37 s with its medal and world 1's totem, level 1 at "plata" in 33.5 s,
# and any later ones at "bronce" without a time.
save() {
  python3 - "$work/$1.json" "$2" <<'PY'
import json, sys
path, finished = sys.argv[1], int(sys.argv[2])
melons = [i < finished for i in range(25)]
gems = ["nada"] * 25
times = [999.0] * 25
for i in range(finished):
    gems[i] = "bronce"
gems[0], times[0] = "max", 21.37
if finished > 1:
    gems[1], times[1] = "plata", 33.5
record = {"watermelon": melons, "currentWatermelons": finished,
          "medals": [True] + [False] * 24, "currentMedals": 1, "gems": gems,
          "gemsTime": times, "currentGems": 1, "totems": [True] + [False] * 4, "currentTotems": 1,
          "width": 1280, "height": 720, "fullscreen": False, "volumen": 1.0, "music": 1.0,
          "recienAbierto": False, "muertesTotales": 0, "saltosTotales": 0, "idioma": 1,
          "characterNumber": 0, "cosasRaras": [False] * 3}
json.dump(record, open(path, "w"))
PY
}

printf '%s\n' '{"t": 0.3, "key": "Right", "down": true}' '{"t": 0.35, "key": "Right", "down": false}' \
  '{"t": 0.6, "key": "Return", "down": true}' '{"t": 0.65, "key": "Return", "down": false}' \
  '{"t": 0.8, "touch": 0, "x": 0.672, "y": 0.444, "down": true}' \
  '{"t": 0.8, "touch": 0, "x": 0.672, "y": 0.444, "down": false}' >"$work/keys.jsonl"

# show NAME [SAVE.json]: the test scene for 1 s from that save (none: a new game).
show() {
  local name="$1" save="${2:-}"
  mkdir -p "$work/data_$name"
  if [ -n "$save" ]; then
    "$savetool" write "$save" "$work/data_$name/player.save" || { fail "$name: the save is written"; return 1; }
  fi
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$name" \
    --scene scenes/level_buttons_test.json --seconds 1 --input "$work/keys.jsonl" \
    --trace "$work/$name.jsonl" --watch "$watch" >"$work/out" 2>"$work/err" || { fail "$name: the run exits 0"; return 1; }
}

# check NAME: the buttons as the save NAME has them (the cases are in the python below).
check() {
  python3 - "$work/$1.jsonl" "$1" <<'PY' || fail "$1: the buttons show the save"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
case = sys.argv[2]
v = rows[-1]["v"]
status = "name:Estado.Text.text"
# Decided at start, then left alone: the first frame already shows it all.
assert all({**r["v"], status: None} == {**v, status: None} for r in rows), "the buttons changed"
WHITE, BLACK, PINK = "#FFFFFFFF", "#000000FF", "#FF8D8DFF"
names = ["El claro", "Raíces", "El arroyo", "Setas", "La colina"]
BADGES = ["Bronce", "Plata", "Oro", "Platino", "Max"]
#         open buttons, then per level: record text, badge, melon, medal, star
cases = {
    "fresh": (1, [("00:00", None, False, False, False), ("00:00", None, False, False, False),
                  ("45:50", None, False, False, False), ("00:00", None, False, False, False),
                  ("00:00", None, False, False, False)]),
    "two": (3, [("21:37", "Max", True, True, True), ("33:50", "Plata", True, False, False),
                ("45:50", None, False, False, False), ("00:00", None, False, False, False),
                ("00:00", None, False, False, False)]),
    "world": (5, [("21:37", "Max", True, True, True), ("33:50", "Plata", True, False, False),
                  ("45:50", "Bronce", True, False, False), ("00:00", "Bronce", True, False, False),
                  ("00:00", "Bronce", True, False, False)]),
}
opened, levels = cases[case]
for n in range(1, 6):
    b = lambda k: v["name:Nivel%d%s" % (n, k)]
    is_open = n <= opened
    record, badge, melon, medal, star = levels[n - 1]
    where = "button %d" % n
    assert b(".Button.enabled") == is_open, (where, "enabled", b(".Button.enabled"))
    assert b("/Lock.active") == (not is_open), (where, "padlock", b("/Lock.active"))
    assert b("/Number.Text.text") == (str(n) if is_open else ""), (where, b("/Number.Text.text"))
    assert b("/Name.Text.text") == names[n - 1], (where, b("/Name.Text.text"))
    assert b("/Name.Text.color") == (WHITE if is_open else BLACK), (where, b("/Name.Text.color"))
    assert b("/Record.Text.text") == record, (where, b("/Record.Text.text"))
    assert b("/Record.Text.color") == (BLACK if record == "00:00" else PINK), (where, b("/Record.Text.color"))
    assert [b("/Badges/%s.active" % x) for x in BADGES] == [x == badge for x in BADGES], (where, "badges")
    assert (b("/MelonSlot/Melon.Image.enabled"), b("/MedalSlot/Medal.Image.enabled")) == (melon, medal), where
    assert b("/Star.Image.enabled") == star, (where, "star")
# World 1's totem is in every save but the new game's; the arrow opens with level 4.
assert v["name:Totem/Totem.Image.enabled"] == (case != "fresh")
arrow = case == "world"
assert (v["name:Siguiente.Button.enabled"], v["name:Siguiente.Image.enabled"],
        v["name:SiguienteFondo.active"]) == (arrow, arrow, arrow), "the arrow to world 2"
# Right goes past the closed buttons; in a new game nothing open lies to the right.
pressed = next(i for i, r in enumerate(rows) if r["v"][status])
assert rows[pressed]["t"] > 0.6, "only the press clicks"
before_tap = [r["v"][status] for r in rows if r["t"] < 0.8][-1]
assert before_tap == ("nivel_1" if case == "fresh" else "nivel_2"), before_tap
# The tap on the fourth button: closed unless level 2 is finished.
assert v[status] == ("nivel_4" if opened >= 4 else before_tap), v[status]
PY
}

show fresh && check fresh
save two 2 && show two "$work/two.json" && check two
save world 5 && show world "$work/world.json" && check world

[ "$failures" -eq 0 ] && echo "level buttons: all checks passed"
[ "$failures" -eq 0 ]
