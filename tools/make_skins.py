#!/usr/bin/env python3
"""Writes the hero's skins from content/hero/skins/palettes.json and the base art.

For every skin NN (01..20) it writes content/hero/skins/NN/: the hero's frames with the base
colours replaced (sprites/*.svg), copies of the base clips naming those frames, and
hero.controller.json with the base states and transitions. Frames that carry none of the
replaced colours (the robot frames of "pupaMetal") stay shared. It also writes the gallery
scene content/scenes/skins_gallery.json, which shows the idle frame of every look.

    tools/make_skins.py                 write the files (only those whose text changes)
    tools/make_skins.py --check         exit 1 when the files on disk differ from what it would write
    tools/make_skins.py --controllers   print the playerCustom.controllers array for the hero template

Exit codes: 0 done or up to date, 1 --check found differences, 2 bad palettes or base art
(one message naming the file, the item and the problem).
"""

import argparse
import copy
import json
import re
import sys
from pathlib import Path, PurePosixPath

TOOL = "tools/make_skins.py"
BASE_CONTROLLER = "hero/animations/hero.controller.json"
ROBOT_CONTROLLERS = ["hero/animations/robot.controller.json", "hero/animations/robot_glider.controller.json"]
SKINS_FOLDER = "hero/skins"
PALETTES = SKINS_FOLDER + "/palettes.json"
GALLERY_SCENE = "scenes/skins_gallery.json"
GALLERY_BAND = SKINS_FOLDER + "/gallery_band.svg"
SKIN_COUNT = 20
ROLES = ("suit", "trim", "skin", "outline")
# Roles whose colour marks a frame as the hero's own (the outline is shared with the robot).
MARKING_ROLES = ("suit", "trim", "skin")
COLOUR = re.compile(r"#[0-9a-fA-F]{6}\b")
FOLDER = re.compile(r"^\d\d$")

# The gallery's backdrop bands: the moods of the worlds the hero must read against. The
# headless picture is 16:9, which the camera size below assumes.
GALLERY_BANDS = [
    ("forest", "#4f7d3b"),
    ("cave", "#22395a"),
    ("dream", "#6a4c93"),
    ("industry", "#6b6f76"),
    ("tower", "#7a2e2e"),
]
GALLERY_COLUMNS = 7


class ContentProblem(Exception):
    """Bad palettes or base art; the message names the file, the item and the problem."""


def inside(content, relative, where):
    """The file of a content path; links out of the content folder are refused."""
    path = content / relative
    if not path.resolve().is_relative_to(content):
        raise ContentProblem(f"{where}: '{relative}' leads out of the content folder")
    return path


def read_json(content, relative, where=None):
    named_by = f" (named by {where})" if where else ""
    path = inside(content, relative, where or f"content/{relative}")
    try:
        text = path.read_text(encoding="utf-8")
    except OSError as e:
        raise ContentProblem(f"content/{relative}: cannot read the file ({e.strerror}){named_by}")
    try:
        return json.loads(text)
    except json.JSONDecodeError as e:
        raise ContentProblem(f"content/{relative}: malformed JSON at line {e.lineno}: {e.msg}")


def content_path(folder, relative, where):
    """A path written relative to `folder` as a content-relative path that stays inside."""
    parts = []
    for part in (PurePosixPath(folder) / relative).parts:
        if part == "..":
            if not parts:
                raise ContentProblem(f"{where}: the path '{relative}' leaves the content folder")
            parts.pop()
        elif part != ".":
            parts.append(part)
    if PurePosixPath(relative).is_absolute() or not parts:
        raise ContentProblem(f"{where}: the path '{relative}' is not a content path")
    return "/".join(parts)


def check_colour(value, where):
    if not isinstance(value, str) or not re.fullmatch(r"#[0-9a-fA-F]{6}", value):
        raise ContentProblem(f"{where}: {json.dumps(value)} is not a colour written #rrggbb")
    return value.lower()


