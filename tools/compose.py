#!/usr/bin/env python3
"""Writes the game's level, totem, bonus and menu tunes (content/music/*.music).

Each world has a style (instruments, tempo, scale, bass and drum figures) and each tune a key,
chord progressions per section, rhythm cells and a seed for its melodies. A melody is built
from a two-bar motif that is repeated over the changing chords (its strong beats land on chord
tones, its weak ones move by step through the scale) and closed by a cadence on the tonic.
Sections follow a form (intro once, then A B A' bridge C ...) long enough that the looped part
lasts over a minute.

  python3 tools/compose.py                     # writes every tune
  python3 tools/compose.py --only 03_forest_1  # one tune
  python3 tools/compose.py --calibrate build/tools/musiccheck
      # renders each tune and sets its volume so that every tune is about as loud as the
      # boss tune (its loudness is in TARGET_RMS); run it after any change of a tune

The tempos are multiples of 40 beats a minute for the levels, so the hero's jump every 1.5 s
falls on a beat.
"""

import argparse
import os
import random
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MUSIC = os.path.join(ROOT, "content", "music")

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
}
NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SHARPS = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
FLATS = ["C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"]
NUMERALS = {"I": 0, "II": 2, "III": 4, "IV": 5, "V": 7, "VI": 9, "VII": 11}

# Loudness (RMS of the looped part) the calibration aims at; the boss tune measures 0.147.
TARGET_RMS = {"forest": 0.135, "cave": 0.12, "dream": 0.12, "factory": 0.14, "tower": 0.135,
              "bonus": 0.14, "menu": 0.13, "totem": 0.12}


def midi(name):
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    v = NOTE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return v + 12 * (int(m.group(3)) + 1)


class Chord:
    """A chord from a numeral such as I, vi, bVII, V7, IM7, ii7, viio, in a key."""

    def __init__(self, token, tonic):
        m = re.fullmatch(r"(b?)(VII|VI|IV|V|III|II|I|vii|vi|iv|v|iii|ii|i)(o|\+)?(M7|7)?", token)
        if not m:
            raise ValueError("bad chord " + token)
        flat, num, kind, seventh = m.groups()
        self.root = (tonic + NUMERALS[num.upper()] - (1 if flat else 0)) % 12
        minor = num.islower()
        if kind == "o":
            self.intervals = [0, 3, 6]
        elif kind == "+":
            self.intervals = [0, 4, 8]
        else:
            self.intervals = [0, 3, 7] if minor else [0, 4, 7]
        if seventh == "M7":
            self.intervals.append(11)
        elif seventh == "7":
            self.intervals.append(9 if kind == "o" else 10)
        self.pcs = [(self.root + i) % 12 for i in self.intervals]


def chord_scale(scale_pcs, chord):
    """The scale with the chord's own tones put in place of their semitone neighbours."""
    pcs = set(scale_pcs)
    for pc in chord.pcs:
        if pc not in pcs:
            pcs.discard((pc + 1) % 12)
            pcs.discard((pc - 1) % 12)
            pcs.add(pc)
    return sorted(pcs)


def step_in(pcs, pitch, steps):
    """Moves a pitch by scale steps within the pitch classes pcs."""
    p = pitch
    direction = 1 if steps > 0 else -1
    for _ in range(abs(steps)):
        p += direction
        while p % 12 not in pcs:
            p += direction
    return p


def nearest(pcs, pitch, prefer=0):
    best = None
    for d in range(0, 12):
        for cand in ((pitch + d, pitch - d) if prefer >= 0 else (pitch - d, pitch + d)):
            if cand % 12 in pcs:
                return cand
    return best


def avoid(chord, pitch, tritone=True):
    """A tone that rubs against the chord when held: a semitone above one of its tones, or a
    tritone from its root (unless that is the colour wanted, as the dream's raised fourth)."""
    pc = pitch % 12
    if pc in chord.pcs:
        return False
    return any((pc - t) % 12 == 1 for t in chord.pcs) or (tritone and
                                                          (pc - chord.root) % 12 == 6)


def next_tone(pcs, pitch, direction):
    """The nearest pitch of pcs strictly above (direction > 0) or below pitch."""
    d = 1 if direction > 0 else -1
    p = pitch + d
    while p % 12 not in pcs:
        p += d
    return p


