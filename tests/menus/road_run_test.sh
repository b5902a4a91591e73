#!/usr/bin/env bash
# The whole road of a new player through the real executable, from the start scene and with
# the keys only: the title page, Play, world 1's level list, nivel_1; the medal run; the goal
# stops the game clock and the result screen counts on the real clock; its Main menu goes back
# to world 1's list, where level 1 shows its watermelon and medal and level 2's button is open;
# the save holds both. Then, with that save, the level is played again from the menu at a
# faster pace: the chronometer grades it and the level button shows the tier and the time.
# The level's input is nivel_1's own timing, moved to the frame the level loads (read from a
# first run), so a change in the menu's timing does not break the run.
set -u
quimby="$1"; savetool="$2"; content="$3"
here="$(dirname "$0")"
work="$(mktemp -d)"; [ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT; [ -n "${KEEP_WORK:-}" ] && echo "work: $work"
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }

watch=scene.name,scene.index,time.timeScale,time.game,menuManager.dondeEstoy
watch=$watch,Medal.cogido,Watermelon.cogido,gameMenuManagement.results
watch=$watch,gameMANAGEMENT.watermelon,gameMANAGEMENT.medals,gameMANAGEMENT.gems
watch=$watch,gameMANAGEMENT.gemsTime,gameMANAGEMENT.dondeAndo
watch=$watch,resultMenu.revSandia,resultMenu.revMedalla,resultMenu.revCrono,timerClock.recordCheck
watch=$watch,name:Pagina0.active,name:Pagina2.active,name:Nivel_2/Lock.active,name:Nivel_2.Button.enabled
watch=$watch,name:Nivel_1/MelonSlot/Melon.Image.enabled,name:Nivel_1/MedalSlot/Medal.Image.enabled
watch=$watch,name:Nivel_1/Record.Text.text
for badge in Bronce Plata Oro Platino Max; do watch=$watch,name:Nivel_1/Badges/$badge.active; done

run() {  # NAME SECONDS: the game from its start with NAME.jsonl, in the data folder data_NAME
  mkdir -p "$work/data_$1"
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$1" \
    --seconds "$2" --input "$work/$1.jsonl" --trace "$work/$1.trace" --watch "$watch" \
    >"$work/out" 2>"$work/err" || { fail "the $1 run exits 0"; return 1; }
  grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
    "$work/out" "$work/err" && fail "the $1 run: every animator has what the scene asks of it"
  grep -h "cambiarBotonPredefinido: no active entity" "$work/out" "$work/err" && fail "the $1 run: a page's default button"
  return 0
}

# The menu's road to nivel_1: a key to take the keys, Return on Play, Return on level 1. A new
# game shows the intro first: Escape skips it to world 1's list.
{ tap Down 1.0 1.0; tap Return 1.5 1.55; tap Escape 2.5 2.55; tap Return 4.0 4.05; } >"$work/road.jsonl"
{ tap Down 1.0 1.0; tap Return 1.5 1.55; tap Return 2.0 2.05; } >"$work/road_again.jsonl"
# loaded NAME: the frame in which the run NAME loaded nivel_1.
loaded() {
  python3 - "$work/$1.trace" <<'PY'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
print(next(r["frame"] for r in rows if r["scene"] == "nivel_1"))
PY
}
cp "$work/road.jsonl" "$work/probe.jsonl"
run probe 5 || exit 1
load=$(loaded probe) || { fail "the menu's road reaches nivel_1"; exit 1; }

# level INPUT: INPUT's events as they reach a run started in nivel_1 (its frame 1), moved to
# the frame the menu loads it.
level() {
  python3 - "$1" "${2:-$load}" <<'PY'
import json, sys
shift = (int(sys.argv[2]) - 1) / 60
for line in open(sys.argv[1]):
    if line.strip():
        e = json.loads(line)
        e["t"] = round(e["t"] + shift, 6)
        print(json.dumps(e))
PY
}

# A new game: the medal run, then the result screen's Main menu (selected) at its own time.
{ cat "$work/road.jsonl"; level "$here/../progression/nivel_1_medal.jsonl"; } >"$work/first.jsonl"
if run first 25; then
  python3 - "$work/first.trace" "$load" <<'PY' || fail "the first road: menu, nivel_1 with the medal, the results, back on world 1's list"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
