#!/usr/bin/env bash
# The dream world's levels played headless through the real executable.
#   play:       the recorded playthrough (tests/level/<scene>_play.jsonl) finishes the level
#               with its medal and no death, and the level's own mechanic is met on the way;
#               the goal writes the level's watermelon and medal slots and points the menu at
#               world 3.
#   caught:     (3-5) a hero who wakes the earthquake and then stands still is caught by the
#               darkness it brings, which was not there before.
# (Holding Right is checked for them by hold_right_test.sh, with every level of the table.)
# Usage: dream_level_run_test.sh QUIMBY CONTENT SCENE LEVEL_NUMBER play|caught
set -u
quimby="$1"; content="$2"; scene="$3"; level="$4"; mode="$5"
source "$(dirname "$0")/world_level_lib.sh"
watch=$watch,timerClock.records
watch=$watch,PlayerMovement.isGrounded,PlayerMovement.isFlying,jumpClock.saltoBloqueado
# The levels without changing blocks, an earthquake or a darkness read null here.
watch=$watch,bloquesCambiantes.verde,animDream5.activado,name:darkness.active

if [ "$mode" = play ]; then
  play_level 75
  python3 - "$work/play.jsonl" "$scene" "$level" "$here_dir" <<'PY' || fail "$scene is finished with its medal, no death, its mechanic met"
import sys
sys.path.insert(0, sys.argv[4])
from world_level_checks import finished, v
scene, level = sys.argv[2], int(sys.argv[3])
# A recorded run of a world-3 level is longer than the first worlds' ones, and the five time
# limits fit it: it makes the best of them, but not by much.
run = finished(sys.argv[1], scene, level, page=4, seconds=(30, 70))
here, medal, goal, before, after = run.here, run.medal, run.goal, run.before, run.after
limits = v(goal, "timerClock.records")
assert len(limits) == 5 and limits == sorted(limits, reverse=True), limits
assert goal["t"] < limits[4] < goal["t"] + 6, (goal["t"], limits)
# Changing blocks: the hero stood on a stone of each colour, high over the floor of a pit (the
# stones are the only ground there), so he met both colours as they came on the beat.
def over_pit(r, lo, hi):
    return lo < v(r, "tag:Player.position.x") < hi and v(r, "PlayerMovement.isGrounded")
if scene == "nivel_11":
    # The medal floats over the high purple stone, off the rising path.
    assert v(medal, "tag:Player.position.y") > 10.5, v(medal, "tag:Player.position.y")
    on_first_pit = [r for r in before if over_pit(r, 45, 64)]
    assert any(v(r, "bloquesCambiantes.verde") for r in on_first_pit), "never on a green stone over the first pit"
    assert any(not v(r, "bloquesCambiantes.verde") for r in on_first_pit), "never on a purple stone over the first pit"
    on_second_pit = [r for r in before if over_pit(r, 71, 94)]
    heights = {round(v(r, "tag:Player.position.y")) for r in on_second_pit}
    assert {8, 9, 10, 11} <= heights, "the rising stones of the second pit: " + str(sorted(heights))
if scene == "nivel_12":
    # Drifting clouds: he stood on each one where only the cloud holds him (over a pit, or up
    # the lift's way beside the wall), and was carried along by it.
    def stood(lo, hi, ylo, yhi):
        return [r for r in before if over_pit(r, lo, hi) and ylo < v(r, "tag:Player.position.y") < yhi]
    ride = stood(43, 59, 6.3, 6.7)
    assert ride, "never on the cloud over the first pit"
    assert max(v(r, "tag:Player.position.x") for r in ride) - min(v(r, "tag:Player.position.x") for r in ride) > 6, "not carried across the first pit"
    assert stood(69, 72, 7.5, 11.5), "never carried up by the lift"
    assert stood(85, 98, 12.3, 12.7), "never on the cloud over the last pit"
    # The medal sits on a cloud over the lift's top, off the way along the wall.
    assert v(medal, "tag:Player.position.y") > 14, v(medal, "tag:Player.position.y")
    on_stones = [r for r in before if over_pit(r, 99, 106)]
    assert any(v(r, "bloquesCambiantes.verde") for r in on_stones), "never on the green stone"
    assert any(not v(r, "bloquesCambiantes.verde") for r in on_stones), "never on the purple stone"
