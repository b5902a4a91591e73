#!/usr/bin/env bash
# The boss fairy in the tower gallery, played headless through the real executable: the hero
# runs right with the fairy after him and stops on the spikes at the far wall. Each touch of
# the spikes outside her protection costs one of her lives (icons go two, two, then the last);
# the third kills him and the level loads again a second later with her three lives back.
set -u
quimby="$1"; content="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failures=0
fail() { failures=$((failures + 1)); echo "FAILED: $1"; [ -f "$work/err" ] && tail -20 "$work/err"; }

echo '{"t": 0.0, "key": "Right", "down": true}' >"$work/in.jsonl"
watch=scene.name,tag:Player.position,tag:hadaBoss.position,gameMANAGEMENT.muertes
watch=$watch,PlayerMovement.EstaVivo,PlayerMovement.inmortal,hadaBOSS.vidaJugador
watch=$watch,hadaBOSS.puedeRecibirDano,hadaBOSS.cooldownVida
watch=$watch,name:Vida0.active,name:Vida1.active,name:Vida2.active,name:Vida3.active,name:Vida4.active
"$quimby" --headless --no-draw --content "$content" --data-dir "$work/data" --scene gallery_tower --seconds 14 \
  --input "$work/in.jsonl" --trace "$work/trace.jsonl" --watch "$watch" \
  >"$work/out" 2>"$work/err" || fail "the tower gallery runs headless"
grep -h "cannot play\|^Animator .*\(no parameter\|no such state\|cannot animate\|no component\|has that operation\)\|^Physics:" \
  "$work/out" "$work/err" && fail "every animator and collider has what the gallery asks of it"
python3 - "$work/trace.jsonl" <<'PY' || fail "the fairy keeps three lives for the hero, then lets him die"
import json, math, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
v = lambda r, k: r["v"][k]
t = lambda i: rows[i]["t"]
assert all(r["scene"] == "gallery_tower" for r in rows)
lives = [v(r, "hadaBOSS.vidaJugador") for r in rows]
changes = [i for i in range(1, len(rows)) if lives[i] != lives[i - 1]]
assert [lives[i] for i in changes] == [2, 1, 0, 3], [lives[i] for i in changes]
first, second, third, reload = changes
assert lives[0] == 3 and v(rows[0], "PlayerMovement.inmortal")

# Every icon shows until the first hit; two go, then two more, then the last.
icons = lambda i: [v(rows[i], "name:Vida%d.active" % n) for n in range(5)]
assert icons(first - 1) == [True] * 5, icons(first - 1)
assert icons(first) == [False, False, True, True, True], icons(first)
assert icons(second) == [False, False, False, False, True], icons(second)
assert icons(third) == [False] * 5, icons(third)
assert icons(reload) == [True] * 5, "the reloaded level shows them all again"

# He stands on the spikes from the first hit on; each later hit waits out her protection.
cooldown = v(rows[0], "hadaBOSS.cooldownVida")
for a, b in ((first, second), (second, third)):
    assert t(b) - t(a) >= cooldown - 0.02, (t(a), t(b))
    assert all(not v(r, "hadaBOSS.puedeRecibirDano") for r in rows[a:a + int(cooldown * 60) - 2])
assert all(v(r, "gameMANAGEMENT.muertes") == 0 and v(r, "PlayerMovement.EstaVivo") for r in rows[:third])
assert v(rows[third], "gameMANAGEMENT.muertes") == 1 and not v(rows[third], "PlayerMovement.EstaVivo")
assert not v(rows[third], "PlayerMovement.inmortal")
assert abs(t(reload) - t(third) - 1) < 0.05, t(reload) - t(third)
assert v(rows[reload], "PlayerMovement.EstaVivo") and v(rows[reload], "PlayerMovement.inmortal")
assert v(rows[reload], "gameMANAGEMENT.muertes") == 1

# She keeps up with him all the way (his beat jumps may carry him through her; the unit tests
# hold her distances from a hero standing still).
def dist(r):
    a, b = v(r, "tag:Player.position"), v(r, "tag:hadaBoss.position")
    return math.hypot(a["x"] - b["x"], a["y"] - b["y"])
assert v(rows[first], "tag:Player.position")["x"] > 55, "the spikes are at the far end"
assert max(dist(r) for r in rows[60:third]) < 4, max(dist(r) for r in rows[60:third])
PY

[ "$failures" -eq 0 ] && echo "fairy boss run: all checks passed"
[ "$failures" -eq 0 ]
