#!/usr/bin/env python3
"""Takes the pictures of the level-object catalogue (docs/content-format.md) in a real window.

    python3 scripts/object_pictures.py [--quimby build/app/quimby] [--only NAME...]

For each gallery, one window screenshot (docs/screenshots/gallery_<group>.png) with the hero at
the gallery's chosen place; for each object, a screenshot without the level's on-screen
controls and with the hero spawned 6 units to its right (or where its entry says), cut to the object
(docs/screenshots/objects_<name>.png). An object of a world without a gallery is taken where a
shipped level of that world places it (its entry names the level). The spawn and the camera rig
are moved in a copy of the content, so the shipped levels stay as they are. The cut uses the camera's position from the
run's trace: a world point (x, y) is the pixel (640 + (x - cx) * s, 360 - (y - cy) * s), with
s = 720 / (2 * 5.5) pixels per unit (the level camera's orthographic size). Needs xvfb-run
(bash scripts/setup.sh installs it); PNGs are read and written with Python alone.
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHOTS = os.path.join(ROOT, "docs", "screenshots")
WIDTH, HEIGHT = 1280, 720
SCALE = HEIGHT / (2 * 5.5)
HERO_AWAY = 6  # units right of the object: out of its cut, clear of its trigger areas
AT = 1.2  # seconds: the camera has framed the hero, before his first beat jump

# Each gallery's picture: the hero's place (x) for the whole-window shot.
GALLERIES = {
    "pickups": 26, "bounce": 60, "traps": 30, "keys": 24,
    "hazards": 30, "dialogue": 20, "enemies": 30, "setpieces": 20, "shooters": 18, "tower": 35,
}

# (gallery, object name in the map, picture name, cut width and height in units, the cut's
# centre offset from the object in units[, options: "follow", a watch target, for an object that
# moves by itself (the boss fairy after the hero): cut where the trace has it at the screenshot;
# "hero", the hero's place (x from the object, y) when he must stand on a ledge for the camera
# to frame a high object; "lower", units to move the object down in the copy when the camera never
# frames it whole where its level hangs it]). One picture
# per object of the catalogue that shows at the start (the poison, the witch, the earthquake, the
# partner and the shots show only once they act).
OBJECTS = [
    ("pickups", "dashPotion1", "dash_potion", 3, 3, (0, 0.3)),
    ("pickups", "jumpPotion1", "jump_potion", 3, 3, (0, 0.3)),
    ("pickups", "shield1", "jump_protector", 3, 3, (0, 0.3)),
    ("pickups", "mushroom1", "mushroom", 3, 3, (0, 0.5)),
    ("pickups", "fairy1", "fairy", 3, 3, (0, 0.3)),
    ("pickups", "transformer1", "transformer", 4, 4, (0, 0.5)),
    ("pickups", "glider1", "glider", 3, 3, (0, 0.3)),
    ("bounce", "Trampoline", "trampoline", 3, 2.5, (0, 0.5)),
    ("bounce", "PushableTrampoline", "trampoline_pushable", 3, 3, (0, 0.5)),
    ("bounce", "WindUp", "wind_up", 4, 4.5, (0, -2)),
    ("bounce", "WindRight", "wind_side", 5, 4, (0, -1)),
    ("bounce", "Platform", "moving_platform", 5, 2.5, (2.5, 0)),
    ("bounce", "LockedWind", "locked_wind", 3.5, 5, (0, 1.5)),
    ("traps", "trap", "trap_platform", 4, 4, (0, -0.5)),
    ("traps", "crumble3", "crumble_block", 6, 2.5, (0, 0.3)),
    ("traps", "breakable3", "breakable_block", 4, 2.5, (0.5, 0)),
    ("traps", "dynamite1", "dynamite", 3, 2.5, (0, 0.3)),
    ("traps", "tnt", "tnt_crate", 4, 4, (0, -1.5)),
    ("keys", "key", "key", 3, 2.5, (0, 0.3)),
    ("keys", "barrier", "locked_barrier", 3, 4, (0, 0)),
    ("keys", "coin2", "coin", 5, 2, (0, 0)),
    ("keys", "coinDoor", "coin_door", 3, 4, (0, 0)),
    ("keys", "chest", "chest", 3, 2.5, (0, 0.3)),
    ("keys", "target", "practice_target", 3, 4, (0, 0)),
    ("keys", "blueDoor", "blue_door", 3, 4, (0, 0)),
    ("keys", "lever", "lever", 3, 2.5, (0, 0.3)),
    ("keys", "gateCero", "lever_gate", 3, 4, (0, 0)),
    ("keys", "switch", "electric_switch", 5, 2.5, (1.5, 0.3)),
    ("keys", "poweredGate", "powered_gate", 3, 4, (0, 0)),
    ("hazards", "saw", "saw_mover", 4, 4, (0, 0)),
    ("hazards", "gnome", "gnome_mover", 4, 3, (0, 0.5)),
    ("hazards", "lantern", "changing_light", 3, 3, (0, 0.5)),
    ("hazards", "blocks", "changing_blocks", 5, 4, (0, 0)),
    ("hazards", "crystal", "crystal", 3, 3, (0, 0.5)),
    ("hazards", "smokeClosed", "smoke_barrier", 4, 5, (0, 0)),
    ("dialogue", "Talker", "talker", 4, 3.5, (0, 0.5)),
    ("dialogue", "Companion", "light_companion", 3, 3, (0, 0)),
    ("enemies", "vole", "vole", 3, 2.5, (0, 0.3)),
    ("enemies", "gnome", "gnome_bomber", 3, 3, (0, 0)),
    ("enemies", "binoculars", "binoculars", 3, 3, (0, 0.3)),
    ("enemies", "bat", "thorn_bat", 3, 3, (0, 0)),
    ("enemies", "robotFlying", "robot_flying", 3, 3, (0, 0)),
    ("enemies", "robot", "robot_simple", 4, 3, (0, 0.5)),
    ("setpieces", "pidgeon", "pidgeon", 3, 2.5, (0, 0.5)),
    ("setpieces", "eye", "eye", 3, 3, (0, 0)),
    ("setpieces", "rune", "rune", 4, 3.5, (0, 1)),
    ("setpieces", "activeMe", "active_me", 6.5, 8, (-1, 3.5)),
    ("setpieces", "musicStop", "music_stop", 3, 3, (0, 0.5)),
    ("setpieces", "structure1", "arena_structure", 5, 5, (0, 2)),
    ("setpieces", "crystal1", "crystal_protector", 3, 3, (0, 0)),
    ("setpieces", "teleporter", "secret_teleporter", 3, 4, (0, 1)),
    ("shooters", "turret", "turret", 4, 3.5, (0, 0.5), {"hero": (HERO_AWAY, 13)}),
    ("shooters", "bombDrop", "gnome_bomb", 3, 3, (0, 0)),
    ("shooters", "lava", "lava_fireball", 4.5, 5, (0, 1.5), {"hero": (3.5, 13)}),
    ("shooters", "burst", "burst", 4, 4, (0, 0), {"hero": (1.5, 17)}),
    ("tower", "torch2", "tower_torch", 3, 3, (0, 0)),
    ("tower", "window", "tower_window", 3, 4, (0, 0)),
    ("tower", "banner", "tower_banner", 3, 4, (0, -1)),
    ("tower", "candles", "tower_candles", 3, 2.5, (0, 0)),
    ("tower", "cauldron", "tower_cauldron", 3.5, 3, (0, 0.3)),
    ("tower", "fairy", "fairy_boss", 3, 3, (0, 0), {"follow": "tag:hadaBoss.position"}),
    # The worlds without a gallery: each object where a level of its world places it.
    ("nivel_12", "ride1", "dream_cloud_ride", 4, 2, (0, 0.1)),
    ("nivel_12", "lift", "dream_cloud_lift", 4, 2, (0, 0.1), {"hero": (-6, None)}),
    ("nivel_13", "pillow1", "dream_pillow", 3, 2, (0, 0.4)),
    ("nivel_11", "star1", "dream_star", 3, 3, (0, 0)),
    ("nivel_11", "lantern1", "dream_lantern", 3, 3.5, (0, -1)),
    ("nivel_12", "moon1", "dream_moon", 3, 3.5, (0, -1)),
    ("nivel_11", "sheep1", "dream_sheep", 3, 2.5, (0, 0)),
    ("nivel_12", "clock1", "dream_clock", 2.5, 2.5, (0, 0)),
    ("nivel_11", "blocks", "dream_blocks_nivel_11", 7.5, 3, (31, 5.5), {"hero": (26, 6)}),
    ("nivel_12", "blocks", "dream_blocks_nivel_12", 7, 4, (102.5, 11), {"hero": (96, 12)}),
    ("nivel_15", "blocks", "dream_blocks_nivel_15", 7.5, 3, (32, 5.5), {"hero": (27, 6)}),
    ("nivel_16", "lamp1", "factory_lamp", 3, 5, (0, 1)),
    ("nivel_16", "beacon1", "factory_beacon", 2.5, 3, (0, 1)),
    ("nivel_16", "furnace2", "factory_furnace", 4, 4, (0, 1.5)),
    ("nivel_16", "chimney1", "factory_chimney", 3, 4.5, (0, 1.8)),
    ("nivel_16", "sparks2", "factory_sparks", 3, 3, (0, 0)),
    ("nivel_16", "gear1", "factory_gear", 2.5, 2.5, (0, 0)),
    ("nivel_16", "conveyor1", "factory_conveyor", 5, 2.5, (0, 0.8)),
    ("nivel_23", "stones", "tower_changing_blocks", 9, 3, (4, 0.3), {"hero": (-3, 6)}),
    ("nivel_7", "glow11", "cave_mushrooms", 3, 2.5, (0, 0.2)),
    ("nivel_7", "glow12", "cave_crystals", 3, 2.5, (0, 0.2)),
    ("nivel_7", "lantern16", "cave_lantern", 3, 3, (0, 0)),
    ("nivel_7", "stalactite22", "cave_stalactite", 2.5, 3.5, (0, -1.4), {"lower": 2}),
    ("nivel_1", "spikes1", "spikes", 3, 2, (0, 0.2), {"hero": (-HERO_AWAY, None)}),
    ("nivel_1", "flightSign", "sign_fly", 3, 3, (0, 0)),
]


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind in (3, 4):
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up, corner = previous[i], previous[i - channels] if i >= channels else 0
                if kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                else:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                    line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    """8-bit RGB, each row filtered by its left neighbour (cartoon art packs well that way)."""
    raw = bytearray()
    for line in rows:
        raw.append(1)
        raw += bytes(line[:3]) + bytes((line[i] - line[i - 3]) & 0xFF for i in range(3, len(line)))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def cut(shot, out, left, top, w, h):
    width, height, channels, rows = read_png(shot)
    left, top = max(0, min(left, width - w)), max(0, min(top, height - h))
    picked = []
    for y in range(top, top + h):
        line = rows[y][left * channels:(left + w) * channels]
        if channels == 4:
            line = bytearray(b for i, b in enumerate(line) if i % 4 != 3)
        picked.append(line)
    write_png(out, w, h, picked)


def level_objects(level):
    for layer in level["layers"]:
        for o in layer.get("objects", []):
            yield o


def object_centre(level, o):
    """World centre of a Tiled object (y up, one unit a tile)."""
    tile, rows = level["tilewidth"], level["height"]
    x, y = o["x"], o["y"]
    if not o.get("point") and not o.get("polygon") and o.get("width"):
        x, y = x + o["width"] / 2, y + o["height"] / 2
    return x / tile, rows - y / tile


def scene_of(gallery):
    """A gallery's scene; an entry may also name a shipped level (`nivel_12`) whose world has no
    gallery, to picture the object where the level places it."""
    return f"gallery_{gallery}" if gallery in GALLERIES else gallery


def place_hero(content, gallery, x, interface=True, y=None, lower=None):
    """The gallery (or level) in the copied content with its spawn and camera rig moved to x; without
    `interface`, also without the level's on-screen controls, counters and menus, which would
    stand over the objects. `lower` (object name, units) moves one object down in the copy, for an
    object the level's camera never frames whole."""
    path = os.path.join(content, "levels", f"{scene_of(gallery)}.tmj")
    level = json.load(open(os.path.join(ROOT, "content", "levels", f"{scene_of(gallery)}.tmj")))
    for layer in level["layers"]:
        if "objects" in layer and not interface:
            layer["objects"] = [o for o in layer["objects"]
                                if o.get("name") not in ("levelUi", "gameMenu")]
    for o in level_objects(level):
        if lower and o.get("name") == lower[0]:
            o["y"] += lower[1] * level["tilewidth"]
        if o.get("name") in ("spawn", "cameraRig"):
            o["x"] = x * level["tilewidth"]
            if y is not None:  # the rig keeps its height above the spawn
                old = json.load(open(os.path.join(ROOT, "content", "levels", f"{scene_of(gallery)}.tmj")))
                spawn = next(s for s in level_objects(old) if s.get("name") == "spawn")
                o["y"] += (level["height"] - y) * level["tilewidth"] - spawn["y"]
    json.dump(level, open(path, "w"))