if scene == "nivel_13":
    # Pillows: over each pit with pillars he rose higher than a beat jump takes him (9.6 over
    # the floor at 6), so a pillow bounced him.
    for lo, hi in ((42, 55), (58, 80)):
        top = max(v(r, "tag:Player.position.y") for r in before if lo < v(r, "tag:Player.position.x") < hi)
        assert top > 11, "no bounce over the pit between %d and %d: %.2f" % (lo, hi, top)
    # The rising wind lifted him flying, and the gusts pushed him flying faster than he runs.
    lift = [r for r in before if 90.5 < v(r, "tag:Player.position.x") < 94 and v(r, "PlayerMovement.isFlying")]
    assert lift and max(v(r, "tag:Player.position.y") for r in lift) - min(v(r, "tag:Player.position.y") for r in lift) > 2, "never lifted by the wind"
    pushed = [(a, b) for a, b in zip(before, before[1:]) if v(a, "PlayerMovement.isFlying") and v(b, "PlayerMovement.isFlying")
              and 107 < v(a, "tag:Player.position.x") < 141
              and v(b, "tag:Player.position.x") - v(a, "tag:Player.position.x") > 12 * (b["t"] - a["t"])]
    assert {v(a, "tag:Player.position.x") < 123 for a, b in pushed} == {True, False}, "never pushed by both gusts"
    # The medal floats high in the rising wind, above the wall's top.
    assert v(medal, "tag:Player.position.y") > 16, v(medal, "tag:Player.position.y")
if scene == "nivel_14":
    # Shields: under each thorny roof a beat came and was swallowed (the shield went while he
    # walked on), two of them under the long last one.
    for lo, hi, beats in ((42, 54, 1), (66, 77, 1), (84, 95, 1), (120, 142, 2)):
        eaten = [a for a, b in zip(before, before[1:]) if lo < v(a, "tag:Player.position.x") < hi
                 and v(a, "jumpClock.saltoBloqueado") and not v(b, "jumpClock.saltoBloqueado")]
        assert len(eaten) == beats, "beats swallowed under the thorns from %d to %d: %d" % (lo, hi, len(eaten))
        assert all(v(r, "PlayerMovement.isGrounded") for r in before if lo + 0.5 < v(r, "tag:Player.position.x") < hi - 0.5), "a jump under the thorns"
    # Potions: a jump on top of a beat took him higher than the beat alone does (9.6 over the
    # floor at 6): to the medal's cloud, and over the pit before the last tunnel.
    assert v(medal, "tag:Player.position.y") > 11, v(medal, "tag:Player.position.y")
    over_pit = max(v(r, "tag:Player.position.y") for r in before if 99 < v(r, "tag:Player.position.x") < 109)
    assert over_pit > 11, "no potion jump over the pit: %.2f" % over_pit
if scene == "nivel_15":
    # The earthquake woke as he passed the dream bird, and its darkness came after him while he
    # crossed the stones, the pillows and the thorns.
    woke = next((r for r in before if v(r, "animDream5.activado")), None)
    assert woke is not None and v(woke, "tag:Player.position.x") < 20, "the earthquake never woke at the start"
    dark = next((r for r in before if v(r, "name:darkness.active")), None)
    assert dark is not None and 13 < dark["t"] - woke["t"] < 15, "the darkness did not come 14 s after the earthquake"
    assert v(dark, "tag:Player.position.x") < 105, "the darkness came only after the chase"
    on_stones = [r for r in before if over_pit(r, 25, 44)]
    assert {bool(v(r, "bloquesCambiantes.verde")) for r in on_stones} == {True, False}, "not on stones of both colours"
    assert max(v(r, "tag:Player.position.y") for r in before if 52 < v(r, "tag:Player.position.x") < 73) > 11, "no pillow bounce"
    assert all(v(r, "PlayerMovement.isGrounded") for r in before if 86.5 < v(r, "tag:Player.position.x") < 97.5), "a jump under the thorns"
    assert v(medal, "tag:Player.position.y") > 10.5, v(medal, "tag:Player.position.y")
PY
elif [ "$mode" = caught ]; then
  # To the earthquake and a little on, then nothing: the darkness comes 14 s later.
  printf '{"t": 0.0, "key": "Right", "down": true}\n{"t": 1.6, "key": "Right", "down": false}\n' >"$work/still.jsonl"
  "$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene "$scene" --seconds 24 \
    --input "$work/still.jsonl" --trace "$work/still_trace.jsonl" --watch "$watch" \
    >"$work/out" 2>"$work/err" || fail "$scene runs headless"
  python3 - "$work/still_trace.jsonl" "$scene" <<'PY' || fail "$scene: the darkness catches a hero who stands still"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
here = [r for r in rows if r["scene"] == sys.argv[2]]
v = lambda r, k: r["v"][k]
death = next((r for r in here if v(r, "gameMANAGEMENT.muertes")), None)
assert death is not None, "never caught"
assert v(death, "name:darkness.active"), "he died of something else"
assert not any(v(r, "name:darkness.active") for r in here if r["t"] < 13), "the darkness was there from the start"
assert 17 < death["t"] < 23, death["t"]
PY
else
  fail "unknown mode $mode"
fi
finish
