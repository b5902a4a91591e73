#!/usr/bin/env bash
# The in-game menu of nivel_1 in the real executable: the hero falls into the first gap and
# the level comes back with one death counted; then Escape pauses, and either Restart reloads
# the level 1.5 s of real time later with the count kept and the clock going again (the
# level's goal starts it), or Main menu, confirmed with Leave, loads build index 1 a second
# later with the count back at 0. The result screen's Play again reloads the level too.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }
run() {  # name seconds
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$1" --scene nivel_1 \
    --seconds "$2" --input "$work/$1.jsonl" --trace "$work/$1.trace" \
    --watch scene.name,scene.index,time.timeScale,gameMANAGEMENT.muertes,gameMANAGEMENT.menuLoader,gameMANAGEMENT.dondeAndo,gameMenuManagement.pausado,gameMenuManagement.recargaMenu,PlayerMovement.EstaVivo,tag:Player.position.x \
    >"$work/out" 2>"$work/err" || fail "the $1 run"
  grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" \
    "$work/out" "$work/err" && fail "the $1 run: every animator has what the level asks of it"
  grep -h "cambiarBotonPredefinido: no active entity" "$work/out" "$work/err" && fail "the $1 run: a page's default button"
}
# Standing through the first beat, then right into the gap after the first step: the fall
# kills at 5.4 s and the level is back at 6.4 s.
die() { printf '{"t": 2.3, "key": "Right", "down": true}\n{"t": 5.5, "key": "Right", "down": false}\n'; }

# Pause at 7.5 s, one step down to Restart.
{ die; tap Escape 7.5 7.55; tap Down 7.8 7.85; tap Return 8.0 8.05; } >"$work/restart.jsonl"
run restart 11
python3 - "$work/restart.trace" <<'PY' || fail "Restart reloads nivel_1 after 1.5 s of real time, keeps the deaths and starts the clock"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
assert all(r["scene"] == "nivel_1" for r in rows)
died = next(r["t"] for r in rows if v(r, "PlayerMovement.EstaVivo") is False)
assert 5.0 < died < 6.0 and v(rows[-1], "gameMANAGEMENT.muertes") == 1, died
paused = [r for r in rows if v(r, "gameMenuManagement.pausado")]
assert paused and abs(paused[0]["t"] - 7.5) < 0.03, paused[:1]
assert all(v(r, "time.timeScale") == 0 for r in paused)
left = next(r["t"] for r in rows if v(r, "gameMenuManagement.recargaMenu") == -3)
back = next(r for r in rows if r["t"] > left and v(r, "gameMenuManagement.recargaMenu") != -3)
assert abs(left - 8.0) < 0.03, left
assert abs(back["t"] - left - 1.5) < 0.03, (left, back["t"])
assert all(v(r, "time.timeScale") == 0 for r in rows if left <= r["t"] < back["t"])
after = [r for r in rows if r["t"] >= back["t"]]
assert all(v(r, "gameMANAGEMENT.muertes") == 1 for r in after), "a restart keeps the deaths"
assert all(v(r, "time.timeScale") == 1 for r in after), "the goal starts the clock again"
assert not any(v(r, "gameMenuManagement.pausado") for r in after)
assert abs(v(back, "tag:Player.position.x") - 5) < 0.1, "the hero is back at the start"
PY

# Pause at 7.5 s, two steps down to Main menu, then Leave (left of Stay, which is selected).
{ die; tap Escape 7.5 7.55; tap Down 7.8 7.85; tap Down 8.0 8.05; tap Return 8.2 8.25
  tap Left 8.4 8.45; tap Return 8.6 8.65; } >"$work/leave.jsonl"
run leave 10
python3 - "$work/leave.trace" <<'PY' || fail "Leave loads build index 1 after 1 s and the deaths start again"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
assert any(v(r, "gameMANAGEMENT.muertes") == 1 for r in rows if 6 < r["t"] < 8.5), "the hero did not die"
assert any(v(r, "gameMenuManagement.pausado") for r in rows if 7.5 <= r["t"] < 8.6), "no pause"
reset = next(r["t"] for r in rows if r["t"] > 6.5 and v(r, "gameMANAGEMENT.muertes") == 0)
menu = next(r for r in rows if v(r, "scene.index") == 1)
assert abs(reset - 8.6) < 0.03, reset
assert abs(menu["t"] - reset - 1.0) < 0.03, (reset, menu["t"])
assert all(r["scene"] == "nivel_1" for r in rows if r["t"] < menu["t"])
end = rows[-1]
assert v(end, "gameMANAGEMENT.muertes") == 0
assert (v(end, "gameMANAGEMENT.menuLoader"), v(end, "gameMANAGEMENT.dondeAndo")) == (1, 2), end["v"]
PY

# The whole level, then the result screen's Play again (left of Main menu, which is selected):
# the level comes back 1.5 s of real time later and its goal starts the clock again.
{ cat "$(dirname "$0")/../level/playthrough.jsonl"; tap Left 16.0 16.05; tap Return 16.3 16.35; } >"$work/again.jsonl"
run again 19
python3 - "$work/again.trace" <<'PY' || fail "Play again reloads nivel_1 after 1.5 s and the clock runs again"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
assert all(r["scene"] == "nivel_1" for r in rows)
stopped = [r for r in rows if 13.5 < r["t"] < 17.8]
assert stopped and all(v(r, "time.timeScale") == 0 for r in stopped), "the result screen holds the clock"
back = next(r for r in rows if r["t"] > 16.3 and abs(v(r, "tag:Player.position.x") - 5) < 0.1)
assert abs(back["t"] - 16.3 - 1.5) < 0.03, back["t"]
after = [r for r in rows if r["t"] >= back["t"]]
assert all(v(r, "time.timeScale") == 1 for r in after)
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in after)
PY

[ "$failures" -eq 0 ] && echo "nivel_1's in-game menu: all checks passed"
[ "$failures" -eq 0 ]
