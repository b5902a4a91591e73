#!/usr/bin/env bash
# Plays the first level headless the way a player starts it and checks what the trace shows:
# the beat makes the hero jump at 1.5 s, 3.0 s and 4.5 s with no input, the level's build index
# gives it a forest tune, a hero sent into a "Death" area dies once and the level comes back 1 s
# later with one more death counted, the scripted playthrough reaches the goal without dying,
# and no animator is asked for a state it does not have.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene nivel_1 --seconds 5.2 \
  --trace "$work/beat.jsonl" --watch scene.name,PlayerMovement.isJumping,Rigidbody2D.velocity.y \
  >"$work/out" 2>"$work/err" || fail "the first level runs headless"
python3 - "$work/beat.jsonl" <<'PY' || fail "the beat jumps at 1.5, 3.0 and 4.5 s"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
level = [r for r in rows if r["scene"] == "nivel_1" and r["v"]["Rigidbody2D.velocity.y"] is not None]
assert level, "no frame of nivel_1 with the hero"
t0 = level[0]["t"]
onsets, before = [], 0.0
for r in level:
    vy = r["v"]["Rigidbody2D.velocity.y"]
    if vy > 8 and before <= 8:
        onsets.append(round(r["t"] - t0, 2))
    before = vy
assert len(onsets) == 3, onsets
for got, want in zip(onsets, [1.5, 3.0, 4.5]):
    assert abs(got - want) <= 0.1, onsets
assert any(r["v"]["PlayerMovement.isJumping"] for r in level)
PY

# The first level sits where the full game's first world-1 level will be, build index 4, so
# the music table gives it the first forest tune (index n plays entry n - 1).
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_music" --scene nivel_1 --frames 2 \
  --trace "$work/music.jsonl" --watch scene.index,gameMANAGEMENT.audioChoose \
  >"$work/out" 2>"$work/err" || fail "the first level runs for its music"
python3 - "$work/music.jsonl" <<'PY' || fail "nivel_1 is build index 4 and its tune a forest one"
import json, sys
row = [json.loads(l) for l in open(sys.argv[1])][-1]
index, table = row["v"]["scene.index"], row["v"]["gameMANAGEMENT.audioChoose"]
assert index == 4, index
assert table[index - 1] == "music/03_forest_1.music", table[index - 1]
PY

# The hero's test ground: spikes tagged "Death" lie ahead of him; steer into them and let go.
printf '{"t": 0.0, "key": "Right", "down": true}\n{"t": 1.3, "key": "Right", "down": false}\n' >"$work/walk.jsonl"
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data2" --scene scenes/hero_test.json \
  --seconds 3.5 --input "$work/walk.jsonl" \
  --trace "$work/death.jsonl" --watch gameMANAGEMENT.muertes,PlayerMovement.EstaVivo \
  >"$work/out" 2>"$work/err" || fail "the death fixture runs headless"
python3 - "$work/death.jsonl" <<'PY' || fail "one death, reload 1 s later, muertes one up"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
deaths = [r for r, p in zip(rows[1:], rows) if p["v"]["PlayerMovement.EstaVivo"] is True and r["v"]["PlayerMovement.EstaVivo"] is False]
assert len(deaths) == 1, [r["t"] for r in deaths]
died = deaths[0]["t"]
back = [r for r in rows if r["t"] > died and r["v"]["PlayerMovement.EstaVivo"] is True]
assert back, "the level never came back"
assert abs(back[0]["t"] - died - 1.0) <= 0.1, (died, back[0]["t"])
counts = {r["v"]["gameMANAGEMENT.muertes"] for r in rows}
assert rows[0]["v"]["gameMANAGEMENT.muertes"] == 0 and rows[-1]["v"]["gameMANAGEMENT.muertes"] == 1, counts
PY

# The whole level played the way the script in playthrough.jsonl steers: hold right, fly over
# the wide gap after the high ledge. It must reach the goal with no death on the way.
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data3" --scene nivel_1 --seconds 15 \
  --input "$(dirname "$0")/playthrough.jsonl" \
  --trace "$work/play.jsonl" --watch gameMANAGEMENT.muertes,Watermelon.cogido \
  >"$work/out" 2>"$work/err" || fail "the playthrough runs headless"
grep -q '"Watermelon.cogido":true' "$work/play.jsonl" || fail "the playthrough reaches the watermelon"
# Every animator of the level has the states the game asks for (the dash-ready indicator too).
grep -h "cannot play" "$work/out" "$work/err" && fail "the playthrough plays only states that exist"
python3 - "$work/play.jsonl" 0 <<'PY' || fail "the playthrough dies at most the allowed number of times"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
deaths = max(r["v"]["gameMANAGEMENT.muertes"] or 0 for r in rows)
assert deaths <= int(sys.argv[2]), deaths
PY

# Flight from 1.9 s to 2.6 s, once by a finger on the on-screen fly button (bottom right) and
# once by a gamepad steering right with its stick: the hero flies until the button is let go.
printf '{"t": 1.9, "touch": 0, "x": 0.914, "y": 0.847, "down": true}\n{"t": 2.6, "touch": 0, "x": 0.914, "y": 0.847, "down": false}\n' >"$work/fly_touch.jsonl"
printf '{"t": 0.5, "pad": "leftx", "value": 1.0}\n{"t": 1.9, "pad": "a", "down": true}\n{"t": 2.6, "pad": "a", "down": false}\n' >"$work/fly_pad.jsonl"
for device in touch pad; do
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data_$device" --scene nivel_1 --seconds 3 \
    --input "$work/fly_$device.jsonl" --trace "$work/fly_$device.trace" \
    --watch PlayerMovement.isFlying >"$work/out" 2>"$work/err" || fail "the $device flight run"
  grep -h "cannot play" "$work/out" "$work/err" && fail "the $device flight plays only states that exist"
  python3 - "$work/fly_$device.trace" <<'PY' || fail "$device flies the hero"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
flying = [r["t"] for r in rows if r["v"]["PlayerMovement.isFlying"]]
assert flying, "never flew"
assert 1.9 <= flying[0] <= 2.0 and flying[-1] <= 2.7, (flying[0], flying[-1])
PY
done

[ "$failures" -eq 0 ] && echo "level: all checks passed"
[ "$failures" -eq 0 ]
