"""What every world level's recorded playthrough must show in its trace, for the worlds' run
tests (their Python reads it with `from world_level_checks import finished`)."""
import json


def v(row, key):
    return row["v"][key]


class Run:
    """The rows of a run in its level: all of them (`here`), those before the goal (`before`),
    the first rows with the medal and the watermelon taken, and the last one (`after`)."""

    def __init__(self, here, medal, goal):
        self.here, self.medal, self.goal = here, medal, goal
        self.before = [r for r in here if r["t"] < goal["t"]]
        self.after = here[-1]


def finished(trace, scene, level, page, seconds):
    """The level finished with its medal and no death, within `seconds` (low, high), its own
    watermelon and medal slots written (no earlier level's) and the menu pointed at `page`."""
    rows = [json.loads(line) for line in open(trace)]
    here = [r for r in rows if r["scene"] == scene]
    assert here, "never in " + scene
    assert all(v(r, "gameMANAGEMENT.muertes") == 0 for r in here), "a death on the way"
    medal = next((r for r in here if v(r, "Medal.cogido")), None)
    goal = next((r for r in here if v(r, "Watermelon.cogido")), None)
    assert medal is not None, "the medal was never taken"
    assert goal is not None, "the watermelon was never reached"
    assert medal["t"] < goal["t"], (medal["t"], goal["t"])
    assert seconds[0] < goal["t"] < seconds[1], goal["t"]
    run = Run(here, medal, goal)
    assert v(run.after, "gameMANAGEMENT.watermelon")[level], "the level's watermelon slot"
    assert v(run.after, "gameMANAGEMENT.medals")[level], "the level's medal slot"
    assert not any(v(run.after, "gameMANAGEMENT.watermelon")[:level]), "only this level's slot"
    assert v(run.after, "gameMANAGEMENT.dondeAndo") == page, "world %d's page" % (page - 1)
    return run
