"""The worlds' sounds and every tune's own material, for tools/compose.py.

A style: the scale, tempo and instruments of a world, its bass figure and drum figures by
intensity (0 quiet, 1 normal, 2 full, 3 most), the intensity of each section kind and the
registers. A tune: its key, a seed for its melodies, the chords of each section (one numeral a
bar, two split by '/'), the rhythm cells of its melodies and its form. Section kinds: I intro
(played once), A, B, BR bridge, C; A2 and A3 repeat A with a counter line (A3 an octave up
where the style says so).
"""

DRUM_KICK = {"hold": "no", "wave": "sine", "frequency": 100, "slide": -3, "sustain": 0.02,
             "decay": 0.1, "volume": 0.34}


def inst(**kw):
    return dict(kw)


FOREST = {
    "scale": "major", "tempo": 120, "lead_octave": 4, "below": 1, "above": 12,
    "bass_octave": 2, "pad_octave": 3, "arp_octave": 4,
    "mood": "bright and folk-like: a triangle flute over a plucked guitar, soft bass, shaker",
    "shape": [1, 1, -1, -1, 2, -2, 1, -1, 3, -3],
    "volume": 0.5,
    "instruments": {
        "lead": inst(wave="triangle", attack=0.02, vibrato_depth=0.006, vibrato_speed=5,
                     decay=0.12, volume=0.4),
        "counter": inst(wave="triangle", attack=0.03, decay=0.15, volume=0.2),
        "pad": inst(wave="triangle", attack=0.15, decay=0.3, volume=0.06),
        "strum": inst(hold="no", wave="square", duty=0.3, lowpass=1800, sustain=0.02,
                      decay=0.22, volume=0.05),
        "bass": inst(wave="square", duty=0.25, lowpass=700, decay=0.06, volume=0.24),
        "kick": dict(DRUM_KICK),
        "snare": inst(hold="no", wave="noise", frequency=5000, lowpass=7000, sustain=0.015,
                      decay=0.07, volume=0.08),
        "shaker": inst(hold="no", wave="noise", frequency=9000, highpass=5000, sustain=0.01,
                       decay=0.04, volume=0.05),
    },
    "levels": {"I": 0, "A": 1, "B": 1, "A2": 2, "BR": 0, "C": 2, "A3": 2},
    "bass": ["long", "folk", "folk", "walk"],
    "strum": ["x", ".", "x", "x", ".", "x", "x", "."],
    "drums": {
        "kick": ["x.......", "x...x...", "x...x.x.", "x.x.x.x."],
        "snare": ["........", "..x...x.", "..x...x.", "..x..xx."],
        "shaker": [".x.x.x.x", ".xxx.xxx", "xxxxxxxx", "xsxxxsxx"],
    },
    "fill": {"snare": "..x.ssss"},
}

CAVE = {
    "scale": "minor", "tempo": 80, "lead_octave": 4, "below": 3, "above": 10,
    "bass_octave": 2, "pad_octave": 3, "arp_octave": 4,
    "mood": "dark and echoing: a slow sine lead, a low-passed saw pad, drips and their echoes",
    "shape": [1, -1, -1, 2, -2, -1, 1, 1],
    "volume": 0.5,
    "instruments": {
        "lead": inst(wave="sine", attack=0.06, vibrato_depth=0.004, vibrato_speed=4,
                     decay=0.35, volume=0.4),
        "counter": inst(wave="saw", lowpass=900, attack=0.08, decay=0.3, volume=0.12),
        "pad": inst(wave="saw", lowpass=650, attack=0.6, decay=0.8, volume=0.05),
        "arp": inst(hold="no", wave="sine", sustain=0.02, decay=0.5, volume=0.07),
        "bass": inst(wave="triangle", attack=0.02, decay=0.25, volume=0.36),
        "drip": inst(hold="no", wave="sine", slide=1.2, sustain=0.01, decay=0.25,
                     volume=0.09),
        "drip2": inst(hold="no", wave="sine", slide=1.2, sustain=0.01, decay=0.3,
                      volume=0.035),
        "tom": inst(hold="no", wave="sine", frequency=70, slide=-2, sustain=0.03, decay=0.3,
                    volume=0.3),
        "shaker": inst(hold="no", wave="noise", frequency=6000, lowpass=8000, sustain=0.01,
                       decay=0.05, volume=0.03),
    },
    "levels": {"I": 0, "A": 1, "B": 1, "BR": 0, "A2": 2, "C": 2},
    "arp_from": 2,
    "bass": ["long", "long", "pulse", "pulse"],
    "arp": [[0, None, 1, None, 2, None, 1, None], [2, None, 1, None, 0, None, 1, 3]],
    "drums": {
        "tom": ["x.......", "x.....x.", "x..x..x.", "x..x.xx."],
        "shaker": ["........", "..x...x.", ".x.x.x.x", ".x.x.xxx"],
    },
}

