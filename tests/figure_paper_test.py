#!/usr/bin/env python3
"""The figure's printed size in millimetres for each paper and width, on
the paper's printable area; the drawing's unit is the CSS pixel (96 to the
inch) whatever the paper, so that its text and lines keep their printed
size (figure_sheet_test.py checks those sizes).

  figure_paper_test.py FIGURE
"""
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import check, finish, run_figure  # noqa: E402


# Each paper (in any case) and the figure's width on it: the paper's width
# less 15 mm each side; and a width of one's own.
PAPERS = [([], 180), (["--papir", "a4"], 180), (["--paper=a5"], 118),
          (["--papir", "A5"], 118), (["--papir", "letter"], 185.9),
          (["--sirina", "100"], 100), (["--width=123.5"], 123.5)]
# The papers' sizes, mm.
PAPER_SIZES = {"a4": (210, 297), "a5": (148, 210), "letter": (215.9, 279.4)}
UNITS_PER_MM = 96 / 25.4


def paper(figure):
    """The figure's printed size in millimetres for each paper, its viewBox
    in CSS pixels of that size."""
    for args in (["elipsa", "10", "6", "30"], ["hiperbola", "3", "4", "0.5",
                                               "1"]):
        for options, width in PAPERS:
            data = run_figure(figure, options + args).stdout
            root = ET.fromstring(data)
            w, h = root.get("width"), root.get("height")
            view = [float(v) for v in root.get("viewBox").split()]
            check(w.endswith("mm") and abs(float(w[:-2]) - width) < 0.006,
                  f"{options}: width {w}, not {width} mm")
            check(abs(view[2] - width * UNITS_PER_MM) < 0.01,
                  f"{options}: the viewBox is {view[2]} wide, not "
                  f"{width * UNITS_PER_MM:.2f} CSS pixels")
            check(h.endswith("mm") and
                  abs(float(h[:-2]) - view[3] / UNITS_PER_MM) < 0.006,
                  f"{options}: height {h}, not "
                  f"{view[3] / UNITS_PER_MM:.2f} mm")
            named = [o for o in options
                     if o.split("=")[-1].lower() in PAPER_SIZES]
            size = PAPER_SIZES[named[0].split("=")[-1].lower()] if named \
                else PAPER_SIZES["a4"]
            if not [o for o in options if "sirina" in o or "width" in o]:
                check(float(w[:-2]) <= size[0] - 20 and
                      float(h[:-2]) <= size[1] - 20,
                      f"{options}: {w} x {h} does not fit the paper's "
                      "printable area")
    finish(f"{len(PAPERS)} papers and widths: the size in millimetres, "
           "drawn in CSS pixels of that size")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    paper(sys.argv[1])


if __name__ == "__main__":
    main()
