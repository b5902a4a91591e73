#!/usr/bin/env bash
# The data folder as players' machines have it: an old save with fewer slots, a save that
# cannot be read, special files under the game's file names, leftovers of an interrupted
# write, a damaged save. Every run is bounded by a timeout: a file that blocks the game in
# open() must fail the check, not hang it.
set -u
quimby="$1"; savetool="$2"; content="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
data="$work/data"
failures=0; passed=0
fresh() { rm -rf "$data"; mkdir -p "$data"; }
run() {
  timeout 60 "$quimby" --content "$content" --data-dir "$data" --headless --seconds 1 "$@" \
    >"$work/out" 2>"$work/err"
  echo $? >"$work/rc"
}
check() {  # check NAME CONDITION...
  local name="$1"; shift
  if "$@"; then passed=$((passed + 1)); else failures=$((failures + 1)); echo "FAILED: $name"; cat "$work/err"; fi
}
rc_is() { [ "$(cat "$work/rc")" = "$1" ]; }
err_has() { grep -qF -- "$1" "$work/err"; }
err_count() { [ "$(grep -cF -- "$1" "$work/err")" = "$2" ]; }

# An older save, from before the content had 25 levels, 5 totems and 3 rare things.
fresh
cat >"$work/old.json" <<'JSON'
{"watermelon": [true, true, false], "currentWatermelons": 2, "medals": [false, true],
 "currentMedals": 1, "gems": ["oro", null], "gemsTime": [31.5, 999], "currentGems": 0,
 "totems": [true], "currentTotems": 1, "width": 800, "height": 600, "fullscreen": false,
 "volumen": 0.25, "music": 0.5, "recienAbierto": false, "muertesTotales": 40,
 "saltosTotales": 300, "idioma": 2, "characterNumber": 0, "cosasRaras": [true]}
JSON
"$savetool" write "$work/old.json" "$data/player.save"
cp "$data/player.save" "$work/old.save"
run --trace "$work/t.jsonl" --watch gameMANAGEMENT.watermelon,gameMANAGEMENT.medals,gameMANAGEMENT.gems,gameMANAGEMENT.gemsTime,gameMANAGEMENT.totems,gameMANAGEMENT.cosasRaras,gameMANAGEMENT.volumen,gameMANAGEMENT.music,gameMANAGEMENT.idioma,gameMANAGEMENT.muertesTotales
check "old save: exit 0" rc_is 0
check "old save keeps its progress and settings" python3 - "$work/t.jsonl" <<'PY'
import json, sys
v = json.loads(open(sys.argv[1]).read().splitlines()[-1])["v"]
g = lambda name: v["gameMANAGEMENT." + name]
assert g("watermelon") == [True, True] + [False] * 23, g("watermelon")
assert g("medals") == [False, True] + [False] * 23, g("medals")
assert g("gems") == ["oro"] + ["nada"] * 24, g("gems")
assert len(g("gemsTime")) == 25 and g("gemsTime")[0] == 31.5 and set(g("gemsTime")[1:]) == {999}, g("gemsTime")
assert g("totems") == [True] + [False] * 4, g("totems")
assert g("cosasRaras") == [True, False, False], g("cosasRaras")
assert (g("volumen"), g("music"), g("idioma"), g("muertesTotales")) == (0.25, 0.5, 2, 40), v
PY
# The main menu saves as it opens: the file comes back with every slot, its progress kept.
"$savetool" dump "$data/player.save" >"$work/dumped.json"
check "old save: the menu's save keeps its progress" python3 - "$work/dumped.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["watermelon"] == [True, True] + [False] * 23, d["watermelon"]
assert d["medals"] == [False, True] + [False] * 23, d["medals"]
assert d["gemsTime"][0] == 31.5 and d["totems"] == [True] + [False] * 4, d
assert (d["volumen"], d["music"], d["idioma"], d["muertesTotales"]) == (0.25, 0.5, 2, 40), d
PY
check "old save: nothing moved aside" test ! -e "$data/player.save.damaged"

# A FIFO where the save should be: open() would wait for a writer forever.
fresh
mkfifo "$data/player.save"
run
check "FIFO save: no hang, exit 0" rc_is 0
check "FIFO save: the message" err_has "Save file not read (cannot read $data/player.save: it is a FIFO, not a regular file); it is left as it is and nothing is saved in this run"
check "FIFO save: the player is told" err_count "Saving is off: Your save file cannot be read; it is left as it is." 1
check "FIFO save: left in place" test -p "$data/player.save"
check "FIFO save: nothing moved aside" test ! -e "$data/player.save.damaged"

# A save that cannot be opened (a folder of that name: root reads through any permission).
fresh
mkdir -p "$data/player.save"; echo "the player's" >"$data/player.save/note"
run
check "unreadable save: exit 0" rc_is 0
check "unreadable save: the message" err_has "Save file not read (cannot read $data/player.save: it is a folder)"
check "unreadable save: the player is told" err_has "Saving is off: "
check "unreadable save: left untouched" test "$(cat "$data/player.save/note")" = "the player's"
check "unreadable save: nothing moved aside" test ! -e "$data/player.save.damaged"

# FIFOs under the games service's and the preferences' names: the game plays and saves.
fresh
mkfifo "$data/games-service.json" "$data/preferences.json"
run
check "FIFO state files: no hang, exit 0" rc_is 0
check "FIFO games-service.json: the message" err_has "Games service: state file not read (cannot read $data/games-service.json: it is a FIFO, not a regular file); it is left as it is"
check "FIFO preferences.json: the message" err_has "Preference file not read (cannot read $data/preferences.json: it is a FIFO, not a regular file); it is left as it is"
check "FIFO state files: left in place" test -p "$data/games-service.json" -a -p "$data/preferences.json"
check "FIFO state files: the save is written" "$savetool" dump "$data/player.save" >/dev/null

# Leftovers of writes cut off before their rename, under old and new names.
fresh
for name in tmp-1-0 tmp-1-1 tmp-4242-0 tmp-0123456789abcdef; do echo "half a save" >"$data/.player.save.$name"; done
run
check "leftovers: exit 0" rc_is 0
check "leftovers: the save is written" "$savetool" dump "$data/player.save" >/dev/null
check "leftovers: removed" test -z "$(find "$data" -name '.player.save.tmp-*')"

# A damaged save: moved aside, said once, and a fresh one written.
fresh
printf 'not a save' >"$data/player.save"
run
check "damaged save: exit 0" rc_is 0
check "damaged save: kept aside" test "$(cat "$data/player.save.damaged")" = "not a save"
check "damaged save: a fresh one" "$savetool" dump "$data/player.save" >/dev/null
check "damaged save: said once" err_count "player.save is damaged" 1
check "damaged save: saving stays on" err_count "Saving is off" 0

# No data folder to be had (a file in its way).
rm -rf "$data"; echo "in the way" >"$data"
run
check "no data folder: exit 0" rc_is 0
check "no data folder: the player is told" err_count "Saving is off: There is no folder to keep your save file in." 1
rm -f "$data"

# savetool refuses a FIFO instead of waiting on it.
mkfifo "$work/pipe.save"
timeout 60 "$savetool" dump "$work/pipe.save" >"$work/out" 2>"$work/err"; echo $? >"$work/rc"
check "savetool FIFO: exit 1" rc_is 1
check "savetool FIFO: the message" err_has "it is a FIFO, not a regular file"

echo "save folder: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