DREAM = {
    "scale": "lydian", "tempo": 80, "lead_octave": 5, "below": 5, "above": 7,
    "bass_octave": 2, "pad_octave": 3, "arp_octave": 5,
    "mood": "dreamy: celesta arpeggios and a floating pad on major sevenths, the raised fourth",
    "shape": [1, 2, -1, -2, 1, -1, 3, -3],
    "volume": 0.5,
    "instruments": {
        "lead": inst(wave="triangle", attack=0.05, vibrato_depth=0.01, vibrato_speed=4,
                     decay=0.3, volume=0.32),
        "counter": inst(wave="sine", attack=0.06, decay=0.3, volume=0.15),
        "pad": inst(wave="triangle", attack=0.5, vibrato_depth=0.004, vibrato_speed=3,
                    decay=0.8, volume=0.045),
        "arp": inst(hold="no", wave="triangle", punch=0.3, sustain=0.01, decay=0.5,
                    volume=0.08),
        "bass": inst(wave="triangle", attack=0.03, decay=0.3, volume=0.3),
        "kick": inst(hold="no", wave="sine", frequency=80, slide=-2, sustain=0.02, decay=0.15,
                     volume=0.2),
        "hat": inst(hold="no", wave="noise", frequency=10000, highpass=7000, sustain=0.005,
                    decay=0.03, volume=0.025),
    },
    "levels": {"I": 0, "A": 1, "B": 1, "BR": 0, "A2": 2, "C": 2},
    "arp_from": 0,
    "bass": ["long", "long", "long", "pulse"],
    "arp": [[0, 1, 2, 3, 4, 3, 2, 1], [0, 2, 1, 3, 2, 4, 3, 5], [7, 5, 3, 1, 6, 4, 2, 0]],
    "drums": {
        "kick": ["........", "x.......", "x...x...", "x...x..x"],
        "hat": ["........", "..x...x.", ".x.x.x.x", "xxxxxxxx"],
    },
}

FACTORY = {
    "scale": "minor", "tempo": 160, "lead_octave": 4, "below": 0, "above": 12,
    "bass_octave": 2, "pad_octave": 3, "arp_octave": 5,
    "mood": "industrial and driving: a thin square bass, metal hits and clanks, a square lead",
    "shape": [1, -1, 0, 2, -2, 1, -1, 1, -1],
    "volume": 0.5,
    "instruments": {
        "lead": inst(wave="square", duty=0.25, lowpass=2400, decay=0.06, volume=0.16),
        "counter": inst(wave="saw", lowpass=1500, decay=0.05, volume=0.09),
        "pad": inst(wave="saw", lowpass=900, attack=0.1, decay=0.2, volume=0.035),
        "arp": inst(hold="no", wave="square", duty=0.125, lowpass=3000, sustain=0.02,
                    decay=0.05, volume=0.045),
        "bass": inst(wave="square", duty=0.125, lowpass=800, decay=0.03, volume=0.22),
        "kick": inst(hold="no", wave="sine", frequency=90, slide=-3, sustain=0.02, decay=0.1,
                     volume=0.36),
        "snare": inst(hold="no", wave="noise", frequency=3500, lowpass=5000, sustain=0.02,
                      decay=0.09, volume=0.12),
        "hat": inst(hold="no", wave="noise", frequency=12000, highpass=7000, sustain=0.005,
                    decay=0.025, volume=0.045),
        "metal": inst(hold="no", wave="noise", frequency=2500, lowpass=3000,
                      lowpass_resonance=0.8, sustain=0.01, decay=0.12, volume=0.09),
        "clank": inst(hold="no", wave="square", frequency=1800, duty=0.1, sustain=0.005,
                      decay=0.08, volume=0.04),
    },
    "levels": {"I": 0, "A": 1, "B": 1, "A2": 2, "BR": 0, "C": 2, "A3": 2},
    "arp_from": 2,
    "octave_up_last": False,
    "bass": ["root8", "root8", "drive", "drive"],
    "arp": [[0, 2, 1, 2, 0, 2, 1, 2], [0, 1, 2, 3, 2, 1, 0, 1]],
    "drums": {
        "kick": ["x...x...", "x.x.x.x.", "x.x.x.x.", "x.xxx.x."],
        "snare": ["........", "....x...", "..x...x.", "..x...x."],
        "hat": [".x.x.x.x", ".x.x.x.x", "xxxxxxxx", "xsxsxsxs"],
        "metal": ["........", "...x....", ".....x..", "...x...x"],
        "clank": ["........", "........", ".x......", ".x...x.."],
    },
    "fill": {"snare": "..x.xsss"},
}

TOWER = {
    "scale": "harmonic", "tempo": 120, "lead_octave": 4, "below": 0, "above": 12,
    "bass_octave": 2, "pad_octave": 3, "arp_octave": 4,
    "mood": "gothic: a saw lead over an organ, tolling bells and a marching bass, tense",
    "shape": [1, -1, -1, 1, 2, -2, -1, 3],
    "volume": 0.5,
    "instruments": {
        "lead": inst(wave="saw", punch=0.25, lowpass=2200, vibrato_depth=0.004, vibrato_speed=6,
                     decay=0.08, volume=0.16),
        "counter": inst(wave="triangle", decay=0.1, volume=0.16),
        "pad": inst(wave="square", duty=0.5, lowpass=1400, attack=0.06, decay=0.15,
                    volume=0.04),
        "arp": inst(hold="no", wave="triangle", punch=0.4, sustain=0.01, decay=0.35,
                    volume=0.06),
        "bass": inst(wave="square", duty=0.25, lowpass=700, decay=0.05, volume=0.22),
        "kick": inst(hold="no", wave="sine", frequency=70, slide=-2, sustain=0.03, decay=0.2,
                     volume=0.32),
        "snare": inst(hold="no", wave="noise", frequency=4000, lowpass=6000, sustain=0.02,
                      decay=0.07, volume=0.1),
        "hat": inst(hold="no", wave="noise", frequency=11000, highpass=6000, sustain=0.005,
                    decay=0.03, volume=0.035),
    },
    "levels": {"I": 0, "A": 1, "B": 1, "A2": 2, "BR": 0, "C": 2, "A3": 2},
    "arp_from": 1,
    "bass": ["long", "march", "march", "drive"],
    "arp": [[0, None, 2, None, 4, None, 2, None], [4, None, 3, None, 2, None, 1, None]],
    "drums": {
        "kick": ["x.......", "x...x...", "x...x...", "x.x.x.x."],
        "snare": ["........", "......x.", "..xs..x.", "..xs.sx."],
        "hat": ["........", "x.x.x.x.", "xxxxxxxx", "xxxxxxxx"],
    },
    "fill": {"snare": "x.x.ssss"},
}

