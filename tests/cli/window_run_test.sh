#!/usr/bin/env bash
# The game in a real window under a virtual X server (xvfb-run), driven by real X events from
# xdotool, with its trace read while it runs (a window runs on the real clock, so the script
# waits for each state in the trace instead of sleeping fixed times):
# - keys: a first key takes the keys, Return on Play shows the intro of a new game, Escape skips
#   it to world 1's list, Return on its first level loads nivel_1;
# - mouse: a click on Play (the intro, skipped with Escape), then on level 1's button, loads
#   nivel_1.
# The window is the game's default 1280 x 720 and the menu's canvas has the same reference
# size, so a canvas position (x, y) from the centre, y up, is the pixel (640 + x, 360 - y):
# Play sits at (0, 60) on the title page -> (640, 300); level 1's button fills the slot
# Hueco_1 at (-330, 90) on world 1's list -> (310, 270).
# Without a virtual X server or xdotool the test fails and says so.
set -u
quimby="$1"; content="$2"
if [ -z "${QUIMBY_IN_XVFB:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "FAILED: no $tool: the window test needs xvfb and xdotool (bash scripts/setup.sh installs them)"; exit 1; }
  done
  QUIMBY_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
unset SDL_VIDEODRIVER  # a real X window, whatever the test environment says
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
game=""
cleanup() { [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -5 "$work/err"; [ -f "$work/data/quimby.log" ] && tail -5 "$work/data/quimby.log"; }

# start: the game in a window with a fresh data folder, tracing the menu's page and the scene.
start() {
  rm -rf "$work/data" "$work/trace.jsonl"; mkdir -p "$work/data"
  "$quimby" --content "$content" --data-dir "$work/data" --trace "$work/trace.jsonl" \
    --watch scene.name,menuManager.dondeEstoy,menuManager.mandoConectado >"$work/out" 2>"$work/err" &
  game=$!
}
stop() { [ -n "$game" ] && kill "$game" 2>/dev/null; wait "$game" 2>/dev/null; game=""; }

# until WHAT EXPR: wait (60 s at most) for the trace's latest lines to have values v that make
# EXPR true (every state waited for lasts until the next input).
until_trace() {
  local what="$1" expr="$2" deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if [ -f "$work/trace.jsonl" ] && tail -n 3 "$work/trace.jsonl" | python3 -c '
import json, sys
for line in sys.stdin:
    try:
        r = json.loads(line)
    except ValueError:
        continue  # the line being written
    v = dict(r["v"], scene=r["scene"])
    if eval(sys.argv[1], {}, {"v": v}):
        sys.exit(0)
sys.exit(1)' "$expr"
    then return 0; fi
    kill -0 "$game" 2>/dev/null || { fail "the game ended before $what (did the window open?)"; return 1; }
    sleep 0.1
  done
  fail "no $what within 60 s"; return 1
}

window() {  # the game's window, focused
  local wid
  wid=$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -1)
  [ -n "$wid" ] || wid=$(xdotool search --sync --onlyvisible --name quimby | head -1)
  xdotool windowfocus --sync "$wid" 2>/dev/null
  echo "$wid"
}

# Keys.
start
if until_trace "the title page" 'v["scene"] == "menu" and v["menuManager.dondeEstoy"] == 0'; then
  window >/dev/null
  xdotool key Down
  until_trace "the keys taken" 'v["menuManager.mandoConectado"]' \
    && xdotool key Return \
    && until_trace "the intro (Return on Play)" 'v["scene"] == "animacionIntro"' \
    && xdotool key Escape \
    && until_trace "world 1's list (Escape on the intro)" 'v["scene"] == "menu" and v["menuManager.dondeEstoy"] == 2' \
    && xdotool key Return \
    && until_trace "nivel_1 (Return on level 1)" 'v["scene"] == "nivel_1"' \
    && echo "keys: title -> intro -> world 1 -> nivel_1"
fi
stop

# Mouse.
start
if until_trace "the title page" 'v["scene"] == "menu" and v["menuManager.dondeEstoy"] == 0'; then
  wid=$(window)
  xdotool mousemove --window "$wid" 640 300 && sleep 0.2 && xdotool click 1
  until_trace "the intro (a click on Play)" 'v["scene"] == "animacionIntro"' \
    && window >/dev/null && xdotool key Escape \
    && until_trace "world 1's list (Escape on the intro)" 'v["scene"] == "menu" and v["menuManager.dondeEstoy"] == 2' \
    && sleep 0.5 && xdotool mousemove --window "$wid" 310 270 && sleep 0.2 && xdotool click 1 \
    && until_trace "nivel_1 (a click on level 1)" 'v["scene"] == "nivel_1"' \
    && echo "mouse: title -> intro -> world 1 -> nivel_1"
fi
stop

[ "$failures" -eq 0 ] && echo "the window: all checks passed"
[ "$failures" -eq 0 ]
