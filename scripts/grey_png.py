#!/usr/bin/env python3
"""grey_png.py IN OUT: an 8-bit RGB or RGBA PNG as a grey print shows it
(the lightness 0.299 R + 0.587 G + 0.114 B, on white), written as an 8-bit
grey PNG."""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_file import read_png, write_grey_png  # noqa: E402


def main(source, target):
    try:
        width, height, depth, rows = read_png(source)
    except ValueError as e:
        sys.exit(str(e))
    grey = []
    for row in rows:
        levels = []
        for x in range(width):
            r, g, b = row[depth * x:depth * x + 3]
            alpha = row[depth * x + 3] / 255 if depth == 4 else 1
            level = 0.299 * r + 0.587 * g + 0.114 * b
            levels.append(round(level * alpha + 255 * (1 - alpha)))
        grey.append(levels)
    write_grey_png(target, width, height, grey)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
