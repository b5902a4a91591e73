#!/usr/bin/env python3
"""Compares two screenshots of the game pixel by pixel, for the run checks of tests/level.

    png_compare.py A.png B.png [--outside X Y W H] [--inside X Y W H]

Prints the share of pixels that differ (any channel by more than 24 of 255) within the chosen
part of the picture: all of it, all of it but one rectangle (--outside), or one rectangle
(--inside); rectangles are in pixels from the top-left. Reads the 8-bit RGB and RGBA PNGs
the game writes, with no library beyond Python's own.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    a, b = read_png(argv[0]), read_png(argv[1])
    if a[:2] != b[:2]:
        sys.exit(f"the pictures differ in size: {a[:2]} and {b[:2]}")
    width, height = a[0], a[1]
    mode, rect = "all", (0, 0, 0, 0)
    if len(argv) >= 7 and argv[2] in ("--outside", "--inside"):
        mode, rect = argv[2][2:], tuple(int(v) for v in argv[3:7])
    x0, y0, rw, rh = rect

    def chosen(x, y):
        inside = x0 <= x < x0 + rw and y0 <= y < y0 + rh
        return mode == "all" or (mode == "inside") == inside

    counted = differing = 0
    for y in range(height):
        ra, rb = a[3][y], b[3][y]
        for x in range(width):
            if not chosen(x, y):
                continue
            counted += 1
            pa, pb = x * a[2], x * b[2]
            if any(abs(ra[pa + c] - rb[pb + c]) > 24 for c in range(3)):
                differing += 1
    print(f"{differing / max(1, counted):.6f}")


if __name__ == "__main__":
    main(sys.argv[1:])
