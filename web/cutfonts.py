#!/usr/bin/env python3
"""Cuts the game's two faces down to the letters it shows by itself, for the browser's first
load: every letter of the content tables and of the program's own texts, ASCII, and the
letters of Western European names (Latin-1 and Latin Extended-A) and their punctuation. The
rest of each face stays in the page's fonts/ folder, fetched when a letter beyond the cut
first shows (src/platform/sdl/Fonts.cpp).

    web/cutfonts.py OUT_DIR --fonts A.ttf B.ttf --letters-from FILE...

Writes OUT_DIR/A.ttf and OUT_DIR/B.ttf (the same names). Needs fontTools (python3-fonttools)."""
import argparse
import logging
import os
import sys

KEPT_RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),
               (0x2122, 0x2122), (0xFFFD, 0xFFFD)]


def letters(paths):
    found = set()
    for path in paths:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                found.update(ord(c) for c in f.read() if ord(c) > 0x7E)
        except OSError as e:
            sys.exit(f"cutfonts.py: {path}: {e.strerror}")
    # Line ends, tabs and the stand-in for unreadable bytes are no letters to keep.
    found.discard(0xFFFD)
    for lo, hi in KEPT_RANGES:
        found.update(range(lo, hi + 1))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("--fonts", nargs="+", required=True)
    parser.add_argument("--letters-from", nargs="+", required=True)
    args = parser.parse_args()
    try:
        from fontTools import subset
    except ImportError:
        sys.exit("cutfonts.py: fontTools is missing (install python3-fonttools; scripts/web does)")
    # fontTools says what it drops that the game never reads (a font editor's timestamps).
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    wanted = letters(args.letters_from)
    os.makedirs(args.out, exist_ok=True)
    for path in args.fonts:
        options = subset.Options()
        # Every layout feature (kerning, marks), the box drawn for a missing letter, and the
        # hinting as it is: the cut letters draw exactly as the whole face's.
        options.layout_features = ["*"]
        options.notdef_outline = True
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        font = subset.load_font(path, options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=wanted)
        cutter.subset(font)
        out = os.path.join(args.out, os.path.basename(path))
        subset.save_font(font, out + ".new", options)
        os.replace(out + ".new", out)
        print(f"cutfonts.py: {os.path.basename(path)}: {os.path.getsize(path)} -> "
              f"{os.path.getsize(out)} bytes, {len(wanted)} letters asked")


if __name__ == "__main__":
    main()
