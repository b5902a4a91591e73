#!/usr/bin/env bash
# The boss level nivel_25 played headless through the real executable, the way
# nivel_25_play.jsonl steers. First phase: the hero waits by the left wall while she casts (the
# attacks never reach there), runs at her each time she lands (three hits, turning back at once)
# and picks up the medal on the way. Second phase, as the flying robot: he shoots the crystals
# of each round's structure, rises to her height, breaks her shield with three shots and hurts
# her with the fourth; each hit sweeps him back to his start. Her defeat stores the boss level
# (entry 24), asks for the outro and reports the achievement (signed in, as a headless run is;
# the unit tests cover a refused sign-in). Played twice: with the keyboard, and with a gamepad
# (the same moves on the left stick and the A button). Frames of 1/30 s, as it was recorded.
set -u
quimby="$1"; content="$2"
script="$(dirname "$0")/nivel_25_play.jsonl"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,tag:Player.position,gameMANAGEMENT.muertes,gameMANAGEMENT.estoyConectado
watch=$watch,gameMANAGEMENT.watermelon,gameMANAGEMENT.medals,gameMANAGEMENT.menuLoader
watch=$watch,spellaBossLogic.vida,spellaBossLogic.spellaEnElSuelo,spellaBossLogic.audioOriginal
watch=$watch,spellaBossLogicFaseDos.vida,spellaBossLogicFaseDos.vidaEscudo
watch=$watch,PlayerMovement.controlable,PlayerMovement.transicionando,PlayerMovement.robotizado
watch=$watch,PlayerMovement.planeando,PlayerMovement.EstaVivo,hadaBOSS.vidaJugador,timerClock.metaDetectada

play() {  # play NAME SCRIPT [options...]: one run into $work/NAME.*
    local name="$1" script="$2"; shift 2
    "$quimby" --headless --no-draw --content "$content" --data-dir "$work/$name-data" --scene nivel_25 \
      --seconds 83 --dt 0.033333333333333333 --input "$script" --trace "$work/$name.jsonl" --watch "$watch" "$@" \
      >"$work/out" 2>"$work/err" || fail "$name: the boss level runs headless"
    cp "$work/err" "$work/$name.err"
    grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\|has that operation\)\|^Physics:\|^content" \
      "$work/out" "$work/err" && fail "$name: every animator and collider has what the fight asks of it"
}

# The gamepad's script: arrows become the left stick (both held: they cancel), Space the A button.
python3 - "$script" "$work/pad.jsonl" <<'PY'
import json, sys
held, out = set(), []
axis = lambda low, high: float((high in held) - (low in held))
for line in open(sys.argv[1]):
    e = json.loads(line)
    (held.add if e["down"] else held.discard)(e["key"])
    if e["key"] in ("Left", "Right"):
        out.append({"t": e["t"], "pad": "leftx", "value": axis("Left", "Right")})
    elif e["key"] in ("Up", "Down"):
        out.append({"t": e["t"], "pad": "lefty", "value": axis("Up", "Down")})
    elif e["key"] == "Space":
        out.append({"t": e["t"], "pad": "a", "down": e["down"]})
    else:
        sys.exit("no pad move for " + e["key"])
open(sys.argv[2], "w").write("".join(json.dumps(o) + "\n" for o in out))
PY
play keyboard "$script"
play gamepad "$work/pad.jsonl"

