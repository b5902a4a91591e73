#!/usr/bin/env python3
"""The whole game's road through the real executable, headless, with the keys only.

A new game: the title page, Play, the intro (skipped with Escape), world 1's list, nivel_1
played with its recorded playthrough, the result screen's Main menu back to world 1's list.
Then, with that save and the other levels of worlds 1 to 4 marked finished (as a player who has
played on would hold them), from the title page the cards to each world and its first level,
played with its recorded playthrough, and back to that world's list, to world 5. A last run with
that save, at the boss fight's own frame rate, goes from the title page to world 5's last button,
beats the witch in both phases with her recorded win, and watches the outro, its credits and the
scene of build index 3.

The road is written as it goes: each step's keys are placed at a time read from a run of the
road so far (a run is exact at its fixed step), so a change in a menu's or a level's timing moves
the keys instead of breaking the road. A world whose first level is not in the build table yet
is passed by on the cards.

Usage: game_road_run_test.py QUIMBY SAVETOOL CONTENT   (KEEP_WORK=1 keeps the work folder)
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

quimby, savetool, content = sys.argv[1:4]
tests = Path(__file__).resolve().parent.parent
# The scenes that can be loaded (a reserved row holds the place of a level still to be made).
table = [e["name"] for e in json.load(open(Path(content) / "build.json"))["scenes"] if "file" in e]
work = Path(tempfile.mkdtemp(prefix="game_road."))

WATCH = ",".join([
    "scene.name", "scene.index", "menuManager.dondeEstoy", "Watermelon.cogido",
    "gameMANAGEMENT.watermelon", "gameMANAGEMENT.medals", "gameMANAGEMENT.muertes",
    "spellaBossLogicFaseDos.vida", "creditsManager.tiempo", "name:Creditos.active",
    "tag:Player.position.x", "tag:Player.position.y",
])

# The recorded playthrough of each level, and the frame step it was recorded at.
PLAYTHROUGHS = {"nivel_1": tests / "progression" / "nivel_1_medal.jsonl",
                "nivel_25": tests / "enemies" / "nivel_25_play.jsonl"}
BOSS_STEP = 1.0 / 30.0
FIRST_LEVELS = ["nivel_%d" % (5 * w + 1) for w in range(5)]  # the first level of worlds 1-5


def playthrough(scene):
    return PLAYTHROUGHS.get(scene, tests / "level" / (scene + "_play.jsonl"))


class Road:
    """One run of the game from its start, its input written as the road goes."""

    def __init__(self, name, step):
        self.name, self.step, self.events = name, step, []
        self.data = work / ("data_" + name)
        self.data.mkdir(parents=True, exist_ok=True)

    def tap(self, key, t, held=0.05):
        self.events += [{"t": round(t, 6), "key": key, "down": True},
                        {"t": round(t + held, 6), "key": key, "down": False}]
        return t + held

    def wake(self):
        """The first key only selects (Play): a Down let go in the frame it is pressed, so that
        it moves nothing on."""
        return self.tap("Down", 1.0, held=0)

    def play(self, script, loaded_frame):
        """A level's script (written for a run started in the level, its frame 1), moved to the
        frame this road loaded the level in: each event goes in the middle of the road's frame
        that matches the frame a run of the level alone delivers it in, so that no rounding of a
        time moves it to a neighbouring frame. Returns the time of its last event."""
        for line in open(script):
            if line.strip():
                e = json.loads(line)
                # A run delivers an event in the first frame whose time has reached it.
                frame = max(1, math.ceil((e["t"] - 1e-9) / self.step))
                e["t"] = (loaded_frame - 1 + frame - 0.5) * self.step
                self.events.append(e)
        return max(e["t"] for e in self.events)

    def let_go(self, t):
        """Lets go at `t` of every key still held (a script may hold Right to its goal)."""
        held = {}
        for e in sorted(self.events, key=lambda e: e["t"]):
            if "key" in e:
                held[e["key"]] = e["down"]
        self.events += [{"t": round(t, 6), "key": k, "down": False} for k, down in held.items() if down]

    def run(self, seconds):
        """Plays the road so far (into a copy of the data folder) and returns its trace."""
        data = work / ("probe_" + self.name)
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(self.data, data)
        return self._run(seconds, data)

    def finish(self, seconds):
        """The road played for real: its data folder keeps what the run saved."""
        return self._run(seconds, self.data)

    def _run(self, seconds, data):
        script, trace = work / (self.name + ".jsonl"), work / (self.name + ".trace")
        events = sorted(self.events, key=lambda e: e["t"])
        script.write_text("".join(json.dumps(e) + "\n" for e in events))
        cmd = [quimby, "--headless", "--no-draw", "--content", content, "--data-dir", str(data),
               "--seconds", "%.3f" % seconds, "--dt", repr(self.step), "--input", str(script),
               "--trace", str(trace), "--watch", WATCH]
        done = subprocess.run(cmd, capture_output=True, text=True)
        log = done.stdout + done.stderr
        if done.returncode != 0:
            raise AssertionError("%s: the game exits %d\n%s" % (self.name, done.returncode, log[-2000:]))
        for bad in ("cannot play", "no such state", "cannot animate"):
            assert bad not in log, "%s: %s" % (self.name, next(l for l in log.splitlines() if bad in l))
        return [json.loads(l) for l in open(trace)]


def first(rows, what, after=-1.0, pred=lambda r: True):
    row = next((r for r in rows if r["t"] > after and pred(r)), None)
    assert row is not None, what
    return row


v = lambda r, k: r["v"][k]
in_scene = lambda name: (lambda r: r["scene"] == name)
on_list = lambda world: (lambda r: r["scene"] == "menu" and v(r, "menuManager.dondeEstoy") == world + 1)


def edit_save(road, finished):
    """Sets the watermelon slots `finished` in the save of `road`'s data folder."""
    path = road.data / "player.save"
    save = json.loads(subprocess.run([savetool, "dump", str(path)], capture_output=True, text=True,
                                     check=True).stdout)
    for slot in finished:
        save["watermelon"][slot] = True
    save["currentWatermelons"] = sum(save["watermelon"])
    edited = work / "save.json"
    edited.write_text(json.dumps(save))
    subprocess.run([savetool, "write", str(edited), str(path)], check=True)


