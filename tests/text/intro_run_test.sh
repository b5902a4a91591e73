#!/usr/bin/env bash
# The intro and the outro played headless through the real executable. The intro tells its
# story, rolls the credits and hands over to the main menu it loaded meanwhile, on world 1's
# level list; Escape skips it at once. The outro plays into its credits and then the scene of
# build index 3, after 86 s or at once on Escape.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; }

watch=scene.name,scene.index,creditsManager.tiempo,name:Creditos.active,menuManager.dondeEstoy
watch=$watch,gameMANAGEMENT.menuLoader,gameMANAGEMENT.dondeAndo,name:Creditos/Rollo/Titulo.textoMeneo.lastText
run() {  # name scene seconds [input]
  local input=()
  [ -n "${4:-}" ] && input=(--input "$4")
  "$quimby" --headless --no-draw --dt 0.1 --content "$content" --data-dir "$work/data_$1" --scene "$2" \
    --seconds "$3" "${input[@]}" --trace "$work/$1.jsonl" --watch "$watch" >"$work/$1.out" 2>"$work/$1.err" \
    || { echo "FAILED: the $1 run exits 0"; tail -20 "$work/$1.err"; return 1; }
}
printf '{"t": 10.0, "key": "Escape", "down": true}\n{"t": 10.1, "key": "Escape", "down": false}\n' >"$work/skip10.jsonl"
printf '{"t": 40.0, "key": "Escape", "down": true}\n{"t": 40.1, "key": "Escape", "down": false}\n' >"$work/skip40.jsonl"

# The four runs side by side: two of them are long.
run intro animacionIntro 116 & a=$!
run intro_skip animacionIntro 13 "$work/skip10.jsonl" & b=$!
run outro animacionOutro 89 & c=$!
run outro_skip animacionOutro 43 "$work/skip40.jsonl" & d=$!
for job in $a $b $c $d; do wait "$job" || failures=$((failures + 1)); done

python3 - "$work" <<'PY' || fail "the intro, its credits and the hand-over to the menu"
import json, sys
rows = lambda name: [json.loads(l) for l in open(f"{sys.argv[1]}/{name}.jsonl")]
v = lambda r, k: r["v"][k]

def left(trace, scene):
    """The first row in another scene, and the last row in `scene`."""
    i = next(i for i, r in enumerate(trace) if r["scene"] != scene)
    return trace[i], trace[i - 1]

# Played through: the story, then the credits from 48 s, the menu at 113 s + the 1 s close.
intro = rows("intro")
assert intro[0]["scene"] == "animacionIntro" and v(intro[0], "scene.index") == 2, intro[0]
story = [r for r in intro if r["t"] < 47.9]
assert story and not any(v(r, "name:Creditos.active") for r in story), "no credits during the story"
rolling = next(r for r in intro if v(r, "name:Creditos.active"))
assert 47.9 < rolling["t"] < 48.2, rolling["t"]
waving = next(r for r in intro if r["t"] > 49)
assert v(waving, "name:Creditos/Rollo/Titulo.textoMeneo.lastText") == "Quimby", "the title waves"
menu, last = left(intro, "animacionIntro")
assert 113.9 < menu["t"] < 114.3, ("the menu follows the credits' 113 s and the close", menu["t"])
assert last["v"]["creditsManager.tiempo"] > 113, last["v"]
assert menu["scene"] == "menu" and v(menu, "scene.index") == 1, menu
assert v(menu, "menuManager.dondeEstoy") == 2, ("world 1's level list", menu["v"])

# Skipped: Escape at 10 s leaves at once; the menu opens on world 1's list a second later.
skip = rows("intro_skip")
menu, last = left(skip, "animacionIntro")
assert 10.9 < menu["t"] < 11.3, menu["t"]
assert v(menu, "menuManager.dondeEstoy") == 2 and v(menu, "scene.index") == 1, menu["v"]
assert v(last, "gameMANAGEMENT.menuLoader") == 1 and v(last, "gameMANAGEMENT.dondeAndo") == 2, last["v"]

# The outro: its story, its credits from 30 s, then build index 3 after 86 s and the close.
outro = rows("outro")
assert outro[0]["scene"] == "animacionOutro", outro[0]
rolling = next(r for r in outro if v(r, "name:Creditos.active"))
assert 29.9 < rolling["t"] < 30.2, rolling["t"]
after, last = left(outro, "animacionOutro")
assert 86.9 < after["t"] < 87.3, after["t"]
assert v(after, "scene.index") == 3, after
assert v(last, "gameMANAGEMENT.menuLoader") == 0 and v(last, "gameMANAGEMENT.dondeAndo") == 0, last["v"]

skip = rows("outro_skip")
after, _ = left(skip, "animacionOutro")
assert 40.9 < after["t"] < 41.3 and v(after, "scene.index") == 3, (after["t"], after["v"])
PY

grep -q "llego hasta aqui" "$work/outro.err" || fail "the game manager stops the music for the outro"

[ "$failures" -eq 0 ] && echo "intro and outro: all checks passed"
exit "$failures"