load = int(sys.argv[2])
v = lambda r, k: r["v"][k]
assert rows[0]["scene"] == "menu" and v(rows[0], "name:Pagina0.active"), "the title page first"
lists = [r for r in rows if r["scene"] == "menu" and v(r, "menuManager.dondeEstoy") == 2]
assert lists and lists[0]["frame"] < load, "world 1's list before the level"
level = [r for r in rows if r["scene"] == "nivel_1"]
assert level[0]["frame"] == load
took = next(r for r in level if v(r, "Medal.cogido"))
goal = next(i for i, r in enumerate(rows) if r["scene"] == "nivel_1" and v(r, "Watermelon.cogido"))
g = rows[goal]
assert v(g, "Medal.cogido") and took["frame"] < g["frame"]
assert v(g, "gameMANAGEMENT.watermelon")[0] and v(g, "gameMANAGEMENT.medals")[0]
# From the goal on the game clock stands while the result screen counts on the real clock.
frozen = [r for r in rows[goal:] if r["scene"] == "nivel_1"]
assert all(v(r, "time.timeScale") == 0 for r in frozen), "the clock stopped at the goal"
assert len({v(r, "time.game") for r in frozen}) == 1
first = lambda key: next(r["t"] for r in frozen if v(r, key)) - g["t"]
assert abs(first("resultMenu.revSandia") - 2.0) < 0.03, first("resultMenu.revSandia")
assert abs(first("resultMenu.revMedalla") - 2.5) < 0.03, first("resultMenu.revMedalla")
assert abs(first("resultMenu.revCrono") - 2.5) < 0.03, first("resultMenu.revCrono")
# Main menu: the menu again, on world 1's list, with what the level won.
back = [r for r in rows if r["scene"] == "menu" and r["frame"] > g["frame"]]
assert back, "the menu after the results"
b = back[-1]
assert v(b, "scene.index") == 1 and v(b, "menuManager.dondeEstoy") == 2, b["v"]
assert v(b, "name:Pagina2.active") and not v(b, "name:Pagina0.active")
assert (v(b, "name:Nivel_2/Lock.active"), v(b, "name:Nivel_2.Button.enabled")) == (False, True), "level 2 opens"
assert v(b, "name:Nivel_1/MelonSlot/Melon.Image.enabled") and v(b, "name:Nivel_1/MedalSlot/Medal.Image.enabled")
# What a button shows is settled in the first frame of its page.
assert all(r["v"]["name:Nivel_2/Lock.active"] for r in lists[1:] if r["frame"] < load), "level 2 was closed on the way in"
PY
  if "$savetool" dump "$work/data_first/player.save" >"$work/first.save.json"; then
    python3 - "$work/first.save.json" <<'PY' || fail "the save after the road holds level 0's watermelon and medal"
import json, sys
saved = json.load(open(sys.argv[1]))
assert saved["watermelon"][0] and saved["medals"][0], saved
assert not any(saved["watermelon"][1:]) and saved["gems"][0] == "nada"
PY
  else
    fail "the save can be read back"
  fi
fi

# With that save: nivel_1 again from the menu, holding Right and flying the wide gap (13.2 s).
# The chronometer grades it platinum; Main menu on the result screen shows it on the button.
mkdir -p "$work/data_again"
cp "$work/data_first/player.save" "$work/data_again/player.save" 2>/dev/null
mkdir -p "$work/data_probe_again"
cp "$work/data_first/player.save" "$work/data_probe_again/player.save" 2>/dev/null
cp "$work/road_again.jsonl" "$work/probe_again.jsonl"
run probe_again 3
load_again=$(loaded probe_again) || fail "the road of a played game reaches nivel_1"
{ cat "$work/road_again.jsonl"; { cat "$here/../level/playthrough.jsonl"
  printf '{"t": 15.9, "key": "Right", "down": false}\n'; tap Right 16.0 16.05; tap Return 16.3 16.35; } >"$work/again.level.jsonl"
  level "$work/again.level.jsonl" "$load_again"; } >"$work/again.jsonl"
if run again 22; then
  python3 - "$work/again.trace" <<'PY' || fail "the replay from the menu: a tier, shown on the level button"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
before = next(r for r in rows if r["scene"] == "menu" and v(r, "menuManager.dondeEstoy") == 2)
assert [v(before, "name:Nivel_1/Badges/%s.active" % b) for b in ("Bronce", "Plata", "Oro", "Platino", "Max")] == [False] * 5
level = [r for r in rows if r["scene"] == "nivel_1"]
assert level and v(level[-1], "timerClock.recordCheck") == "platino", v(level[-1], "timerClock.recordCheck")
end = rows[-1]
assert end["scene"] == "menu" and v(end, "menuManager.dondeEstoy") == 2, (end["scene"], end["v"]["menuManager.dondeEstoy"])
assert v(end, "gameMANAGEMENT.gems")[0] == "platino"
badges = [v(end, "name:Nivel_1/Badges/%s.active" % b) for b in ("Bronce", "Plata", "Oro", "Platino", "Max")]
assert badges == [False, False, False, True, False], badges
seconds = v(end, "gameMANAGEMENT.gemsTime")[0]
assert 13 < seconds < 13.3, seconds
whole, hundredths = int(seconds), int((seconds - int(seconds)) * 100)  # cut, not rounded
assert v(end, "name:Nivel_1/Record.Text.text") == "%02d:%02d" % (whole, hundredths), (v(end, "name:Nivel_1/Record.Text.text"), seconds)
PY
  "$savetool" dump "$work/data_again/player.save" >"$work/again.save.json" \
    && python3 -c "import json,sys; s=json.load(open(sys.argv[1])); assert s['gems'][0]=='platino' and s['watermelon'][0] and s['medals'][0], s" "$work/again.save.json" \
    || fail "the save after the replay holds the tier"
fi

[ "$failures" -eq 0 ] && echo "the road: all checks passed"
[ "$failures" -eq 0 ]