# Rhythm cells: one bar of eighths; a negative length is a rest.
CELLS = {
    "a": [2, 1, 1, 2, 2], "b": [1, 1, 1, 1, 2, 2], "c": [3, 1, 2, 2], "d": [2, 2, 4],
    "e": [1, 1, 2, 1, 1, 2], "f": [4, 2, 2], "g": [2, 1, 1, 4], "h": [-1, 1, 1, 1, 2, 2],
    "i": [3, 1, 4], "j": [-2, 1, 1, 2, 2], "k": [1, 1, 1, 1, 1, 1, 2], "l": [2, 2, 2, 2],
    "m": [3, 3, 2], "n": [-1, 1, 2, 2, 2], "o": [1, 2, 1, 2, 2], "p": [6, 2], "q": [4, 4],
}
ENDINGS = {"long": [8], "two": [4, 4], "fall": [2, 2, 4], "short": [6, -2], "tail": [3, 1, 4]}


class Melody:
    def __init__(self, rng, key, scale, lo, hi):
        self.rng, self.key, self.scale, self.lo, self.hi = rng, key, scale, lo, hi
        self.pitch = (lo + hi) // 2
        self.tritone = True  # held tritones over the root are avoided

    def contour(self, count, shape):
        """Scale-step moves for a cell of count notes: mostly steps, a leap turned back by a
        step, and a small net drift so that repeating the motif keeps it in its register."""
        for _ in range(50):
            moves = []
            last = 0
            for i in range(count):
                if abs(last) >= 3:
                    mv = -1 if last > 0 else 1
                else:
                    mv = self.rng.choice(shape)
                moves.append(mv)
                last = mv
            if abs(sum(moves[1:])) <= 2 and any(m != 0 for m in moves[1:]) or count <= 1:
                return moves
        return moves

    def bar(self, cell, moves, chords, anchor, cadence=None):
        """One bar of (length, pitch or None). chords: the chord of each half bar; anchor:
        where the bar's first note should lie, so that a phrase rises and falls."""
        out = []
        pos = 0
        n = 0
        notes = [c for c in cell if c > 0]
        for length in cell:
            if length < 0:
                out.append((-length, None))
                pos += -length
                continue
            chord = chords[0] if pos < 4 else chords[1]
            pcs = chord_scale(self.scale, chord)
            last_note = n == len(notes) - 1
            if cadence is not None and last_note:
                p = nearest([cadence.root], self.pitch)
                if p < self.lo:
                    p += 12
                if p > self.hi:
                    p -= 12
                self.pitch = p
                out.append((length, p))
                pos += length
                n += 1
                continue
            mv = moves[n % len(moves)]
            if n == 0:
                # A motif begins on a chord tone between where the line is and the anchor.
                p = nearest(chord.pcs, (self.pitch + anchor) // 2, 1 if anchor >= self.pitch
                            else -1)
            else:
                p = step_in(pcs, self.pitch, mv) if mv else self.pitch
                if pos % 4 == 0 or length >= 3 or (length >= 2 and avoid(chord, p, self.tritone)):
                    p = nearest(chord.pcs, p, mv)
                    if p == self.pitch and mv:
                        p = next_tone(chord.pcs, p, mv)
            if p == self.pitch and (n == 0 or mv):
                # A written move never stands still: to the next tone that way.
                way = mv or (1 if anchor >= self.pitch else -1)
                strong = pos % 4 == 0 or length >= 3
                p = next_tone(chord.pcs if strong else pcs, p, way)
            if p > self.hi:
                p = nearest(chord.pcs, p - 5, -1)
            if p < self.lo:
                p = nearest(chord.pcs, p + 5, 1)
            self.pitch = p
            out.append((length, p))
            pos += length
            n += 1
        return out


def halves(token, tonic):
    parts = token.split("/")
    if len(parts) == 1:
        parts = parts * 2
    return [Chord(p, tonic) for p in parts]


