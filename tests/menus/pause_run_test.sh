#!/usr/bin/env bash
# The in-game menu in the real executable over the shipped flow test ground: Escape too early
# does nothing, Escape pauses (time scale 0, the music down) and Escape again resumes; the
# on-screen pause button pauses and its resume button in its place resumes; after a death,
# Restart reloads the level 1.5 s later keeping the death count (and the clock stays stopped,
# as the ground has no level goal), and Main menu, confirmed, loads build index 1 a second
# later with the count back at 0. No animator may complain about a name or a path.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$3" "$1"; }
touch_at() { printf '{"t": %s, "touch": 0, "x": 0.953, "y": 0.194, "down": true}\n{"t": %s, "touch": 0, "x": 0.953, "y": 0.194, "down": false}\n' "$1" "$2"; }
run() {  # name seconds watch
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$1" --scene scenes/flow_test.json \
    --seconds "$2" --input "$work/$1.jsonl" --trace "$work/$1.trace" --watch "$3" \
    >"$work/out" 2>"$work/err" || fail "the $1 run"
  grep -h "^Animator .*\(no parameter\|no such state\|cannot animate\|no component\)" "$work/out" "$work/err" \
    && fail "the $1 run: an animator asks for what its set or its entity does not have"
  grep -h "cambiarBotonPredefinido: no active entity" "$work/out" "$work/err" && fail "the $1 run: a page's default button"
}

# Escape at 0.5 s (too early), at 1.0 s (pauses) and at 2.0 s (resumes).
{ tap Escape 0.5 0.55; tap Escape 1.0 1.1; tap Escape 2.0 2.1; } >"$work/escape.jsonl"
run escape 3 time.timeScale,gameMenuManagement.pausado,gameMANAGEMENT.music,scene.name
python3 - "$work/escape.trace" <<'PY' || fail "Escape pauses and resumes"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
def at(t):
    return next(r["v"] for r in rows if r["t"] >= t - 1e-9)
for t in (0.5, 0.6, 0.95):
    assert not at(t)["gameMenuManagement.pausado"] and at(t)["time.timeScale"] == 1, (t, at(t))
for t in (1.0, 1.5, 1.97):
    v = at(t)
    assert v["gameMenuManagement.pausado"] and v["time.timeScale"] == 0, (t, v)
    assert abs(v["gameMANAGEMENT.music"] - 0.1) < 1e-6, (t, v)
for t in (2.0, 2.5, 3.0):
    v = at(t)
    assert not v["gameMenuManagement.pausado"] and v["time.timeScale"] == 1, (t, v)
    assert v["gameMANAGEMENT.music"] == 1, (t, v)
assert all(r["scene"] == "flow_test" for r in rows)
PY

# The on-screen pause button at the top right, then the resume button that takes its place;
# paused again, a tap on the menu's Resume button (the middle of the screen, 55 units up).
{ touch_at 1.0 1.0; touch_at 1.6 1.6; touch_at 2.5 2.5
  printf '{"t": 3.0, "touch": 0, "x": 0.5, "y": 0.4236, "down": true}\n{"t": 3.0, "touch": 0, "x": 0.5, "y": 0.4236, "down": false}\n'; } >"$work/touch.jsonl"
run touch 3.5 time.timeScale,gameMenuManagement.pausado
python3 - "$work/touch.trace" <<'PY' || fail "the on-screen button pauses and resumes, and so does a tap on Resume"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
paused = [r["t"] for r in rows if r["v"]["gameMenuManagement.pausado"]]
first = [t for t in paused if t < 2]
second = [t for t in paused if t >= 2]
assert first and second, "paused only once"
assert 0.99 <= first[0] <= 1.04 and 1.58 <= first[-1] <= 1.64, (first[0], first[-1])
assert 2.49 <= second[0] <= 2.54 and 2.98 <= second[-1] <= 3.04, (second[0], second[-1])
assert rows[-1]["v"]["time.timeScale"] == 1
PY

# Run right into the spikes, let go; after the reload pause, and Restart (one step down).
die() { printf '{"t": 0.0, "key": "Right", "down": true}\n{"t": 0.7, "key": "Right", "down": false}\n'; }
{ die; tap Escape 3.0 3.05; tap Down 3.3 3.35; tap Return 3.5 3.55; } >"$work/restart.jsonl"
run restart 6 time.timeScale,gameMANAGEMENT.muertes,gameMenuManagement.recargaMenu,gameMenuManagement.pausado
python3 - "$work/restart.trace" <<'PY' || fail "Restart reloads the level after 1.5 s of real time and keeps the deaths"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r: r["v"]
assert any(v(r)["gameMANAGEMENT.muertes"] == 1 for r in rows if r["t"] < 2), "the hero did not die"
assert any(v(r)["gameMenuManagement.pausado"] for r in rows if 3.0 <= r["t"] < 3.5), "no pause"
left = next(r["t"] for r in rows if v(r)["gameMenuManagement.recargaMenu"] == -3)
reloaded = next(r["t"] for r in rows if r["t"] > left and v(r)["gameMenuManagement.recargaMenu"] != -3)
assert 3.49 <= left <= 3.52, left
assert abs(reloaded - left - 1.5) < 0.02, (left, reloaded)
after = [r for r in rows if r["t"] >= reloaded]
assert all(v(r)["gameMANAGEMENT.muertes"] == 1 for r in after)
assert all(v(r)["time.timeScale"] == 0 for r in after), "the ground has no goal to start the clock"
PY

# The same death, then Main menu (two steps down), the confirmation (Stay is selected, Leave
# is to its left).
{ die; tap Escape 3.0 3.05; tap Down 3.3 3.35; tap Down 3.5 3.55; tap Return 3.7 3.75; tap Left 3.9 3.95; tap Return 4.1 4.15; } >"$work/leave.jsonl"
run leave 5.5 scene.index,gameMANAGEMENT.muertes,gameMANAGEMENT.menuLoader,gameMANAGEMENT.dondeAndo
python3 - "$work/leave.trace" <<'PY' || fail "Main menu loads build index 1 after 1 s and the deaths start again"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r: r["v"]
assert any(v(r)["gameMANAGEMENT.muertes"] == 1 for r in rows if r["t"] < 2), "the hero did not die"
reset = next(r["t"] for r in rows if r["t"] > 2 and v(r)["gameMANAGEMENT.muertes"] == 0)
menu = next(r["t"] for r in rows if v(r)["scene.index"] == 1)
assert 4.09 <= reset <= 4.12, reset
assert abs(menu - reset - 1.0) < 0.02, (reset, menu)
assert v(rows[-1])["gameMANAGEMENT.menuLoader"] == 1
PY

[ "$failures" -eq 0 ] && echo "in-game menu: all checks passed"
[ "$failures" -eq 0 ]