BONUS = {
    "scale": "major", "tempo": 160, "lead_octave": 5, "below": 5, "above": 7,
    "bass_octave": 2, "pad_octave": 3, "arp_octave": 5,
    "mood": "upbeat and playful: a chip lead with octave blips over a bouncing bass",
    "shape": [1, 2, -1, 1, -2, 3, -3, 1, -1],
    "volume": 0.5,
    "instruments": {
        "lead": inst(wave="square", duty=0.25, lowpass=3500, decay=0.05, volume=0.15),
        "counter": inst(wave="triangle", decay=0.06, volume=0.16),
        "arp": inst(hold="no", wave="square", duty=0.125, lowpass=3000, arpeggio=12,
                    arpeggio_time=0.03, sustain=0.02, decay=0.05, volume=0.045),
        "bass": inst(wave="triangle", decay=0.05, volume=0.34),
        "kick": inst(hold="no", wave="sine", frequency=110, slide=-3, sustain=0.02, decay=0.09,
                     volume=0.32),
        "snare": inst(hold="no", wave="noise", frequency=5000, lowpass=7000, sustain=0.015,
                      decay=0.08, volume=0.1),
        "hat": inst(hold="no", wave="noise", frequency=11000, highpass=6000, sustain=0.005,
                    decay=0.025, volume=0.04),
    },
    "levels": {"I": 0, "A": 1, "B": 1, "A2": 2, "BR": 1, "C": 2, "A3": 3},
    "arp_from": 1,
    "octave_up_last": False,
    "bass": ["oompah", "oompah", "octave", "octave"],
    "arp": [[0, 1, 2, 1, 0, 1, 2, 1], [0, 2, 1, 2, 0, 2, 1, 2], [2, 1, 0, 1, 2, 1, 0, 1]],
    "drums": {
        "kick": ["x...x...", "x...x...", "x.x.x.x.", "x.x.x.xx"],
        "snare": ["........", "..x...x.", "..x...x.", "..x..xx."],
        "hat": ["x.x.x.x.", ".x.x.x.x", "xxxxxxxx", "xxxxxxxx"],
    },
    "fill": {"snare": "..x.ssss"},
}

MENU = dict(FOREST)
MENU.update({
    "tempo": 100, "below": 2, "above": 12,
    "mood": "warm and inviting: the game's theme on a flute, with a guitar, pad and soft drums",
    "bass": ["long", "folk", "walk", "walk"],
    "levels": {"I": 0, "A": 1, "B": 1, "A2": 2, "BR": 0, "C": 2},
    "drums": {
        "kick": ["x.......", "x...x...", "x...x.x.", "x.x.x.x."],
        "snare": ["........", "......x.", "..x...x.", "..x...x."],
        "shaker": ["........", ".x.x.x.x", ".xxx.xxx", "xxxxxxxx"],
    },
})

