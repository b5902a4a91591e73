#!/usr/bin/env bash
# The enemies gallery played headless through the real executable, the way
# gallery_enemies_play.jsonl steers: running right past the vole (it hides as he comes and is
# out again a second after he has gone), under the bomber gnome (it throws once), looking
# through the binoculars (E: the camera's bounds widen, he stands still; E again 1.5 s later
# gives him back), under the bat and the flying robot, standing in the transformer booth until
# he is the robot, then pounding the patrolling robot from above (J): it breaks, he lives.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

watch=scene.name,tag:Player.position,gameMANAGEMENT.muertes,PlayerMovement.robotizado
watch=$watch,PlayerMovement.impactoTocho,PlayerMovement.controlable
watch=$watch,name:vole.topilloMove.estaDentro,name:vole.topilloMove.puedesDarle
watch=$watch,name:gnome.gnomoBombardero.dentro,name:gnome.gnomoBombardero.acabado
watch=$watch,name:binoculars.prismaticosLogic.enRango,name:binoculars.prismaticosLogic.mirando
watch=$watch,name:robot/Carril/Robot.BoxCollider.enabled,name:bat.muerteEnemigo.muerto
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_enemies --seconds 13 \
  --input "$(dirname "$0")/gallery_enemies_play.jsonl" --trace "$work/trace.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the enemies gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\|has that operation\)\|^Physics:" \
  "$work/out" "$work/err" && fail "every animator and collider has what the gallery asks of it"
python3 - "$work/trace.jsonl" <<'PY' || fail "each enemy of the gallery acts as the hero meets it"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
first = lambda key, value=True, after=0: next(i for i, r in enumerate(rows) if i >= after and v(r, key) == value)
x = lambda r: v(r, "tag:Player.position")["x"]
t = lambda i: rows[i]["t"]
assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in rows), "he lives through the gallery"
assert all(r["scene"] == "gallery_enemies" for r in rows)

# The vole hides as he comes, and is out again 1 s after he has left its area.
V = "name:vole.topilloMove."
hid = first(V + "estaDentro")
assert 9 < x(rows[hid]) < 11.5, x(rows[hid])
left = first(V + "puedesDarle")
out = first(V + "puedesDarle", False, left)
assert abs(t(out) - t(left) - 1) < 0.05, t(out) - t(left)
assert sum(1 for a, b in zip(rows, rows[1:]) if not v(a, V + "estaDentro") and v(b, V + "estaDentro")) == 1

# The gnome throws once as he passes under it: the release ends the throw.
G = "name:gnome.gnomoBombardero."
came = first(G + "dentro")
assert 20 < x(rows[came]) < 23.5, x(rows[came])
released = first(G + "acabado", True, came)
assert 0.3 < t(released) - t(came) < 0.6, t(released) - t(came)

# The binoculars: looking 0.2 s after the first request, still and out of his control; the
# second request gives him back 0.2 s after it.
B = "name:binoculars.prismaticosLogic."
asked = first("PlayerMovement.controlable", False)
assert v(rows[asked], B + "enRango")
looking = first(B + "mirando")
assert abs(t(looking) - t(asked) - 0.2) < 0.04, t(looking) - t(asked)
back = first(B + "mirando", False, looking)
assert 1.5 < t(back) - t(looking) < 1.8, t(back) - t(looking)
assert v(rows[back], "PlayerMovement.controlable")
assert all(abs(x(r) - 32) < 0.05 for r in rows[looking:back]), "he stands at the post while looking"

# The booth turns him into the robot; his pound from above breaks the patrolling robot, which
# is gone a second later.
robot = first("PlayerMovement.robotizado")
R = "name:robot/Carril/Robot.BoxCollider.enabled"
broken = first(R, False)
assert broken > robot
assert any(v(r, "PlayerMovement.impactoTocho") for r in rows[broken - 5:broken + 1]), "broken by the pound"
gone = first(R, None, broken)
assert abs(t(gone) - t(broken) - 1) < 0.05, t(gone) - t(broken)
assert not any(v(r, "name:bat.muerteEnemigo.muerto") for r in rows), "no shot reached the bat"
PY

[ "$failures" -eq 0 ] && echo "enemies gallery: all checks passed"
[ "$failures" -eq 0 ]