def level_and_back(road, scene, world, seconds):
    """Plays `scene` from the frame it loaded in, then Main menu on its result screen; returns
    the time the menu shows `world`'s list again."""
    rows = road.run(seconds)
    loaded = first(rows, "the menu's button loads " + scene, pred=in_scene(scene))
    end = road.play(playthrough(scene), loaded["frame"])
    rows = road.run(end + 30)
    goal = first(rows, scene + " is finished", loaded["t"], lambda r: r["scene"] == scene and v(r, "Watermelon.cogido"))
    assert v(goal, "gameMANAGEMENT.muertes") == 0, scene + ": a death on the way"
    if not any(on_list(world)(r) for r in rows if r["t"] > goal["t"]):
        # The script ends in the level: let go of its keys, then the result screen's Main menu
        # (selected) once the screen has counted.
        road.let_go(max(end, goal["t"]) + 0.5)
        road.tap("Return", max(end, goal["t"]) + 4.0)
        rows = road.run(max(end, goal["t"]) + 8)
    back = first(rows, "the menu after " + scene, goal["t"], on_list(world))
    assert v(back, "scene.index") == 1
    return back["t"]


def play_button(road):
    """Play on the title page of a game with progress: it shows the world cards or a world's
    list. Returns the time, the world shown and whether it is the cards."""
    t = road.tap("Return", road.wake() + 0.5)
    shown = first(road.run(t + 3), "Play opens the worlds", t,
                  lambda r: r["scene"] == "menu" and (v(r, "menuManager.dondeEstoy") or 0) >= 1)
    page = v(shown, "menuManager.dondeEstoy")
    return shown["t"], max(1, page - 1), page == 1


def open_world(road, t, here, world, from_cards=False):
    """From world `here`'s list (or its card): back to the cards, along them to `world`, open it,
    and Return on its first button. Returns the time of that Return."""
    if not from_cards:
        t = road.tap("Escape", t + 1.0)
    for _ in range(world - here):
        t = road.tap("Right", t + 0.6)
    t = road.tap("Return", t + 0.8)
    return road.tap("Return", t + 1.2)


