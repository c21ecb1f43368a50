#!/usr/bin/env python3
"""The figure's printed size in millimetres for each paper and width; the
drawing itself stays the same.

  figure_paper_test.py FIGURE
"""
import re
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import check, finish, run_figure  # noqa: E402


# Each paper and the figure's width on it: the paper's width less 15 mm
# each side; and a width of one's own.
PAPERS = [([], 180), (["--papir", "a4"], 180), (["--paper=a5"], 118),
          (["--papir", "letter"], 185.9), (["--sirina", "100"], 100),
          (["--width=123.5"], 123.5)]
# The papers' sizes, mm.
PAPER_SIZES = {"a4": (210, 297), "a5": (148, 210), "letter": (215.9, 279.4)}


def paper(figure):
    """The figure's printed size in millimetres for each paper; the
    drawing itself (the viewBox and all in it) does not change."""
    for args in (["elipsa", "10", "6", "30"], ["hiperbola", "3", "4", "0.5",
                                               "1"]):
        plain = run_figure(figure, args).stdout
        view = ET.fromstring(plain).get("viewBox").split()
        ratio = float(view[3]) / float(view[2])
        for options, width in PAPERS:
            data = run_figure(figure, options + args).stdout
            root = ET.fromstring(data)
            w, h = root.get("width"), root.get("height")
            check(w.endswith("mm") and abs(float(w[:-2]) - width) < 0.006,
                  f"{options}: width {w}, not {width} mm")
            check(h.endswith("mm") and
                  abs(float(h[:-2]) - width * ratio) < 0.006,
                  f"{options}: height {h}, not {width * ratio:.2f} mm")
            named = [o for o in options if o.split("=")[-1] in PAPER_SIZES]
            size = PAPER_SIZES[named[0].split("=")[-1]] if named else \
                PAPER_SIZES["a4"]
            if not [o for o in options if "sirina" in o or "width" in o]:
                check(float(w[:-2]) <= size[0] - 20 and
                      float(h[:-2]) <= size[1] - 20,
                      f"{options}: {w} x {h} does not fit the paper's "
                      "printable area")
            same = re.sub(rb' width="[^"]*mm" height="[^"]*mm"', b"", data)
            check(same == re.sub(rb' width="[^"]*mm" height="[^"]*mm"', b"",
                                 plain),
                  f"{options}: the drawing changed with the paper")
    finish(f"{len(PAPERS)} papers and widths: the size in millimetres, "
           "the same drawing")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    paper(sys.argv[1])


if __name__ == "__main__":
    main()