# Each world's other grooves: a tune takes variant (seed mod count) unless it names one.
FOREST["variants"] = [
    {},
    {"strum": ["x", ".", ".", "x", ".", ".", "x", "."],
     "drums": {"kick": ["x.......", "x..x....", "x..x..x.", "x..xx.x."],
               "snare": ["........", "....x...", "....x...", "....x.xx"],
               "shaker": [".x.x.x.x", "xxxxxxxx", "xxxxxxxx", "xsxsxsxs"]}},
    {"strum": [".", "x", ".", "x", ".", "x", ".", "x"], "bass": ["long", "walk", "folk", "walk"]},
]
CAVE["variants"] = [
    {},
    {"drums": {"tom": ["x.......", "x...x...", "x..x.x..", "x..x.xx."],
               "shaker": ["........", "......x.", "..x...x.", ".xx..xx."]},
     "arp": [[0, None, None, 2, None, None, 1, None], [2, None, None, 1, None, None, 0, None]]},
]
DREAM["variants"] = [
    {},
    {"arp": [[0, 2, 4, 6, 7, 6, 4, 2], [1, 3, 5, 7, 6, 4, 2, 0]],
     "drums": {"kick": ["........", "x.......", "x.....x.", "x..x..x."],
               "hat": ["........", "....x...", "..x...x.", ".xxx.xxx"]}},
]
FACTORY["variants"] = [
    {},
    {"drums": {"kick": ["x...x...", "x..x..x.", "x..x..x.", "x.xx.xx."],
               "snare": ["........", "....x...", "....x...", "..x.x..x"],
               "hat": ["x.x.x.x.", ".x.x.x.x", ".xxx.xxx", "xsxsxsxs"],
               "metal": ["........", ".......x", "...x...x", ".x.x.x.x"],
               "clank": ["........", "..x.....", "..x...x.", "..x..xx."]}},
    {"bass": ["root8", "drive", "drive", "drive"],
     "arp": [[0, 1, 2, 1, 3, 1, 2, 1], [2, 0, 1, 0, 2, 0, 1, 0]]},
]
TOWER["variants"] = [
    {},
    {"drums": {"kick": ["x.......", "x.......", "x...x...", "x..xx..x"],
               "snare": ["........", "..x...x.", "sx.xsx.x", "sxsxsxsx"],
               "hat": ["........", "....x...", "x.x.x.x.", "xxxxxxxx"]},
     "arp": [[0, 2, 4, 2, None, None, None, None], [None, None, None, None, 4, 2, 0, 2]]},
]
BONUS["variants"] = [
    {},
    {"drums": {"kick": ["x...x...", "x..x..x.", "x..x..x.", "x.xx.xx."],
               "snare": ["........", "....x...", "..x...x.", "..x.x.xx"],
               "hat": ["x.x.x.x.", "xxxxxxxx", "xsxxxsxx", "xsxsxsxs"]}},
    {"arp": [[0, 1, 2, 3, 2, 1, 0, 1], [3, 2, 1, 0, 1, 2, 3, 2]],
     "drums": {"kick": ["x.......", "x...x...", "x...x...", "x.x.x.x."],
               "snare": ["........", "..x..x..", "..x..x.x", ".xx..x.x"],
               "hat": [".x.x.x.x", ".x.x.x.x", "xxxxxxxx", "xxxxxxxx"]}},
]

STYLES = {"forest": FOREST, "cave": CAVE, "dream": DREAM, "factory": FACTORY,
          "tower": TOWER, "bonus": BONUS, "menu": MENU}

FORM_120 = ["A", "B", "A2", "BR", "C"]          # 36 bars of 2 s: 72 s
FORM_80 = ["A", "B", "BR", "A2"]                # 28 bars of 3 s: 84 s
FORM_100 = ["A", "B", "A2", "BR", "C"]          # 36 bars of 2.4 s
FORM_160 = ["A", "B", "A2", "BR", "C", "A3"]    # 44 bars of 1.5 s: 66 s

# Totems: their world's instruments, quieter figures, a darker mode and slow attacks.
QUIET = {"I": 0, "A": 0, "B": 1, "A2": 1, "BR": 0, "C": 1, "A3": 1}

TUNES = {
    "00_menu": {
        "entry": 0, "about": "The main menu: the game's theme.", "style": "menu",
        "key": "D", "seed": 100, "form": FORM_100, "lead_octave": 5,
        "over": {"below": 5, "above": 7}, "endings": {"A": "long", "C": "fall"},
        "prog": {"I": "I IV I V",
                 "A": "I V/vi IV I/V I vi ii/V I",
                 "B": "IV I/iii ii V IV V/iii vi V",
                 "BR": "vi iii IV V",
                 "C": "IV V iii vi ii V I I"},
        "cells": {"A": ["c", "a", "c", "x"], "B": ["g", "o", "g", "x"],
                  "BR": ["p", "q", "p", "x"], "C": ["b", "d", "b", "x"]},
    },
    "03_forest_1": {
        "entry": 3, "about": "World 1, level 1 (forest): a sunny walk.", "style": "forest",
        "key": "G", "seed": 301, "form": FORM_120, "intensity": 1,
        "prog": {"I": "I V", "A": "I V vi IV I IV V I", "B": "IV I ii V IV I ii V",
                 "BR": "vi IV ii V", "C": "vi iii IV I ii V I/IV I"},
        "cells": {"A": ["a", "d", "a", "x"], "B": ["c", "l", "c", "x"],
                  "BR": ["q", "p", "q", "x"], "C": ["b", "g", "b", "x"]},
    },
    "04_forest_2": {
        "entry": 4, "about": "World 1, level 2 (forest): over the hills.", "style": "forest",
        "key": "D", "seed": 402, "form": FORM_120, "intensity": 1, "lead_octave": 5,
        "over": {"below": 5, "above": 7},
        "prog": {"I": "I IV", "A": "I vi IV V I vi ii/V I", "B": "vi IV I V vi IV ii V",
                 "BR": "IV V iii vi", "C": "IV I/V vi IV I IV ii/V I"},
        "cells": {"A": ["o", "f", "o", "x"], "B": ["h", "d", "h", "x"],
                  "BR": ["m", "q", "m", "x"], "C": ["e", "a", "e", "x"]},
        "endings": {"A": "fall"},
    },
    "05_forest_3": {
        "entry": 5, "about": "World 1, level 3 (forest): the stream.", "style": "forest",
        "key": "C", "seed": 503, "form": FORM_120, "intensity": 1, "lead_octave": 5,
        "prog": {"I": "I I", "A": "I iii IV I vi ii V I", "B": "ii V I vi ii V iii V",
                 "BR": "IV iii ii V", "C": "vi V IV I ii iii IV/V I"},
        "cells": {"A": ["i", "b", "i", "x"], "B": ["a", "c", "a", "x"],
                  "BR": ["p", "q", "p", "x"], "C": ["k", "d", "k", "x"]},
        "over": {"below": 5, "above": 7},
    },
    "06_forest_4": {
        "entry": 6, "about": "World 1, level 4 (forest): deep in the woods, a little faster in "
        "feel.", "style": "forest",
        "key": "F", "seed": 604, "form": FORM_120, "intensity": 2, "flats": True,
        "prog": {"I": "vi V", "A": "I V/vi IV V I V/vi ii/V I", "B": "vi iii IV I ii vi IV V",
                 "BR": "ii iii IV V", "C": "IV V/vi ii iii IV I ii/V I"},
        "cells": {"A": ["e", "c", "e", "x"], "B": ["j", "f", "j", "x"],
                  "BR": ["q", "m", "q", "x"], "C": ["b", "o", "b", "x"]},
        "endings": {"A": "tail", "C": "fall"},
    },
    "07_forest_5": {
        "entry": 7, "about": "World 1, level 5 (forest): the forest's last climb.",
        "style": "forest", "key": "A", "seed": 705, "form": FORM_120, "intensity": 2,
        "prog": {"I": "IV V", "A": "I IV/V vi IV/V I iii IV/V I", "B": "IV V iii vi ii V I V",
                 "BR": "vi V IV V", "C": "I V vi iii IV I IV/V I"},
        "cells": {"A": ["b", "a", "b", "x"], "B": ["c", "e", "c", "x"],
                  "BR": ["p", "f", "p", "x"], "C": ["k", "g", "k", "x"]},
        "endings": {"A": "two", "C": "long"},
    },
    "33_forest_totem": {
        "entry": 33, "about": "The forest's totem: the woods at night, a mysterious dorian "
        "variant of the forest's sound.", "style": "forest", "loudness": "totem",
        "key": "E", "scale": "dorian", "seed": 3301, "form": FORM_120, "intensity": 0,
        "prog": {"I": "i IV", "A": "i IV i IV bVII IV i i", "B": "bIII bVII IV i bIII bVII IV V",
                 "BR": "iv i bVII V", "C": "i ii bIII IV i bVII IV/V i"},
        "cells": {"A": ["f", "c", "f", "x"], "B": ["i", "q", "i", "x"],
                  "BR": ["p", "q", "p", "x"], "C": ["m", "d", "m", "x"]},
        "over": {"levels": QUIET, "bass": ["long", "long", "pulse", "pulse"],
                 "drums": {"kick": ["x.......", "x.......", "x...x..."],
                           "shaker": ["........", "..x...x.", ".x.x.x.x"]}},
        "instruments": {"lead": {"vibrato_depth": 0.012, "attack": 0.06, "decay": 0.3},
                        "pad": {"attack": 0.5, "decay": 0.6, "volume": 0.07}},
    },
}