def read_palettes(content):
    data = read_json(content, PALETTES)
    file = f"content/{PALETTES}"
    if not isinstance(data, dict):
        raise ContentProblem(f"{file}: the file must hold an object")
    for key in data:
        if key not in ("comment", "base", "skins"):
            raise ContentProblem(f"{file}: unknown field '{key}'")
    base = data.get("base")
    if not isinstance(base, dict):
        raise ContentProblem(f"{file}: the field 'base' must be an object with {', '.join(ROLES)}")
    for key in base:
        if key not in ROLES:
            raise ContentProblem(f"{file}: base: unknown field '{key}'")
    base_colours = {}
    for role in ROLES:
        if role not in base:
            raise ContentProblem(f"{file}: base: the field '{role}' is missing")
        base_colours[role] = check_colour(base[role], f"{file}: base: field '{role}'")
    if len(set(base_colours.values())) != len(ROLES):
        raise ContentProblem(f"{file}: base: two roles share a colour, so a skin could not tell them apart")

    skins = data.get("skins")
    if not isinstance(skins, list) or len(skins) != SKIN_COUNT:
        raise ContentProblem(f"{file}: the field 'skins' must be an array of {SKIN_COUNT} skins")
    result = []
    looks = {tuple(base_colours[r] for r in ROLES): "the base look"}
    for index, skin in enumerate(skins):
        where = f"{file}: skins[{index}]"
        if not isinstance(skin, dict):
            raise ContentProblem(f"{where}: a skin must be an object")
        name = skin.get("name")
        if not isinstance(name, str) or not name.strip():
            raise ContentProblem(f"{where}: the field 'name' must be a non-empty string")
        where = f"{where} '{name}'"
        for key in skin:
            if key not in ("comment", "number", "name") + ROLES:
                raise ContentProblem(f"{where}: unknown field '{key}'")
        number = skin.get("number")
        if not isinstance(number, int) or isinstance(number, bool) or number != index + 1:
            raise ContentProblem(
                f"{where}: the field 'number' must be {index + 1} (skins are listed in order from 1)")
        colours = {}
        for role in ROLES:
            if role in skin:
                colours[role] = check_colour(skin[role], f"{where}: field '{role}'")
            elif role in ("suit", "trim"):
                raise ContentProblem(f"{where}: the field '{role}' is missing")
            else:
                colours[role] = base_colours[role]
        look = tuple(colours[r] for r in ROLES)
        if look in looks:
            raise ContentProblem(f"{where}: the same colours as {looks[look]}")
        looks[look] = f"skin {number} '{name}'"
        result.append({"number": number, "name": name, "colours": colours})
    return base_colours, result


def sprite_references(clip, where):
    """Every sprite path of the clip's sprite tracks, with a setter to rewrite it."""
    refs = []
    tracks = clip.get("tracks", [])
    if not isinstance(tracks, list):
        raise ContentProblem(f"{where}: 'tracks' must be an array")
    for t, track in enumerate(tracks):
        if not isinstance(track, dict) or track.get("type") != "sprite":
            continue
        frames = track.get("frames")
        if isinstance(frames, list):
            for i, frame in enumerate(frames):
                refs.append((frame, f"{where}: tracks[{t}]: frames[{i}]", frames, i))
        keys = track.get("keys")
        if isinstance(keys, list):
            for i, key in enumerate(keys):
                if isinstance(key, dict) and "sprite" in key:
                    refs.append((key["sprite"], f"{where}: tracks[{t}]: keys[{i}]", key, "sprite"))
    for value, item, _, _ in refs:
        if not isinstance(value, str) or not value:
            raise ContentProblem(f"{item}: a sprite must be a content path")
    return refs