def window_shot(quimby, content, gallery, out_png, trace, follow=None):
    """A screenshot of the gallery in a window under a virtual X server; the camera's place in
    the screenshot's frame, from the run's trace (and the place of `follow`, when given)."""
    watch = "tag:MainCamera.position" + (f",{follow}" if follow else "")
    data = tempfile.mkdtemp(prefix="quimby-pictures-data-")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    for f in (out_png, trace):
        if os.path.exists(f):
            os.remove(f)
    game = subprocess.Popen(
        ["xvfb-run", "-a", "-s", f"-screen 0 {WIDTH}x{HEIGHT}x24", quimby, "--content", content,
         "--data-dir", data, "--scene", scene_of(gallery), "--screenshot", out_png, "--at",
         str(AT), "--trace", trace, "--watch", watch],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = time.time() + 60
        while time.time() < deadline and game.poll() is None:
            if os.path.exists(out_png) and os.path.getsize(out_png) > 0:
                time.sleep(0.3)  # the file written out
                break
            time.sleep(0.1)
    finally:
        if game.poll() is None:
            os.killpg(game.pid, 15)
        game.wait()
        shutil.rmtree(data, ignore_errors=True)
    if not os.path.exists(out_png):
        sys.exit(f"no screenshot of {scene_of(gallery)} (does the window open?)")
    for line in open(trace):
        r = json.loads(line)
        if r["scene"] == scene_of(gallery) and r["t"] >= AT and r["v"]["tag:MainCamera.position"]:
            p = r["v"]["tag:MainCamera.position"]
            if not follow:
                return p["x"], p["y"]
            if not r["v"].get(follow):
                sys.exit(f"no {follow} in the trace of {scene_of(gallery)}")
            return p["x"], p["y"], r["v"][follow]["x"], r["v"][follow]["y"]
    sys.exit(f"no camera in the trace of {scene_of(gallery)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quimby", default=os.path.join(ROOT, "build", "app", "quimby"))
    parser.add_argument("--only", nargs="*", default=None, help="galleries or pictures to take")
    args = parser.parse_args()
    if not shutil.which("xvfb-run"):
        sys.exit("no xvfb-run: bash scripts/setup.sh installs it")
    work = tempfile.mkdtemp(prefix="quimby-pictures-")
    try:
        content = os.path.join(work, "content")
        shutil.copytree(os.path.join(ROOT, "content"), content)
        shot, trace = os.path.join(work, "shot.png"), os.path.join(work, "trace.jsonl")
        wanted = lambda *names: args.only is None or any(n in args.only for n in names)
        for gallery, x in GALLERIES.items():
            if not wanted(gallery, f"gallery_{gallery}"):
                continue
            place_hero(content, gallery, x)
            window_shot(args.quimby, content, gallery, shot, trace)
            shutil.copy(shot, os.path.join(SHOTS, f"gallery_{gallery}.png"))
            print(f"gallery_{gallery}.png")
        for gallery, name, picture, w, h, (dx, dy), *options in OBJECTS:
            options = options[0] if options else {}
            follow, (hx, hy) = options.get("follow"), options.get("hero", (HERO_AWAY, None))
            if not wanted(gallery, picture):
                continue
            level = json.load(open(os.path.join(ROOT, "content", "levels", f"{scene_of(gallery)}.tmj")))
            o = next(o for o in level_objects(level) if o.get("name") == name)
            ox, oy = object_centre(level, o)
            lower = (name, options["lower"]) if "lower" in options else None
            oy -= lower[1] if lower else 0
            place_hero(content, gallery, ox + hx, interface=False, y=hy, lower=lower)
            if follow:
                cx, cy, ox, oy = window_shot(args.quimby, content, gallery, shot, trace, follow)
            else:
                cx, cy = window_shot(args.quimby, content, gallery, shot, trace)
            pw, ph = round(w * SCALE), round(h * SCALE)
            left = round(WIDTH / 2 + (ox + dx - cx) * SCALE - pw / 2)
            top = round(HEIGHT / 2 - (oy + dy - cy) * SCALE - ph / 2)
            out = os.path.join(SHOTS, f"objects_{picture}.png")
            cut(shot, out, left, top, pw, ph)
            print(f"objects_{picture}.png {os.path.getsize(out) // 1024} KB (camera at {cx:.1f}, {cy:.1f})")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