def add(name, **kw):
    TUNES[name] = kw


# Caves: minor, 80 a minute, slow sine and saw, drips.
add("08_cave_1", entry=8, about="World 2, level 1 (caves): the first steps into the dark.",
    style="cave", key="A", seed=801, form=FORM_80, intensity=1,
    prog={"I": "i i", "A": "i bVI bIII bVII i bVI iv V", "B": "iv i bVII bIII bVI iv V V",
          "BR": "bVI bVII i i"},
    cells={"A": ["f", "i", "f", "x"], "B": ["c", "q", "c", "x"], "BR": ["p", "q", "p", "x"]},
    endings={"A": "long"})
TUNES["08_cave_1"]["prog"]["A"] = "i bVI bIII bVII i bVI iv/V i"
add("09_cave_2", entry=9, about="World 2, level 2 (caves): water in the rock.", style="cave",
    key="E", seed=902, form=FORM_80, intensity=1,
    prog={"I": "i iv", "A": "i iv bVII bIII bVI iv V i", "B": "bVI bVII i i bVI bVII V V",
          "BR": "iv bVI V V"},
    cells={"A": ["i", "d", "i", "x"], "B": ["m", "f", "m", "x"], "BR": ["q", "p", "q", "x"]})
add("10_cave_3", entry=10, about="World 2, level 3 (caves): the underground lake.",
    style="cave", key="D", seed=1003, form=FORM_80, intensity=1, flats=True,
    prog={"I": "i bVI", "A": "i bVII bVI bVII i iv V i", "B": "iv i bVI bIII iv i iio V",
          "BR": "bVI iv V V"},
    cells={"A": ["c", "q", "c", "x"], "B": ["g", "i", "g", "x"], "BR": ["p", "q", "p", "x"]})
add("11_cave_4", entry=11, about="World 2, level 4 (caves): deeper, the drips come faster.",
    style="cave", key="B", seed=1104, form=FORM_80, intensity=2,
    prog={"I": "i V", "A": "i i iv iv bVI bVII V i", "B": "bIII bVII bVI bIII iv bVI V V",
          "BR": "iv i iio V"},
    cells={"A": ["a", "f", "a", "x"], "B": ["d", "c", "d", "x"], "BR": ["q", "m", "q", "x"]})
add("12_cave_5", entry=12, about="World 2, level 5 (caves): the way out, under pressure.",
    style="cave", key="C", seed=1205, form=FORM_80, intensity=2, flats=True,
    prog={"I": "i bVII", "A": "i bVI iv V i bVI iio/V i", "B": "bVI bIII bVII i bVI iv V V",
          "BR": "bVI bVII V V"},
    cells={"A": ["o", "c", "o", "x"], "B": ["a", "m", "a", "x"], "BR": ["f", "p", "f", "x"]})
