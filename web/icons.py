#!/usr/bin/env python3
"""Draws the game's icons for the page's web app manifest (scripts/web runs it): a mortarboard
on the status area's slate, as PNG files of 192 and 512 pixels, and a maskable one of 512 whose
drawing keeps inside the middle 70 % a phone's mask leaves whole.

    web/icons.py FOLDER        writes icon-192.png, icon-512.png and icon-maskable-512.png

Only the standard library: the shapes are measured per pixel, 4 samples a pixel."""
import os
import struct
import sys
import zlib

SLATE = (0x1d, 0x27, 0x33)
GOLD = (0xf2, 0xb1, 0x34)
PAPER = (0xf7, 0xf3, 0xea)


def inside_board(x, y):
    # The board: a rhombus around (0.5, 0.40).
    return abs(x - 0.5) / 0.36 + abs(y - 0.40) / 0.15 <= 1.0


def inside_cap(x, y):
    # The cap under it: a band that narrows a little towards its foot.
    if not 0.42 <= y <= 0.62:
        return False
    half = 0.19 - (y - 0.42) * 0.15
    return abs(x - 0.5) <= half


def inside_tassel(x, y):
    # A cord from the middle to the right, and its tassel hanging.
    if 0.5 <= x <= 0.80 and abs(y - 0.40 - (x - 0.5) * 0.0) <= 0.012:
        return True
    if abs(x - 0.80) <= 0.014 and 0.40 <= y <= 0.60:
        return True
    return abs(x - 0.80) <= 0.035 and 0.56 <= y <= 0.66


def inside_rounded(x, y, r=0.18):
    # A rounded square for the icons that are not masked.
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y, maskable):
    """The colour at a point of the unit square, with its alpha."""
    if not maskable and not inside_rounded(x, y):
        return (0, 0, 0, 0)
    if maskable:  # the drawing shrinks into the safe middle
        x = 0.5 + (x - 0.5) / 0.72
        y = 0.5 + (y - 0.5) / 0.72
    if inside_tassel(x, y):
        return GOLD + (255,)
    if inside_board(x, y):
        return PAPER + (255,)
    if inside_cap(x, y):
        return GOLD + (255,)
    return SLATE + (255,)


def draw(size, maskable):
    rows = []
    offsets = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
    for py in range(size):
        row = bytearray([0])  # no filter
        for px in range(size):
            acc = [0, 0, 0, 0]
            for ox, oy in offsets:
                c = colour_at((px + ox) / size, (py + oy) / size, maskable)
                a = c[3]
                for i in range(3):
                    acc[i] += c[i] * a
                acc[3] += a
            alpha = acc[3] / 4
            if acc[3]:
                row += bytes(int(acc[i] / acc[3] + 0.5) for i in range(3))
            else:
                row += b"\0\0\0"
            row.append(int(alpha + 0.5))
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(draw(size, maskable))
    return 0


if __name__ == "__main__":
    sys.exit(main())
