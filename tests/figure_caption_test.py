#!/usr/bin/env python3
"""The captions of random scenes with 2 to 6 digits: every coefficient the
caption prints is the exact one (worked out here from the answers, in
double precision) rounded to the digits asked for, and a term left out is
below the scene's precision (figure_typeset_test.py has the rows worked by
hand).

  figure_caption_test.py FIGURE
"""
import math
import random
import struct
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import check, check_caption, finish, run_figure  # noqa: E402


def captions(figure, args):
    r = run_figure(figure, args)
    if r.returncode != 0:
        sys.exit(f"FAIL: {args}: status {r.returncode}: {r.stderr.decode()}")
    root = ET.fromstring(r.stdout)
    by_id = {e.get("id"): e for e in root.iter() if e.get("id")}
    return [by_id[i].text if i in by_id else None
            for i in ("equation-incident", "equation-reflected")]


def exact_lines(kind, values):
    """Two points of each ray's line, and the scene's size (the largest
    coordinate of the foci, vertices and the point)."""
    if kind == "elipsa":
        a, b, angle = values
        c = math.sqrt(a * a - b * b)
        t = math.radians(math.fmod(math.trunc(angle), 360) % 360)
        p = (a * math.cos(t), b * math.sin(t))
        size = max(a, b, abs(p[0]), abs(p[1]))
        return [((-c, 0), p), (p, (c, 0))], size, False
    if kind == "hiperbola":
        a, b, f, side = values
        c = math.hypot(a, b)
        y1 = abs(f) * c
        x1 = a * math.sqrt(y1 * y1 / (b * b) + 1)
        q = (-x1, -y1 if side == -1 else y1)
        size = max(c, b, x1, y1)
        return [((-c, 0), q), (q, (c, 0))], size, True
    p_, f = values
    h = p_ / 2
    x1 = h * abs(f)
    r = (x1, -math.sqrt(2 * p_ * x1))
    size = max(abs(h), abs(p_), abs(r[0]), abs(r[1]))
    return [((h, 0), r), (r, (r[0] + 1, r[1]))], size, False


def stored(word):
    """The value as the program stores it: a float."""
    return struct.unpack("f", struct.pack("f", float(word)))[0]


def sweep(figure):
    rng = random.Random(28)
    count = 0
    for _ in range(60):
        kind = rng.choice(["elipsa", "hiperbola", "parabola"])
        scale = 10 ** rng.uniform(-3, 6)
        digits = rng.randint(2, 6)
        if kind == "elipsa":
            a = round(rng.uniform(1, 20), 2) * scale
            b = a * round(rng.uniform(0.1, 1), 2)
            values = [a, b, rng.randint(-400, 800)]
        elif kind == "hiperbola":
            values = [round(rng.uniform(0.5, 10), 2) * scale,
                      round(rng.uniform(0.5, 10), 2) * scale,
                      round(rng.uniform(-2, 2), 2), rng.choice([1, -1, 7])]
        else:
            values = [round(rng.uniform(-10, 10), 2) * scale or 1.0,
                      round(rng.uniform(0, 3), 2)]
        words = [f"{v:.6g}" for v in values]
        args = ["--cifre", str(digits), kind] + words
        # The figure stores the answers as floats: work from those.
        lines, size, xOfY = exact_lines(kind, [stored(w) for w in words])
        got = captions(figure, args)
        for caption, (a, b), ray in zip(got, lines, ("incident",
                                                    "reflected")):
            if check(caption is not None, f"{args}: no {ray} caption"):
                check_caption(f"{args} {ray}", caption, a, b, xOfY, digits,
                              size)
        count += 1
    finish(f"{count} random scenes: every printed coefficient is the exact "
           "one to the digits asked for")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sweep(sys.argv[1])


if __name__ == "__main__":
    main()