add("34_cave_totem", entry=34, about="The caves' totem: a mysterious harmonic-minor variant "
    "of the caves, almost still.", style="cave", loudness="totem", key="G", scale="harmonic",
    seed=3401, form=FORM_80, intensity=0, flats=True,
    prog={"I": "i i", "A": "i iv i V bVI iv V i", "B": "bVI V i iv bVI iio V V",
          "BR": "iv V i V"},
    cells={"A": ["p", "q", "p", "x"], "B": ["i", "q", "i", "x"], "BR": ["q", "p", "q", "x"]},
    over={"levels": QUIET}, instruments={"lead": {"attack": 0.2, "decay": 0.6}})

# Dream: lydian, 80 a minute, celesta arpeggios, seventh chords.
add("13_dream_1", entry=13, about="World 3, level 1 (dream): falling asleep.", style="dream",
    key="F", seed=1301, form=FORM_80, intensity=1, flats=True,
    prog={"I": "IM7 II", "A": "IM7 II IM7 II vi7 II IM7 IM7", "B": "iii7 vi7 II V iii7 vi7 II V",
          "BR": "vi7 II V V"},
    cells={"A": ["f", "i", "f", "x"], "B": ["d", "q", "d", "x"], "BR": ["p", "q", "p", "x"]})
add("14_dream_2", entry=14, about="World 3, level 2 (dream): clouds to walk on.", style="dream",
    key="C", seed=1402, form=FORM_80, intensity=1,
    prog={"I": "IM7 IM7", "A": "IM7 II vi7 V IM7 II iii7 IM7", "B": "vi7 II IM7 V vi7 II V V",
          "BR": "iii7 II vi7 V"},
    cells={"A": ["c", "f", "c", "x"], "B": ["m", "d", "m", "x"], "BR": ["q", "p", "q", "x"]})
add("15_dream_3", entry=15, about="World 3, level 3 (dream): the music box.", style="dream",
    key="D", seed=1503, form=FORM_80, intensity=1,
    prog={"I": "IM7 II", "A": "IM7 iii7 vi7 II IM7 iii7 II IM7", "B": "V vi7 iii7 II V vi7 II V",
          "BR": "vi7 V II V"},
    cells={"A": ["a", "i", "a", "x"], "B": ["g", "f", "g", "x"], "BR": ["p", "q", "p", "x"]})
add("16_dream_4", entry=16, about="World 3, level 4 (dream): the dream turns stranger.",
    style="dream", key="G", seed=1604, form=FORM_80, intensity=2,
    prog={"I": "vi7 II", "A": "vi7 II IM7 V vi7 II V IM7", "B": "iii7 II IM7 II iii7 vi7 II V",
          "BR": "II II V V"},
    cells={"A": ["o", "d", "o", "x"], "B": ["c", "m", "c", "x"], "BR": ["q", "m", "q", "x"]})
add("17_dream_5", entry=17, about="World 3, level 5 (dream): the edge of waking.", style="dream",
    key="Eb", seed=1705, form=FORM_80, intensity=2, flats=True, lead_octave=4,
    prog={"I": "IM7 II", "A": "IM7 II iii7 II vi7 V II IM7", "B": "vi7 iii7 II IM7 vi7 iii7 II V",
          "BR": "V vi7 II V"},
    cells={"A": ["b", "f", "b", "x"], "B": ["a", "d", "a", "x"], "BR": ["f", "p", "f", "x"]},
    over={"below": 0, "above": 12})
add("35_dream_totem", entry=35, about="The dream's totem: a mysterious, slowly turning "
    "variant of the dream.", style="dream", loudness="totem", key="A", seed=3501, form=FORM_80,
    intensity=0, lead_octave=4,
    prog={"I": "IM7 II", "A": "IM7 II IM7 II iii7 II iii7 II", "B": "vi7 V II II vi7 V II V",
          "BR": "II vi7 II V"},
    cells={"A": ["p", "q", "p", "x"], "B": ["i", "q", "i", "x"], "BR": ["q", "p", "q", "x"]},
    over={"levels": QUIET, "below": 0, "above": 12},
    instruments={"lead": {"vibrato_depth": 0.015, "attack": 0.15, "decay": 0.6}})

# Factory: minor, 160 a minute, drive and metal.
add("18_factory_1", entry=18, about="World 4, level 1 (factory): the machines start.",
    style="factory", key="E", seed=1801, form=FORM_160, intensity=1,
    prog={"I": "i i", "A": "i i bVI bVII i i bVI V", "B": "iv iv i i bVI bVII V V",
          "BR": "bVI bVII i i", "C": "bVI bIII bVII i iv bVI V i"},
    cells={"A": ["a", "l", "a", "x"], "B": ["c", "e", "c", "x"], "BR": ["q", "p", "q", "x"],
           "C": ["b", "d", "b", "x"]})
TUNES["18_factory_1"]["prog"]["A"] = "i i bVI bVII i i bVI/V i"
add("19_factory_2", entry=19, about="World 4, level 2 (factory): conveyor belts.",
    style="factory", key="C", seed=1902, form=FORM_160, intensity=1, flats=True,
    prog={"I": "i bVII", "A": "i bVII bVI bVII i bVII bVI/V i", "B": "bVI bVI bVII bVII i i V V",
          "BR": "iv iv V V", "C": "i iv bVII bIII bVI iv V i"},
    cells={"A": ["o", "c", "o", "x"], "B": ["l", "a", "l", "x"], "BR": ["m", "q", "m", "x"],
           "C": ["e", "g", "e", "x"]})
