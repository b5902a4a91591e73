#!/usr/bin/env bash
# The robot form's real shot, fired headless through the real executable in the enemies
# gallery (robot_shot_play.jsonl): the hero runs to the transformer booth as in the gallery's
# own run, becomes the robot, walks on and fires once (Space) at the patrolling robot. The shot
# leaves the muzzle, flies right at a steady speed, breaks the robot as it passes (the robot's
# area is no body, so the shot flies on) and bursts on the level's far wall; he lives.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=tag:Player.position,gameMANAGEMENT.muertes,PlayerMovement.robotizado
watch=$watch,PlayerMovement.numeroDisparos,tag:disparo.position,name:Disparo.goShootGo.active
watch=$watch,name:robot/Carril/Robot.BoxCollider.enabled
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_enemies --seconds 15 \
  --input "$(dirname "$0")/robot_shot_play.jsonl" --trace "$work/trace.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the enemies gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\|has that operation\)\|^Physics:" \
  "$work/out" "$work/err" && fail "the shot's animator and collider have what it asks of them"
python3 - "$work/trace.jsonl" <<'PY' || fail "the robot's shot flies, breaks the robot and bursts on the wall"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
t = lambda i: rows[i]["t"]
first = lambda pred, after=0: next(i for i, r in enumerate(rows) if i >= after and pred(r))
shot = lambda r: v(r, "tag:disparo.position")
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in rows), "he lives"

fired = first(lambda r: v(r, "PlayerMovement.numeroDisparos") == 2)
assert v(rows[fired], "PlayerMovement.robotizado")
assert all(shot(r) is None for r in rows[:fired]), "no shot before the press"
hero = v(rows[fired], "tag:Player.position")
s = shot(rows[fired])
assert abs(s["x"] - hero["x"] - 0.55) < 0.3 and abs(s["y"] - hero["y"] - 0.05) < 0.05, (s, hero)

# A straight, steady flight to the right while it has not hit.
hit = first(lambda r: v(r, "name:Disparo.goShootGo.active"), fired)
flight = rows[fired + 3:hit]
# Physics steps at 50 a second against 60 frames, so speed is measured over a second at a time.
speeds = [(shot(b)["x"] - shot(a)["x"]) / (b["t"] - a["t"]) for a, b in zip(flight, flight[60:])]
assert speeds and all(abs(x - 14) < 0.3 for x in speeds), speeds[:5]
assert all(shot(b)["x"] >= shot(a)["x"] for a, b in zip(flight, flight[1:]))
assert all(abs(shot(r)["y"] - s["y"]) < 1e-3 for r in flight)

# It breaks the patrolling robot as it passes it, and flies on.
R = "name:robot/Carril/Robot.BoxCollider.enabled"
broken = first(lambda r: v(r, R) is False)
assert fired < broken < hit
assert abs(shot(rows[broken])["x"] - 62.5) < 1.2, shot(rows[broken])

# It bursts on the far wall, stays there and is gone 1 s later.
assert shot(rows[hit])["x"] > 97, shot(rows[hit])
assert all(shot(r) == shot(rows[hit]) for r in rows[hit:] if shot(r) is not None)
gone = first(lambda r: shot(r) is None, hit)
assert abs(t(gone) - t(hit) - 1) < 0.05, t(gone) - t(hit)
PY

[ "$failures" -eq 0 ] && echo "robot shot: all checks passed"
[ "$failures" -eq 0 ]