python3 - "$work" <<'PY' || fail "the witch is beaten in both phases"
import json, os, sys
work = sys.argv[1]
for name, signed in (("keyboard", True), ("gamepad", True)):
    every = [json.loads(l) for l in open(os.path.join(work, name + ".jsonl"))]
    # The fight, then the outro her defeat loads.
    rows = [r for r in every if r["scene"] == "nivel_25"]
    assert every[:len(rows)] == rows, (name, "the boss level comes first")
    v = lambda r, k: r["v"][k]
    t = lambda i: rows[i]["t"]
    changes = lambda key: [(i, v(r, key)) for i, r in enumerate(rows)
                           if i == 0 or v(r, key) != v(rows[i - 1], key)]
    assert all(r["scene"] == "nivel_25" for r in rows), name
    assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in rows), (name, "he never dies")
    assert all(v(r, "hadaBOSS.vidaJugador") == 3 for r in rows), (name, "nor costs the fairy a life")
    assert v(rows[-1], "gameMANAGEMENT.estoyConectado") is signed, name

    # First phase: her lives fall 3, 2, 1, 0, each on a touch while she stands on the floor.
    one = [(i, x) for i, x in changes("spellaBossLogic.vida") if x is not None]
    assert [x for _, x in one] == [3, 2, 1, 0], (name, one)
    for i, _ in one[1:]:
        assert v(rows[i - 1], "spellaBossLogic.spellaEnElSuelo"), (name, "hurt only on the floor", t(i))
    assert t(one[1][0]) > 12, "her first jump comes after two spells"

    # The phase change: she is gone, the second witch is in, the hero flies as the robot.
    gone = next(i for i in range(one[-1][0], len(rows)) if v(rows[i], "spellaBossLogic.vida") is None)
    two_in = next(i for i, r in enumerate(rows) if v(r, "spellaBossLogicFaseDos.vida") is not None)
    assert two_in <= gone and t(gone) - t(one[-1][0]) < 3.5, (name, t(two_in), t(gone))
    assert v(rows[gone], "PlayerMovement.robotizado") and v(rows[gone], "PlayerMovement.planeando")

    # Second phase: three shots break the shield and only the fourth hurts her, three times.
    shield, lives = "spellaBossLogicFaseDos.vidaEscudo", "spellaBossLogicFaseDos.vida"
    two = [(i, x) for i, x in changes(lives) if x is not None]
    assert [x for _, x in two] == [3, 2, 1, 0], (name, two)
    for i, _ in two[1:]:
        assert v(rows[i - 1], shield) == 0, (name, "the shield was down", t(i))
        drops = [x for j, x in changes(shield) if j < i and x is not None][-4:]
        assert drops == [3, 2, 1, 0], (name, "three shots broke it", drops)
    # After the first two hits the gust brings him back to his start; control only there.
    start = (-138.36, 0.1)
    for i, _ in two[1:3]:
        swept = next(j for j in range(i, len(rows)) if v(rows[j], "PlayerMovement.transicionando"))
        back = next(j for j in range(swept, len(rows)) if not v(rows[j], "PlayerMovement.transicionando"))
        assert all(not v(rows[j], "PlayerMovement.controlable") for j in range(swept, back)), name
        assert v(rows[back], "PlayerMovement.controlable"), name
        p = v(rows[back], "tag:Player.position")
        assert (p["x"] - start[0]) ** 2 + (p["y"] - start[1]) ** 2 <= 0.01 + 1e-6, (name, p)

    # Her defeat: the boss level's goal and the medal he carried, stored; the time stopped.
    end = rows[two[-1][0]]
    assert v(end, "gameMANAGEMENT.watermelon")[24] and v(end, "gameMANAGEMENT.medals")[24], name
    assert not any(v(end, "gameMANAGEMENT.watermelon")[:24]), name
    assert v(end, "gameMANAGEMENT.menuLoader") == 5 and v(end, "timerClock.metaDetectada"), name
    assert not v(rows[two[-1][0] - 1], "gameMANAGEMENT.watermelon")[24], name

    # The outro a second later.
    outro = next(i for i, r in enumerate(every) if r["scene"] == "animacionOutro")
    assert 0.9 <= every[outro]["t"] - t(two[-1][0]) <= 1.2, (name, "the outro loads a second later")
    state = os.path.join(work, name + "-data", "games-service.json")
    won = False
    if os.path.exists(state):
        entry = json.load(open(state))["achievements"].get("CgkIquimby0EAIQCg")
        won = bool(entry) and entry["percent"] == 100
    assert won is signed, (name, "achWitchDefeated reported only when signed in")
PY

[ "$failures" -eq 0 ] && echo "boss level: all checks passed"
[ "$failures" -eq 0 ]