class Tune:
    def __init__(self, name, spec, style):
        self.name, self.spec, self.style = name, spec, style
        self.tonic = NOTE[spec["key"][0]] + (1 if "#" in spec["key"] else 0) - \
            (1 if len(spec["key"]) > 1 and spec["key"][1] == "b" else 0)
        self.scale_name = spec.get("scale", style["scale"])
        self.scale = [(self.tonic + s) % 12 for s in SCALES[self.scale_name]]
        self.flats = spec.get("flats", False)
        self.rng = random.Random(spec["seed"])
        self.tempo = spec.get("tempo", style["tempo"])
        self.intensity = spec.get("intensity", 1)
        if "variants" in style:
            # The world's figures in one of its variants, so its tunes do not all groove alike.
            style = dict(style)
            style.update(style["variants"][spec.get("variant", spec["seed"] % len(
                style["variants"]))])
            self.style = style
        if "over" in spec:
            style = dict(style)
            style.update(spec["over"])
            self.style = style

    def name_of(self, p):
        """A note name spelt as the key spells it (C# in D minor's leading tone, Bb in F)."""
        letters = "CDEFGAB"
        first = letters.index(self.spec["key"][0])
        for i, pc in enumerate(SCALES[self.scale_name]):
            if (self.tonic + pc) % 12 == p % 12:
                letter = letters[(first + i) % 7]
                acc = (p - NOTE[letter]) % 12
                if acc in (0, 1, 11):
                    shift = {0: 0, 1: 1, 11: -1}[acc]
                    return letter + {0: "", 1: "#", -1: "b"}[shift] + str((p - shift) // 12 - 1)
        names = FLATS if self.flats else SHARPS
        return names[p % 12] + str(p // 12 - 1)

    def notes(self, seq):
        """(length, pitch or list or None) list to words."""
        words = []
        for length, p in seq:
            if p is None:
                w = "."
            elif isinstance(p, list):
                w = "+".join(self.name_of(x) for x in p)
            elif p == "x":
                w = "x"
            else:
                w = self.name_of(p)
            words.append(w if length == 1 else "%s:%s" % (w, fmt(length)))
        return " ".join(words)

    # ---- melody --------------------------------------------------------------------------
    def phrase(self, mel, chords, cells, ending, cadence_last, motif, half=False):
        """Bars of a melody over chords (each a pair of half-bar chords). motif keeps each
        cell's contour, so that the second phrase of a section answers the first."""
        bars = []
        for i, pair in enumerate(chords):
            cname = cells[i % len(cells)]
            last = i == len(chords) - 1
            cell = ENDINGS[ending] if last else CELLS[cname]
            if cname not in motif:
                motif[cname] = mel.contour(len([c for c in cell if c > 0]), self.shape)
            moves = motif[cname] if not last else mel.contour(len([c for c in cell if c > 0]),
                                                               [-1, -1, 1])
            cad = None
            if last:
                cad = pair[1] if half or cadence_last.root not in pair[1].pcs else cadence_last
            centre = (mel.lo + mel.hi) // 2
            anchor = centre + [-1, 2, 4, 0][i % 4]
            bars.append(mel.bar(cell, moves, pair, anchor, cad))
        return bars

    def section_melody(self, kind, chords, lo_shift=0):
        mel = Melody(self.rng, self.tonic, self.scale, self.lo + lo_shift, self.hi + lo_shift)
        mel.tritone = self.scale_name != "lydian"
        cells = self.spec["cells"][kind]
        ending = self.spec.get("endings", {}).get(kind, "long")
        tonic_chord = Chord("i" if self.scale_name in ("minor", "harmonic", "dorian") else "I",
                            self.tonic)
        half = kind in ("B", "BR")
        bars = []
        motif = {}
        n = len(chords)
        for start in range(0, n, 4):
            seg = chords[start:start + 4]
            final = start + 4 >= n
            bars += self.phrase(mel, seg, cells, ending if final else "two",
                                tonic_chord, motif, half=(half and final) or (not final))
        return bars

    def counter(self, bars, chords):
        """A second line under the melody: the chord tone a third to a sixth below each note."""
        out = []
        for bar, pair in zip(bars, chords):
            pos = 0
            line = []
            for length, p in bar:
                chord = pair[0] if pos < 4 else pair[1]
                if p is None or length < 2:
                    line.append((length, None))
                else:
                    q = p - 3
                    while q % 12 not in chord.pcs or p - q < 3:
                        q -= 1
                    line.append((length, q))
                pos += length
            out.append(line)
        return out

    # ---- accompaniment -------------------------------------------------------------------
    def bass_bar(self, pair, style):
        r0 = nearest([pair[0].root], self.bass_center)
        r1 = nearest([pair[1].root], self.bass_center)
        f0 = r0 + (pair[0].intervals[2])
        t0 = r0 + pair[0].intervals[1]
        if style == "root8":
            return [(1, r0)] * 4 + [(1, r1)] * 4
        if style == "octave":
            return [(1, r0), (1, r0 + 12)] * 2 + [(1, r1), (1, r1 + 12)] * 2
        if style == "folk":
            return [(2, r0), (2, r0 + pair[0].intervals[2] - 12 if r0 - 5 >= self.bass_center - 7
                                 else f0), (2, r1), (2, r1 + pair[1].intervals[2])]
        if style == "walk":
            return [(2, r0), (2, t0), (2, r1 + pair[1].intervals[2]), (2, r1 + 12)]
        if style == "long":
            if pair[0].root == pair[1].root:
                return [(8, r0)]
            return [(4, r0), (4, r1)]
        if style == "pulse":
            return [(3, r0), (1, r0), (3, r1), (1, r1 + 7)]
        if style == "march":
            return [(2, r0), (1, None), (1, r0), (2, r1 + pair[1].intervals[2]), (1, None), (1, r1)]
        if style == "drive":
            return [(1, r0), (1, r0), (1, r0 + 12), (1, r0), (1, r1), (1, r1), (1, r1 + 12),
                    (1, r1 + pair[1].intervals[2])]
        if style == "oompah":
            return [(2, r0), (2, f0 - 12 if f0 - 12 >= self.bass_center - 9 else f0),
                    (2, r1), (2, r1 + pair[1].intervals[2])]
        raise ValueError(style)

    def voicing(self, chord, center):
        notes = []
        for pc in chord.pcs:
            notes.append(nearest([pc], center))
        return sorted(notes)

    def pad_bar(self, pair):
        v0 = self.voicing(pair[0], self.pad_center)
        v1 = self.voicing(pair[1], self.pad_center)
        if v0 == v1:
            return [(8, v0)]
        return [(4, v0), (4, v1)]

    def arp_bar(self, pair, figure):
        out = []
        for half, chord in enumerate(pair):
            tones = self.voicing(chord, self.arp_center)
            tones = tones + [t + 12 for t in tones]
            for i in figure[half * 4:half * 4 + 4]:
                out.append((1, None) if i is None else (1, tones[i % len(tones)]))
        return out

    def strum_bar(self, pair, figure):
        out = []
        for half, chord in enumerate(pair):
            v = self.voicing(chord, self.arp_center)
            for w in figure[half * 4:half * 4 + 4]:
                out.append((1, v if w == "x" else None))
        return out

    # ---- writing -------------------------------------------------------------------------
    def write(self):
        st = self.style
        sp = self.spec
        center = self.tonic + 12 * (sp.get("lead_octave", st["lead_octave"]) + 1)
        self.lo = center - st.get("below", 5)
        self.hi = center + st.get("above", 9)
        self.shape = st["shape"]
        self.bass_center = self.tonic + 12 * (st["bass_octave"] + 1) + 3
        self.pad_center = self.tonic + 12 * (st["pad_octave"] + 1) + 5
        self.arp_center = self.tonic + 12 * (st["arp_octave"] + 1) + 5

        bar_seconds = 4 * 60.0 / self.tempo
        form = []
        total = 0.0
        for kind in sp["form"]:
            bars = len(sp["prog"][kind.rstrip("23")].split())
            form.append(kind)
            total += bars * bar_seconds
        self.loop_seconds = total

        patterns = []  # (name, {instrument: [bars of notes]})
        order = []
        intro_prog = [halves(t, self.tonic) for t in sp["prog"]["I"].split()]
        intro_bars = len(intro_prog)
        body = {}
        mel_cache = {}
        for kind in ["I"] + sp["form"]:
            base = kind.rstrip("23")
            variant = kind[len(base):]
            chords = [halves(t, self.tonic) for t in sp["prog"][base].split()]
            nbars = len(chords)
            voices = {}
            level = st["levels"].get(kind, st["levels"].get(base, 1)) + \
                (1 if self.intensity >= 2 and kind not in ("I", "BR") else 0)
            level = min(level, 3)
            if base == "I":
                lead = [[(8, None)] for _ in chords]
                if sp.get("intro_tune"):
                    lead[-2:] = self.section_melody("A", chords[-2:])
            else:
                if base not in mel_cache:
                    mel_cache[base] = self.section_melody(base, chords,
                                                          st.get("shift", {}).get(base, 0))
                lead = mel_cache[base]
                if variant == "3" and st.get("octave_up_last"):
                    lead = [[(l, None if p is None else p + 12) for l, p in bar] for bar in lead]
            voices["lead"] = lead
            if variant and "counter" in st["instruments"]:
                voices["counter"] = self.counter(lead, chords)
            voices["bass"] = [self.bass_bar(c, st["bass"][min(level, len(st["bass"]) - 1)])
                              for c in chords]
            if "pad" in st["instruments"]:
                voices["pad"] = [self.pad_bar(c) for c in chords]
            if "arp" in st["instruments"] and level >= st.get("arp_from", 1):
                fig = st["arp"][(len(order) + (1 if variant else 0)) % len(st["arp"])]
                voices["arp"] = [self.arp_bar(c, fig) for c in chords]
            if "strum" in st["instruments"] and level >= 1:
                voices["strum"] = [self.strum_bar(c, st["strum"]) for c in chords]
            if "drip" in st["instruments"]:
                voices["drip"], voices["drip2"] = self.drips(chords, level)
            for drum, figs in st["drums"].items():
                fig = figs[min(level, len(figs) - 1)]
                bars = []
                for i in range(nbars):
                    f = fig
                    if i == nbars - 1 and drum in st.get("fill", {}) and level >= 1:
                        f = st["fill"][drum]
                    bars.append(drum_bar(f))
                voices[drum] = bars
            if base == "I":
                # Nothing of the intro may ring past the loop point: what rings there is heard
                # again at every loop, cut in mid-wave.
                for inst, bars in voices.items():
                    bars[-1] = self.trim_release(bars[-1], inst)
            # Two bars to a pattern.
            for p in range(0, nbars, 2):
                name = "%s%d" % (kind.lower(), p // 2 + 1)
                if base == "I":
                    name = "intro%d" % (p // 2 + 1)
                patterns.append((name, {k: v[p:p + 2] for k, v in voices.items()}))
                order.append(name)
        self.patterns = patterns
        self.order = order
        self.intro_patterns = (intro_bars + 1) // 2
        return self.render_text()

    def release(self, inst):
        """How long an instrument's note rings after its written end (or after its start,
        for those that play their own envelope), in steps, rounded up."""
        body = dict(self.style["instruments"][inst])
        body.update({k: v for k, v in self.spec.get("instruments", {}).get(inst, {}).items()
                     if v is not None})
        seconds = body.get("decay", 0.2)
        if body.get("hold") == "no":
            seconds += body.get("attack", 0) + body.get("sustain", 0.1)
        step = 30.0 / self.tempo
        return int(seconds / step + 0.999)

    def trim_release(self, bar, inst):
        held = self.style["instruments"][inst].get("hold") != "no"
        limit = 8 - self.release(inst)
        out, pos = [], 0
        for length, p in bar:
            end = pos + length if held else pos
            if p is not None and end > limit:
                keep = limit - pos if held else 0
                if keep > 0:
                    out.append((keep, p))
                    out.append((length - keep, None))
                else:
                    out.append((length, None))
            else:
                out.append((length, p))
            pos += length
        return out

    def drips(self, chords, level):
        one, two = [], []
        for pair in chords:
            b1 = [(1, None)] * 8
            b2 = [(1, None)] * 8
            for _ in range(self.rng.choice([1, 1, 2]) if level else 1):
                pos = self.rng.randrange(0, 5)
                tone = self.rng.choice(pair[0].pcs)
                p = nearest([tone], self.tonic + 12 * 7 + self.rng.choice([0, 5]))
                b1[pos] = (1, p)
                b2[pos + 3] = (1, p)
            one.append(b1)
            two.append(b2)
        return one, two

    def render_text(self):
        st, sp = self.style, self.spec
        lines = []
        lines.append("# music table entry %s. %s" % (sp["entry"], sp["about"]))
        lines.append("# %s, %s, %d beats a minute."
                     % (sp["key"] + " " + {"major": "major", "minor": "minor",
                                            "harmonic": "harmonic minor", "lydian": "lydian",
                                            "dorian": "dorian"}[self.scale_name],
                        st["mood"], self.tempo))
        lines.append("# Written by tools/compose.py: change the tune there and write it again.")
        lines.append("tempo %d" % self.tempo)
        lines.append("step 1/2")
        lines.append("volume %s" % sp.get("volume", st.get("volume", "0.5")))
        lines.append("")
        used = set()
        for _, voices in self.patterns:
            used.update(voices.keys())
        for inst, body in st["instruments"].items():
            if inst not in used:
                continue
            over = sp.get("instruments", {}).get(inst, {})
            merged = dict(body)
            merged.update(over)
            lines.append("instrument " + inst)
            for k, v in merged.items():
                if v is None:
                    continue
                lines.append("  %s %s" % (k, v))
            lines.append("end")
            lines.append("")
        for name, voices in self.patterns:
            lines.append("pattern " + name)
            for inst in st["instruments"]:
                if inst not in voices:
                    continue
                seq = [n for bar in voices[inst] for n in bar]
                seq = merge_rests(seq)
                lines.append("  %-7s %s" % (inst, self.notes(seq)))
            lines.append("end")
            lines.append("")
        ip = self.intro_patterns
        lines.append("song " + " ".join(self.order[:ip]) + " | " + " ".join(self.order[ip:]))
        return "\n".join(lines) + "\n"


def merge_rests(seq):
    out = []
    for length, p in seq:
        if p is None and out and out[-1][1] is None:
            out[-1] = (out[-1][0] + length, None)
        else:
            out.append((length, p))
    return out


def drum_bar(fig):
    """A drum figure of 8 eighths: x hit, . rest, s two sixteenths, f four thirty-seconds."""
    out = []
    for ch in fig.replace(" ", ""):
        if ch == "x":
            out.append((1, "x"))
        elif ch == ".":
            out.append((1, None))
        elif ch == "s":
            out += [(0.5, "x"), (0.5, "x")]
    return out


def fmt(v):
    if v == int(v):
        return str(int(v))
    return {0.5: "1/2", 1.5: "3/2", 0.25: "1/4"}[v]


from compose_styles import STYLES, TUNES  # noqa: E402  (the tunes' own data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", action="append")
    ap.add_argument("--calibrate")
    args = ap.parse_args()
    for name, spec in TUNES.items():
        if args.only and name not in args.only:
            continue
        path = os.path.join(MUSIC, name + ".music")
        if not args.calibrate and os.path.exists(path):
            # Keep the loudness the last calibration gave the tune.
            with open(path) as f:
                old = re.search(r"^volume (\S+)$", f.read(), re.M)
            if old:
                spec["volume"] = old.group(1)
        tune = Tune(name, spec, STYLES[spec["style"]])
        text = tune.write()
        with open(path, "w") as f:
            f.write(text)
        if args.calibrate:
            out = subprocess.run([args.calibrate, path], capture_output=True, text=True,
                                 check=True).stdout
            rms = float(re.search(r"rms ([0-9.]+)", out).group(1))
            peak = float(re.search(r"peak ([0-9.]+)", out).group(1))
            vol = float(re.search(r"^volume (\S+)$", text, re.M).group(1))
            target = TARGET_RMS[spec.get("loudness", spec["style"])]
            scale = min(target / rms, 0.72 / peak)
            newvol = round(vol * scale, 3)
            text = re.sub(r"^volume \S+$", "volume %s" % newvol, text, count=1, flags=re.M)
            with open(path, "w") as f:
                f.write(text)
            spec["volume"] = newvol
        print("%-22s loop %.1f s" % (name, tune.loop_seconds))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