class BaseArt:
    """The base controller, its clips and the frames they name."""

    def __init__(self, content, base_colours):
        self.controller = read_json(content, BASE_CONTROLLER)
        file = f"content/{BASE_CONTROLLER}"
        folder = str(PurePosixPath(BASE_CONTROLLER).parent)
        states = self.controller.get("states") if isinstance(self.controller, dict) else None
        if not isinstance(states, list) or not states:
            raise ContentProblem(f"{file}: the field 'states' must be a non-empty array")
        self.clips = {}  # clip content path -> parsed clip
        self.clip_names = {}  # clip content path -> file name in a skin folder
        self.state_clips = []  # (state index, clip content path)
        for s, state in enumerate(states):
            clip = state.get("clip") if isinstance(state, dict) else None
            if not isinstance(clip, str):
                raise ContentProblem(f"{file}: states[{s}]: the field 'clip' must be a path")
            path = content_path(folder, clip, f"{file}: states[{s}]")
            self.state_clips.append((s, path))
            if path not in self.clips:
                self.clips[path] = read_json(content, path, f"{file}: states[{s}]")
                if not isinstance(self.clips[path], dict):
                    raise ContentProblem(f"content/{path}: the file must hold an object")
                self._claim_name(self.clip_names, path, f"{file}: states[{s}]")

        self.sprites = {}  # sprite content path -> SVG text, for the frames a skin recolours
        self.sprite_names = {}
        marks = {base_colours[r] for r in MARKING_ROLES}
        for path, clip in self.clips.items():
            for sprite, item, _, _ in sprite_references(clip, f"content/{path}"):
                if sprite in self.sprites or "#" in sprite:
                    continue
                if not sprite.lower().endswith(".svg"):
                    continue  # bitmaps cannot be recoloured here; they stay shared
                content_path(".", sprite, item)
                try:
                    text = inside(content, sprite, item).read_text(encoding="utf-8")
                except OSError as e:
                    raise ContentProblem(f"{item}: cannot read the sprite '{sprite}' ({e.strerror})")
                if {c.lower() for c in COLOUR.findall(text)} & marks:
                    self.sprites[sprite] = text
                    self._claim_name(self.sprite_names, sprite, item)

    @staticmethod
    def _claim_name(names, path, where):
        name = PurePosixPath(path).name
        for other, taken in names.items():
            if taken == name:
                raise ContentProblem(
                    f"{where}: '{path}' and '{other}' have the same file name, so a skin folder cannot hold both")
        names[path] = name


def note(source, skin):
    return (f"Generated by {TOOL} from {source} for skin {skin['number']} \"{skin['name']}\"; "
            f"edit the base art or {PALETTES} and rerun it.")


def recolour_svg(text, source, skin, base_colours):
    mapping = {base_colours[r]: skin["colours"][r] for r in ROLES}
    recoloured = COLOUR.sub(lambda m: mapping.get(m.group(0).lower(), m.group(0)), text)
    comment = f"<!-- {note(source, skin)} -->\n"
    if recoloured.startswith("<?xml"):
        end = recoloured.find("?>") + 2
        return recoloured[:end] + "\n" + comment + recoloured[end:].lstrip("\n")
    return comment + recoloured


def with_comment(document, text):
    """The document with `text` as its first key; a base comment is kept after it."""
    out = {"comment": text if "comment" not in document else f"{text} Base: {document['comment']}"}
    out.update((k, v) for k, v in document.items() if k != "comment")
    return out


def dump(document):
    return json.dumps(document, indent=2, ensure_ascii=False) + "\n"


def skin_folder(skin):
    return f"{SKINS_FOLDER}/{skin['number']:02d}"


def controllers_list(skins):
    return [BASE_CONTROLLER] + [f"{skin_folder(s)}/hero.controller.json" for s in skins] + ROBOT_CONTROLLERS


def skin_files(art, skin, base_colours):
    folder = skin_folder(skin)
    files = {}
    for sprite, text in art.sprites.items():
        files[f"{folder}/sprites/{art.sprite_names[sprite]}"] = recolour_svg(text, sprite, skin, base_colours)
    for path, clip in art.clips.items():
        clip = copy.deepcopy(clip)
        for sprite, _, holder, key in sprite_references(clip, path):
            if sprite in art.sprites:
                holder[key] = f"{folder}/sprites/{art.sprite_names[sprite]}"
        files[f"{folder}/{art.clip_names[path]}"] = dump(with_comment(clip, note(path, skin)))
    controller = copy.deepcopy(art.controller)
    for s, path in art.state_clips:
        controller["states"][s]["clip"] = art.clip_names[path]
    files[f"{folder}/hero.controller.json"] = dump(with_comment(controller, note(BASE_CONTROLLER, skin)))
    return files


