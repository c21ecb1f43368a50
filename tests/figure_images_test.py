#!/usr/bin/env python3
"""The README's figures are what the program draws now: each typical case's
SVG and the two students' copies in the folder byte for byte, with their
PNG and grey PNG renderings at 144 dpi.

  figure_images_test.py FIGURE DIR
"""
import os
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import check, finish, run_figure  # noqa: E402
from figure_case_test import CASES, TYPICAL  # noqa: E402


# The students' copies the README shows beside the typical cases.
BLANK = [("ellipse-blank", ["--prazno", "elipsa", "10", "6", "30"]),
         ("parabola-fan-blank",
          ["--prazno", "--zraci", "9", "parabola", "4", "0.5"])]
DPI = 144  # scripts/figures's


def images(figure, folder):
    shown = [(name, args) for name, args, _ in CASES if name in TYPICAL]
    for name, args in shown + BLANK:
        svg = os.path.join(folder, f"figure-{name}.svg")
        png = os.path.join(folder, f"figure-{name}.png")
        if not check(os.path.exists(svg) and os.path.exists(png),
                     f"{folder} has no figure-{name}.svg and .png"):
            continue
        with open(svg, "rb") as drawn:
            data = drawn.read()
        check(data == run_figure(figure, args).stdout,
              f"figure-{name}.svg is not what the program draws now "
              "(scripts/figures draws it again)")
        # The PNG is a rendering of that SVG's printed size at 144 dpi, and
        # its grey copy is in one channel of grey.
        root = ET.fromstring(data)
        want = tuple(round(float(root.get(k)[:-2]) / 25.4 * DPI)
                     for k in ("width", "height"))
        for picture_name, colour_type in ((png, 6), (png[:-4] + "-grey.png",
                                                      0)):
            if not check(os.path.exists(picture_name),
                         f"no {os.path.basename(picture_name)}"):
                continue
            with open(picture_name, "rb") as picture:
                header = picture.read(26)
            size = (int.from_bytes(header[16:20], "big"),
                    int.from_bytes(header[20:24], "big"))
            check(header[:8] == b"\x89PNG\r\n\x1a\n" and
                  all(abs(a - b) <= 1 for a, b in zip(size, want)) and
                  header[25] in (colour_type, 2 if colour_type == 6 else 0),
                  f"{os.path.basename(picture_name)} is {size}, type "
                  f"{header[25]}, not a rendering of {want}")
    finish("the README's figures are the program's")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    images(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    main()
