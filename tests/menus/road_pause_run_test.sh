#!/usr/bin/env bash
# The in-game menu on the real road, from the start scene: the title page, Play, the intro
# skipped to world 1's list, nivel_1; there the hero falls into the first gap, then Escape
# pauses. Restart reloads the level 1.5 s of real time later with the death kept; Main menu and
# Leave go back to the menu a second later, on world 1's level list with the title page hidden. The level's input
# is moved to the frame the menu loads it (read from a first run).
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }
watch=scene.name,scene.index,time.timeScale,menuManager.dondeEstoy,gameMANAGEMENT.muertes
watch=$watch,gameMenuManagement.pausado,gameMenuManagement.recargaMenu,name:Pagina0.active,name:Pagina2.active
run() {  # NAME SECONDS
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$1" \
    --seconds "$2" --input "$work/$1.jsonl" --trace "$work/$1.trace" --watch "$watch" \
    >"$work/out" 2>"$work/err" || { fail "the $1 run exits 0"; return 1; }
  grep -h "cambiarBotonPredefinido: no active entity" "$work/out" "$work/err" && fail "the $1 run: a page's default button"
  return 0
}
# A new game: Play shows the intro, which Escape skips to world 1's list.
{ tap Down 1.0 1.0; tap Return 1.5 1.55; tap Escape 2.5 2.55; tap Return 4.0 4.05; } >"$work/road.jsonl"
cp "$work/road.jsonl" "$work/probe.jsonl"
run probe 5 || exit 1
load=$(python3 -c '
import json, sys
print(next(json.loads(l)["frame"] for l in open(sys.argv[1]) if json.loads(l)["scene"] == "nivel_1"))' "$work/probe.trace") \
  || { fail "the menu's road reaches nivel_1"; exit 1; }
level() {  # events timed from nivel_1's first frame, moved to the frame the menu loads it
  python3 -c '
import json, sys
shift = (int(sys.argv[1]) - 1) / 60
for line in sys.stdin:
    e = json.loads(line)
    e["t"] = round(e["t"] + shift, 6)
    print(json.dumps(e))' "$load"
}
# Standing through the first beat, then right into the gap: the fall kills at 5.4 s.
die() { printf '{"t": 2.3, "key": "Right", "down": true}\n{"t": 5.5, "key": "Right", "down": false}\n'; }

# Pause at 7.5 s, one step down to Restart.
{ cat "$work/road.jsonl"; { die; tap Escape 7.5 7.55; tap Down 7.8 7.85; tap Return 8.0 8.05; } | level; } >"$work/restart.jsonl"
if run restart 15; then
  python3 - "$work/restart.trace" "$load" <<'PY' || fail "Restart from the road reloads nivel_1 after 1.5 s with the death kept"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
load = int(sys.argv[2])
v = lambda r, k: r["v"][k]
level = [r for r in rows if r["frame"] >= load]
assert all(r["scene"] == "nivel_1" for r in level), "the level stays"
paused = [r for r in level if v(r, "gameMenuManagement.pausado")]
assert paused and all(v(r, "time.timeScale") == 0 for r in paused)
left = next(r for r in level if v(r, "gameMenuManagement.recargaMenu") == -3)
back = next(r for r in level if r["t"] > left["t"] and v(r, "gameMenuManagement.recargaMenu") != -3)
assert abs(back["t"] - left["t"] - 1.5) < 0.03, (left["t"], back["t"])
after = [r for r in level if r["t"] >= back["t"]]
assert all(v(r, "gameMANAGEMENT.muertes") == 1 for r in after), "a restart keeps the death"
assert all(v(r, "time.timeScale") == 1 for r in after)
PY
fi

# Pause at 7.5 s, two steps down to Main menu, then Leave (left of Stay).
{ cat "$work/road.jsonl"; { die; tap Escape 7.5 7.55; tap Down 7.8 7.85; tap Down 8.0 8.05; tap Return 8.2 8.25
  tap Left 8.4 8.45; tap Return 8.6 8.65; } | level; } >"$work/leave.jsonl"
if run leave 15; then
  python3 - "$work/leave.trace" "$load" <<'PY' || fail "Leave from the road goes back to world 1's list a second later"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
load = int(sys.argv[2])
v = lambda r, k: r["v"][k]
assert any(v(r, "gameMANAGEMENT.muertes") == 1 for r in rows if r["scene"] == "nivel_1"), "the hero did not die"
reset = next(r for r in rows if r["frame"] > load and r["scene"] == "nivel_1" and v(r, "gameMANAGEMENT.muertes") == 0
             and any(v(p, "gameMANAGEMENT.muertes") == 1 for p in rows[:rows.index(r)]))
menu = next(r for r in rows if r["frame"] > load and r["scene"] == "menu")
assert abs(menu["t"] - reset["t"] - 1.0) < 0.03, (reset["t"], menu["t"])
after = [r for r in rows if r["frame"] >= menu["frame"]]
assert all(r["scene"] == "menu" and v(r, "scene.index") == 1 for r in after)
assert all(v(r, "menuManager.dondeEstoy") == 2 for r in after), [v(r, "menuManager.dondeEstoy") for r in after][:5]
end = after[-1]
assert v(end, "name:Pagina2.active") and not v(end, "name:Pagina0.active"), "world 1's list, not the title"
assert v(end, "gameMANAGEMENT.muertes") == 0
PY
fi

[ "$failures" -eq 0 ] && echo "the in-game menu on the road: all checks passed"
[ "$failures" -eq 0 ]