def new_game():
    """A new game: Play shows the intro, Escape skips it to world 1's list, and nivel_1."""
    road = Road("new_game", 1.0 / 60.0)
    t = road.tap("Return", road.wake() + 0.5)
    intro = first(road.run(t + 4), "Play on a new game shows the intro", t, in_scene("animacionIntro"))
    assert v(intro, "scene.index") == 2
    t = road.tap("Escape", intro["t"] + 1.0)
    listed = first(road.run(t + 4), "Escape skips the intro to world 1's list", t, on_list(1))
    road.tap("Return", listed["t"] + 1.0)
    t = level_and_back(road, "nivel_1", 1, listed["t"] + 6)
    road.finish(t + 1)
    return road


def worlds(before):
    """With the save of a player who has since finished the other levels of worlds 1 to 4: from
    the title page, the cards to each world and its first level, and back to its list."""
    road = Road("worlds", 1.0 / 60.0)
    shutil.copy(before.data / "player.save", road.data / "player.save")
    edit_save(road, set(range(24)) - {5 * w for w in range(1, 5)})
    levels = [s for s in FIRST_LEVELS[1:] if s in table]
    t, here, from_cards = play_button(road)
    for scene in levels:
        world = FIRST_LEVELS.index(scene) + 1
        open_world(road, t, here, world, from_cards)
        t = level_and_back(road, scene, world, t + 8)
        here, from_cards = world, False
    rows = road.finish(t + 1)
    last = rows[-1]
    for scene in ["nivel_1"] + levels:
        slot = int(scene.split("_")[1]) - 1
        assert v(last, "gameMANAGEMENT.watermelon")[slot], scene + "'s watermelon is held"
        assert v(last, "gameMANAGEMENT.medals")[slot], scene + "'s medal is held"
    played = [s for s in levels if any(r["scene"] == s for r in rows)]
    assert played == levels, (played, levels)
    return road, ["nivel_1"] + levels


def boss_run(worlds):
    road = Road("boss", BOSS_STEP)
    shutil.copy(worlds.data / "player.save", road.data / "player.save")
    # Play, the world cards, along them to world 5 and its last button.
    t, here, from_cards = play_button(road)
    t = open_world(road, t, here, 5, from_cards)
    # The boss's button is the fifth of the list, in the middle of its second row (three
    # buttons above, two below): the Return above pressed the first, so move to it first.
    road.events = road.events[:-2]
    t -= 0.05
    for key in ("Down", "Right"):
        t = road.tap(key, t + 0.3)
    road.tap("Return", t + 0.4)
    rows = road.run(t + 6)
    loaded = first(rows, "world 5's last button loads the witch", pred=in_scene("nivel_25"))
    end = road.play(playthrough("nivel_25"), loaded["frame"])
    rows = road.finish(end + 95)
    won = first(rows, "the witch is beaten", loaded["t"], lambda r: r["scene"] == "nivel_25" and v(r, "gameMANAGEMENT.watermelon")[24])
    outro = first(rows, "the outro follows her defeat", won["t"], in_scene("animacionOutro"))
    assert outro["t"] - won["t"] < 3, (won["t"], outro["t"])
    credits = first(rows, "the outro rolls its credits", outro["t"], lambda r: r["scene"] == "animacionOutro" and v(r, "name:Creditos.active"))
    after = first(rows, "the scene of build index 3 follows the credits", credits["t"], lambda r: r["scene"] != "animacionOutro")
    assert v(after, "scene.index") == 3, after["v"]
    assert after["t"] - outro["t"] > 80, "the outro and its credits play through"
    return rows


try:
    played, levels = worlds(new_game())
    print("the road through the worlds: " + ", ".join(levels))
    boss_run(played)
    print("the witch beaten, the outro and its credits: all checks passed")
finally:
    if os.environ.get("KEEP_WORK"):
        print("work: %s" % work)
    else:
        shutil.rmtree(work, ignore_errors=True)
