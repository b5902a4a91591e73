#!/usr/bin/env bash
# The options page in the real executable, each case in its own data folder: a resolution and
# full screen applied survive a restart (read back from the save file); the same changes left
# by Back are undone and never reach the save; a remapped key works after a restart (read back
# from the settings file) and the key it replaced no longer does; a damaged settings file is
# set aside and the defaults are used; a level pauses when the window loses the focus.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }
tap() { printf '{"t": %s, "key": "%s", "down": true}\n{"t": %s, "key": "%s", "down": false}\n' "$2" "$1" "$2" "$1"; }
touch_at() {  # t x y: a quick tap at 0..1 of the screen
  printf '{"t": %s, "touch": 0, "x": %s, "y": %s, "down": true}\n{"t": %s, "touch": 0, "x": %s, "y": %s, "down": false}\n' "$1" "$2" "$3" "$1" "$2" "$3"
}
run() {  # name data seconds watch [more options]
  local name="$1" data="$2" seconds="$3" watch="$4"; shift 4
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/$data" --seconds "$seconds" \
    --input "$work/$name.jsonl" --trace "$work/$name.trace" --watch "$watch" "$@" \
    >"$work/out" 2>"$work/err" || fail "the $name run"
}
# The title page's Options: the first key takes the keys (the menu starts again on Play), then
# Down twice and Return.
open_options() { tap Down 0.5; tap Down 0.8; tap Down 1.1; tap Return 1.4; }
# The page's widgets at the game's 1280 x 720 (canvas position (x, y) is pixel (640 + x, 360 - y)).
res_next() { touch_at "$1" 0.484375 0.488889; }    # ResolucionMas at (-20, 8)
fullscreen() { touch_at "$1" 0.382813 0.577778; }  # PantallaCompleta at (-150, -56)
apply() { touch_at "$1" 0.5 0.872222; }            # Aplicar at (0, -268)
fly_key() { touch_at "$1" 0.789063 0.4; }          # Tecla1 at (370, 72)
watch=menuManager.dondeEstoy,optionsLogic.width,optionsLogic.fullscreen,gameMANAGEMENT.width,gameMANAGEMENT.height,gameMANAGEMENT.fullscreen,screen.width,screen.height,screen.fullscreen

check() {  # trace, then python assertions on rows and at(t)
  python3 - "$1" "$2" <<'PY'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
def at(t):
    return next(r for r in rows if r["t"] >= t - 1e-9)["v"]
exec(sys.argv[2])
PY
}

# Apply, then a restart with the same data folder.
{ open_options; res_next 2.0; fullscreen 2.3; apply 2.6; } >"$work/apply.jsonl"
run apply applied 3.0 "$watch"
check "$work/apply.trace" '
v = at(1.9); assert v["menuManager.dondeEstoy"] == 7 and v["optionsLogic.width"] == 1280, v
v = at(2.5); assert v["optionsLogic.width"] == 854 and v["optionsLogic.fullscreen"], v
assert v["gameMANAGEMENT.width"] == 1280 and v["screen.width"] == 1280 and not v["screen.fullscreen"], v
v = at(2.9); assert v["gameMANAGEMENT.width"] == 854 and v["gameMANAGEMENT.height"] == 480, v
assert v["gameMANAGEMENT.fullscreen"] and v["screen.fullscreen"], v
assert v["screen.width"] == 854 and v["screen.height"] == 480, v
' || fail "Apply takes the resolution and full screen at once"
: >"$work/restart.jsonl"
run restart applied 1.0 "$watch"
check "$work/restart.trace" '
v = rows[-1]["v"]
assert v["gameMANAGEMENT.width"] == 854 and v["gameMANAGEMENT.fullscreen"], v
assert v["optionsLogic.width"] == 854 and v["optionsLogic.fullscreen"], v
assert v["screen.width"] == 854 and v["screen.height"] == 480 and v["screen.fullscreen"], v
' || fail "what was applied comes back at the next start"