add("20_factory_3", entry=20, about="World 4, level 3 (factory): the furnaces.",
    style="factory", key="G", seed=2003, form=FORM_160, intensity=1, flats=True,
    prog={"I": "i iv", "A": "i iv i V i iv bVI/V i", "B": "bIII bVII iv i bVI bIII iio V",
          "BR": "bVI V bVI V", "C": "iv i bVII bIII bVI iv iio/V i"},
    cells={"A": ["e", "d", "e", "x"], "B": ["c", "l", "c", "x"], "BR": ["p", "q", "p", "x"],
           "C": ["k", "a", "k", "x"]})
add("21_factory_4", entry=21, about="World 4, level 4 (factory): presses and pistons, "
    "harder.", style="factory", key="D", seed=2104, form=FORM_160, intensity=2, flats=True,
    prog={"I": "i bVI", "A": "i bVI bIII bVII i bVI iv/V i", "B": "iv bVII bIII bVI iio iio V V",
          "BR": "bVI bVII V V", "C": "i i bVII bVII bVI bVI V i"},
    cells={"A": ["b", "c", "b", "x"], "B": ["a", "e", "a", "x"], "BR": ["q", "m", "q", "x"],
           "C": ["o", "l", "o", "x"]})
add("22_factory_5", entry=22, about="World 4, level 5 (factory): the darkness behind, "
    "full speed.", style="factory", key="F", seed=2205, form=FORM_160, intensity=2,
    flats=True,
    prog={"I": "i V", "A": "i bVII bVI V i bVII bVI/V i", "B": "bVI bIII iv i bVI bIII iio V",
          "BR": "iv V iv V", "C": "bIII bVII i iv bVI bVII V i"},
    cells={"A": ["k", "a", "k", "x"], "B": ["e", "c", "e", "x"], "BR": ["m", "p", "m", "x"],
           "C": ["b", "o", "b", "x"]})
add("36_factory_totem", entry=36, about="The factory's totem: a mysterious variant, the "
    "machines idling.", style="factory", loudness="totem", key="A", seed=3601, form=FORM_160,
    intensity=0, scale="harmonic",
    prog={"I": "i i", "A": "i i iv iv i i V V", "B": "bVI bVI iv iv bVI iv V V",
          "BR": "iv V iv V", "C": "i iv bVI V i iv V i"},
    cells={"A": ["q", "i", "q", "x"], "B": ["p", "q", "p", "x"], "BR": ["q", "p", "q", "x"],
           "C": ["f", "i", "f", "x"]},
    over={"levels": QUIET, "bass": ["long", "pulse", "pulse", "pulse"]})

# Tower: harmonic minor, 120 a minute, organ and march.
add("23_tower_1", entry=23, about="World 5, level 1 (tower): the first stairs.", style="tower",
    key="D", seed=2301, form=FORM_120, intensity=1, flats=True,
    prog={"I": "i V", "A": "i iv V i bVI iv V i", "B": "iv i V i bVI bIII iv V",
          "BR": "bVI iv V V", "C": "i bVII bVI V i iv V i"},
    cells={"A": ["a", "f", "a", "x"], "B": ["c", "d", "c", "x"], "BR": ["q", "p", "q", "x"],
           "C": ["b", "g", "b", "x"]})
add("24_tower_2", entry=24, about="World 5, level 2 (tower): the halls.", style="tower",
    key="C", seed=2402, form=FORM_120, intensity=1, flats=True,
    prog={"I": "i iv", "A": "i bVII bVI V i bVII bVI/V i", "B": "bVI iv i V bVI iv V V",
          "BR": "iv V iv V", "C": "iv i V i bVI iv iio/V i"},
    cells={"A": ["c", "a", "c", "x"], "B": ["g", "o", "g", "x"], "BR": ["m", "q", "m", "x"],
           "C": ["e", "d", "e", "x"]})
add("25_tower_3", entry=25, about="World 5, level 3 (tower): the library.", style="tower",
    key="G", seed=2503, form=FORM_120, intensity=1, flats=True,
    prog={"I": "i bVI", "A": "i iv bVII bIII bVI iv V i", "B": "iv V i bVI iv i V V",
          "BR": "bVI V bVI V", "C": "i V/i iv V i bVI iv/V i"},
    cells={"A": ["o", "c", "o", "x"], "B": ["a", "l", "a", "x"], "BR": ["p", "q", "p", "x"],
           "C": ["b", "f", "b", "x"]})
add("26_tower_4", entry=26, about="World 5, level 4 (tower): the battlements, close to the "
    "witch.", style="tower", key="E", seed=2604, form=FORM_120, intensity=2,
    prog={"I": "i V", "A": "i V i iv bVI V bVI/V i", "B": "iv bVII bIII bVI iv iio V V",
          "BR": "bVI iv V V", "C": "bVI bVII i iv bVI iv V i"},
    cells={"A": ["b", "c", "b", "x"], "B": ["e", "d", "e", "x"], "BR": ["q", "m", "q", "x"],
           "C": ["k", "a", "k", "x"]})