def gallery_files(art, skins):
    idle = None
    for s, path in art.state_clips:
        if art.controller["states"][s].get("name") == "idle":
            refs = sprite_references(art.clips[path], path)
            idle = refs[0][0] if refs else None
    if idle is None or idle not in art.sprites:
        raise ContentProblem(f"content/{BASE_CONTROLLER}: no state 'idle' whose clip shows a recolourable frame, "
                             "so the gallery has nothing to show")
    looks = [("0 base", idle)]
    looks += [(f"{s['number']} {s['name']}", f"{skin_folder(s)}/sprites/{art.sprite_names[idle]}") for s in skins]

    rows = -(-len(looks) // GALLERY_COLUMNS)
    cell_w, cell_h = 1.2, 1.3
    width, height = GALLERY_COLUMNS * cell_w, rows * cell_h
    entities = [{
        "name": "Main Camera",
        "tag": "MainCamera",
        "position": [0, 0],
        "components": [{
            "type": "Camera",
            "orthographicSize": round(max(height, width * 9 / 16) / 2 + 0.3, 3),
            "backgroundColor": "#101018",
        }],
    }]
    band_w = width / len(GALLERY_BANDS)
    for b, (mood, colour) in enumerate(GALLERY_BANDS):
        entities.append({
            "name": f"Band {mood}",
            "position": [round(-width / 2 + band_w * (b + 0.5), 3), 0],
            "scale": [round(band_w, 3), round(height + 0.3, 3)],
            "components": [
                {"type": "SpriteRenderer", "sprite": GALLERY_BAND, "color": colour, "orderInLayer": 0}],
        })
    for i, (label, sprite) in enumerate(looks):
        row, col = divmod(i, GALLERY_COLUMNS)
        entities.append({
            "name": f"Look {label}",
            "position": [round(-width / 2 + cell_w * (col + 0.5), 3),
                         round(height / 2 - cell_h * (row + 0.5), 3)],
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "orderInLayer": 10}],
        })
    scene = {
        "comment": f"Generated by {TOOL}: the idle frame of every look, 0 to {len(skins)} left to right and "
                   f"top to bottom, over the backdrops of the five world moods "
                   f"({', '.join(m for m, _ in GALLERY_BANDS)}).",
        "entities": entities,
    }
    band = (
        f"<!-- Generated by {TOOL}: a plain square, tinted by the gallery scene. -->\n"
        '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
        '<rect width="100" height="100" fill="#ffffff"/>\n'
        "</svg>\n"
    )
    return {GALLERY_SCENE: dump(scene), GALLERY_BAND: band}


def expected_files(content):
    base_colours, skins = read_palettes(content)
    art = BaseArt(content, base_colours)
    files = {}
    for skin in skins:
        files.update(skin_files(art, skin, base_colours))
    files.update(gallery_files(art, skins))
    return files, skins


def stale_files(content, files):
    """Files in the numbered skin folders that the tool no longer writes."""
    stale = []
    root = content / SKINS_FOLDER
    if root.is_dir():
        for folder in sorted(p for p in root.iterdir() if p.is_dir() and FOLDER.match(p.name)):
            for path in sorted(folder.rglob("*")):
                if path.is_file() and path.suffix in (".svg", ".json"):
                    relative = path.relative_to(content).as_posix()
                    if relative not in files:
                        stale.append(relative)
    return stale


def main():
    parser = argparse.ArgumentParser(description="Writes the hero's skins from their palettes and the base art.")
    parser.add_argument("--check", action="store_true",
                        help="exit 1 when the files on disk are not what the tool would write")
    parser.add_argument("--controllers", action="store_true", help="print the controllers array for playerCustom")
    parser.add_argument("--content", type=Path, default=Path(__file__).resolve().parent.parent / "content",
                        help="the content folder")
    args = parser.parse_args()
    content = args.content.resolve()

    try:
        files, skins = expected_files(content)
    except ContentProblem as e:
        print(f"error: {e}", file=sys.stderr)
        return 2

    if args.controllers:
        print(json.dumps(controllers_list(skins), indent=2))
        return 0

    differing = []
    for relative, text in sorted(files.items()):
        path = content / relative
        try:
            current = path.read_text(encoding="utf-8")
        except OSError:
            current = None
        if current != text:
            differing.append(("missing" if current is None else "differs", relative))
    stale = stale_files(content, files)

    if args.check:
        if not differing and not stale:
            return 0
        for kind, relative in differing + [("not written by the tool", s) for s in stale]:
            print(f"content/{relative}: {kind}", file=sys.stderr)
        print(f"error: the skins are out of date with their palettes or the base art; run {TOOL}",
              file=sys.stderr)
        return 1

    for _, relative in differing:
        path = content / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(files[relative], encoding="utf-8")
    for relative in stale:
        (content / relative).unlink()
    print(f"{len(differing)} files written, {len(stale)} removed, {len(files) - len(differing)} unchanged")
    return 0


if __name__ == "__main__":
    sys.exit(main())