# The same changes, then Back: nothing kept, now or at the next start.
{ open_options; res_next 2.0; fullscreen 2.3; tap Escape 2.6; } >"$work/back.jsonl"
run back unapplied 3.0 "$watch"
check "$work/back.trace" '
v = at(2.5); assert v["optionsLogic.width"] == 854 and v["optionsLogic.fullscreen"], v
v = at(2.9); assert v["menuManager.dondeEstoy"] == 0, v
assert v["optionsLogic.width"] == 1280 and not v["optionsLogic.fullscreen"], v
assert v["gameMANAGEMENT.width"] == 1280 and not v["gameMANAGEMENT.fullscreen"], v
assert all(r["v"]["screen.width"] == 1280 and not r["v"]["screen.fullscreen"] for r in rows), "the screen changed"
' || fail "Back undoes the resolution and full screen"
: >"$work/back_restart.jsonl"
run back_restart unapplied 1.0 "$watch"
check "$work/back_restart.trace" '
v = rows[-1]["v"]
assert v["gameMANAGEMENT.width"] == 1280 and not v["gameMANAGEMENT.fullscreen"], v
assert v["screen.width"] == 1280 and not v["screen.fullscreen"], v
' || fail "what Back undid stays undone at the next start"

# Remap Fly to O on the options page; after a restart O flies and Space does not.
{ open_options; fly_key 2.0; tap O 2.4; } >"$work/remap.jsonl"
run remap remapped 3.0 "playerSettingsPanel.listening"
check "$work/remap.trace" '
assert at(2.2)["playerSettingsPanel.listening"] == 0, at(2.2)
assert at(2.6)["playerSettingsPanel.listening"] == -1, at(2.6)
' || fail "the Fly key's button waits for the new key"
python3 - "$work/remapped/settings.json" <<'PY' || fail "the new key is in the settings file"
import json, sys
s = json.load(open(sys.argv[1]))
assert s["controls"]["Vuela"]["key"] == "O", s
PY
echo '{"entities": [{"name": "Probe", "components": [{"type": "InputLogger", "actions": ["Vuela"]}]}]}' >"$work/probe.json"
probe() {  # name data key: whether Vuela fires with that key
  tap "$3" 0.5 >"$work/$1.jsonl"
  run "$1" "$2" 1.0 scene.name --scene "$work/probe.json"
  grep -q "input: Vuela performed" "$work/out" "$work/err"
}
probe fly_o remapped O || fail "after a restart the remapped key flies"
probe fly_space remapped Space && fail "after a restart the replaced key still flies"

# A damaged settings file: set aside as it was, the defaults used, the run goes on.
mkdir -p "$work/damaged"
printf '{"controls": {"Vuela": ' >"$work/damaged/settings.json"
cp "$work/damaged/settings.json" "$work/damaged_copy"
probe fly_damaged damaged Space || fail "with a damaged settings file the default key flies"
grep -q "Settings file .* is damaged" "$work/err" || fail "the damaged settings file is logged"
cmp -s "$work/damaged/settings.json.damaged" "$work/damaged_copy" \
  || fail "the damaged settings file is set aside unchanged"
[ -e "$work/damaged/settings.json" ] && fail "the damaged settings file is still in place"

# Losing the focus pauses nivel_1.
printf '{"t": 2.0, "window": "focusLost"}\n' >"$work/focus.jsonl"
run focus focus 2.5 gameMenuManagement.pausado,time.timeScale --scene nivel_1
check "$work/focus.trace" '
assert not at(1.9)["gameMenuManagement.pausado"] and at(1.9)["time.timeScale"] == 1, at(1.9)
assert at(2.1)["gameMenuManagement.pausado"] and at(2.1)["time.timeScale"] == 0, at(2.1)
' || fail "losing the focus pauses the level"

[ "$failures" -eq 0 ] && echo "options: all checks passed"
[ "$failures" -eq 0 ]