add("27_tower_5", entry=27, about="World 5, level 5 (the secret level): the tower's hidden "
    "heart.", style="tower", key="B", seed=2705, form=FORM_120, intensity=2, lead_octave=3,
    prog={"I": "i iv", "A": "i iv bVII bIII iv V V i", "B": "bVI bIII iv i bVI iv V V",
          "BR": "iv i V V", "C": "i bVI iv V i bVI V i"},
    cells={"A": ["k", "a", "k", "x"], "B": ["c", "o", "c", "x"], "BR": ["p", "f", "p", "x"],
           "C": ["e", "g", "e", "x"]})
add("37_tower_totem", entry=37, about="The tower's totem: a mysterious, slow-breathing "
    "variant of the tower.", style="tower", loudness="totem", key="F#", seed=3701,
    form=FORM_120, intensity=0, lead_octave=3,
    prog={"I": "i i", "A": "i iv i V i bVI V i", "B": "iv i bVI V iv i iio V",
          "BR": "bVI V bVI V", "C": "i iv V i bVI iv V i"},
    cells={"A": ["p", "q", "p", "x"], "B": ["i", "q", "i", "x"], "BR": ["q", "p", "q", "x"],
           "C": ["f", "i", "f", "x"]},
    over={"levels": QUIET}, instruments={"lead": {"punch": 0, "attack": 0.1, "decay": 0.3}})

# Bonus: major, 160 a minute, each its own colour.
add("28_bonus_1", entry=28, about="Bonus level 1: a calypso on marimba.", style="bonus",
    key="G", seed=2801, form=FORM_160, intensity=1,
    prog={"I": "I V", "A": "I IV V I I IV V I", "B": "IV I V I IV I ii V",
          "BR": "vi ii V V", "C": "IV V iii vi ii V I I"},
    cells={"A": ["o", "e", "o", "x"], "B": ["h", "a", "h", "x"], "BR": ["c", "f", "c", "x"],
           "C": ["j", "b", "j", "x"]},
    instruments={"lead": {"wave": "triangle", "hold": "no", "sustain": 0.04, "decay": 0.18,
                          "punch": 0.5, "volume": 0.3, "duty": None, "lowpass": None}})
add("29_bonus_2", entry=29, about="Bonus level 2: a chiptune race.", style="bonus",
    key="C", seed=2902, form=FORM_160, intensity=2,
    prog={"I": "I I", "A": "I vi IV V I vi IV/V I", "B": "vi IV I V vi IV ii V",
          "BR": "IV V IV V", "C": "I iii IV I ii V I/V I"},
    cells={"A": ["k", "a", "k", "x"], "B": ["b", "e", "b", "x"], "BR": ["l", "f", "l", "x"],
           "C": ["e", "o", "e", "x"]},
    instruments={"lead": {"arpeggio": 12, "arpeggio_time": 0.02, "duty": 0.5}})
add("30_bonus_3", entry=30, about="Bonus level 3: a polka with oom-pah bass.", style="bonus",
    key="F", seed=3003, form=FORM_160, intensity=1, flats=True,
    prog={"I": "V I", "A": "I I V V V V I I", "B": "IV IV I I V V I V", "BR": "ii V ii V",
          "C": "I IV I V I IV V I"},
    cells={"A": ["a", "b", "a", "x"], "B": ["c", "a", "c", "x"], "BR": ["l", "q", "l", "x"],
           "C": ["e", "d", "e", "x"]},
    over={"bass": ["oompah", "oompah", "oompah", "octave"]},
    instruments={"lead": {"wave": "saw", "lowpass": 2000, "vibrato_depth": 0.005,
                          "vibrato_speed": 6, "volume": 0.13}})
add("31_bonus_4", entry=31, about="Bonus level 4: surf on a twangy saw.", style="bonus",
    key="A", seed=3104, form=FORM_160, intensity=2, lead_octave=4,
    prog={"I": "I IV", "A": "I I IV IV V IV I V", "B": "IV IV I I V V IV V",
          "BR": "vi IV V V", "C": "I bVII IV I I bVII IV/V I"},
    cells={"A": ["g", "c", "g", "x"], "B": ["a", "o", "a", "x"], "BR": ["f", "q", "f", "x"],
           "C": ["b", "h", "b", "x"]},
    over={"below": 0, "above": 12, "bass": ["drive", "drive", "drive", "drive"]},
    instruments={"lead": {"wave": "saw", "lowpass": 2600, "vibrato_depth": 0.008,
                          "vibrato_speed": 7, "punch": 0.3, "volume": 0.13},
                 "bass": {"wave": "square", "duty": 0.25, "lowpass": 900, "volume": 0.2}})
add("32_bonus_5", entry=32, about="Bonus level 5: a galop, the fastest feet.", style="bonus",
    key="D", seed=3205, form=FORM_160, intensity=2,
    prog={"I": "V V", "A": "I V I V I IV V I", "B": "vi iii IV I ii vi V V",
          "BR": "IV I V V", "C": "I vi ii V I vi ii/V I"},
    cells={"A": ["b", "k", "b", "x"], "B": ["e", "a", "e", "x"], "BR": ["l", "l", "l", "x"],
           "C": ["k", "c", "k", "x"]},
    over={"below": 2, "above": 10},
    instruments={"lead": {"duty": 0.5, "lowpass": 3000, "volume": 0.13}})
