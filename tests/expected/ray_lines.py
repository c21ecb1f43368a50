#!/usr/bin/env python3
"""Writes ray_lines.inc beside this script: for each row of answers below,
the console lines one redraw writes after the dialogue.

The numbers are worked out here, not by the program: each step follows the
rounding the program promises (every stored value a float, arithmetic in
double, a result rounded to a float where it is formed), and each number
is written as the console stream writes a float (six significant digits,
%g). The answers are read as the stream reads them: the nearest float to
the decimal typed.

Regenerate after changing the rows (Python 3, standard library only):

    python3 tests/expected/ray_lines.py

and commit the script and ray_lines.inc together. Rows whose lines would
hold not-a-number are refused: the text the library prints for those is
its own and is checked elsewhere.
"""

import math
import os
import struct
from fractions import Fraction

# ---- floats -----------------------------------------------------------


def f32(x):
    """The double x rounded to the nearest float (ties to even)."""
    if math.isnan(x) or math.isinf(x):
        return x
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:  # rounds beyond the largest float
        return math.copysign(math.inf, x)


def float_bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def from_bits(n):
    return struct.unpack("<f", struct.pack("<I", n))[0]


def typed(text):
    """The float nearest to the decimal text, ties to the even mantissa."""
    exact = Fraction(text)
    near = f32(float(exact))  # within one float of the answer
    bits = float_bits(near)
    candidates = [near]
    for step in (-1, 1):
        n = bits + step
        if 0 <= n < 0xFFFFFFFF and not math.isnan(from_bits(n)):
            candidates.append(from_bits(n))
    finite = [c for c in candidates if not math.isinf(c)]
    return min(finite,
               key=lambda c: (abs(Fraction(c) - exact), float_bits(c) & 1))


def div(a, b):
    """a / b in double as the hardware divides: by zero too."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


def sqrt(x):
    return math.nan if x < 0 else math.sqrt(x)


def text(x):
    """A float as the console stream writes it."""
    if math.isnan(x):
        raise ValueError("not a number")
    return "%g" % x


DEG_TO_RAD = typed("0.017453277")
PREFIX = "Jednacina zraka --- "

# ---- the three curves, step by step -------------------------------------


def focal_distance(a, b, sign):
    return f32(sqrt(f32(a * a + sign * (b * b))))


def whole_degrees(angle):
    """Truncated toward zero, remainder of 360 with the dividend's sign,
    moved up by 360 when negative."""
    whole = int(angle)  # the rows keep it within 32 bits
    rest = abs(whole) % 360 * (1 if whole >= 0 else -1)
    return float(rest + 360 if rest < 0 else rest)


def ellipse(a, b, angle):
    theta = whole_degrees(angle)
    c = focal_distance(a, b, -1)
    r = f32(theta * DEG_TO_RAD)
    x0 = f32(f32(math.cos(r)) * a)
    y0 = f32(f32(math.sin(r)) * b)
    k_i = f32(div(y0, x0 + c))
    n_i = f32(div(c * y0, x0 + c))
    k_r = f32(div(y0, x0 - c))
    n_r = f32(div(-c * y0, x0 - c))
    return ["y = %s * x + %s" % (text(k_i), text(n_i)),
            "y = %s * x + %s" % (text(k_r), text(n_r))]


def hyperbola(a, b, fraction, side):
    f = -fraction if fraction < 0 else fraction
    c = focal_distance(a, b, +1)
    y1 = f32(f * c)
    under = f32(div(y1 * y1, b * b) + 1)
    x1 = f32(a * f32(sqrt(under)))
    y = -y1 if side == -1 else y1
    m_i = f32(div(c - x1, y))
    m_r = f32(div(-(c + x1), y))
    return ["x = %s * y + %s" % (text(m_i), text(-c)),
            "x = %s * y + %s" % (text(m_r), text(c))]


def parabola(p, fraction):
    f = -fraction if fraction < 0 else fraction
    h = f32(p * 0.5)
    x1 = f32(h * f)
    y1 = -f32(sqrt(f32(2.0 * p * x1)))
    k = f32(div(y1, x1 - h))
    offset = f32(div(h * y1, x1 - h))
    return ["y = %s * x - %s" % (text(k), text(offset)),
            "y = %s" % text(y1)]


def lines(answers):
    words = answers.split()
    kind = int(words[0])
    if kind == 1:
        a, b, angle = (typed(w) for w in words[1:4])
        found = ellipse(a, b, angle)
    elif kind == 2:
        a, b, fraction = (typed(w) for w in words[1:4])
        found = hyperbola(a, b, fraction, int(words[4]))
    elif kind == 3:
        p, fraction = (typed(w) for w in words[1:3])
        found = parabola(p, fraction)
    else:
        return []
    return [PREFIX + line for line in found]


# ---- the rows -------------------------------------------------------------

ROWS = [
    # The three sessions of the README.
    "1 10 6 30",
    "2 3 4 0.5 1",
    "3 4 0.5 1",
    # Ellipse: every kind of angle, a circle (intercepts 0 and -0), small,
    # large, negative and decimal semi-axes, angles to normalise.
    "1 10 6 0", "1 10 6 1", "1 10 6 45", "1 10 6 60", "1 10 6 89",
    "1 10 6 90", "1 10 6 91", "1 10 6 120", "1 10 6 135", "1 10 6 179",
    "1 10 6 180", "1 10 6 181", "1 10 6 200", "1 10 6 269", "1 10 6 270",
    "1 10 6 271", "1 10 6 300", "1 10 6 315", "1 10 6 359",
    "1 10 6 -30", "1 10 6 725", "1 10 6 45.7",
    "1 5 5 30", "1 5 5 0", "1 0.25 0.125 100", "1 100 60 45",
    "1 2.5 1.5 90", "1 4100 47 33", "1 1e6 6 200", "1 -10 -6 200",
    "1 3 2.9 271", "1 7.3 0.4 17",
    # Hyperbola: every side answer (only -1 is below the axis), the vertex
    # (infinite slopes), fractions above 1 and negative, other shapes.
    "2 3 4 0.5 -1", "2 3 4 0.5 0", "2 3 4 0.5 7", "2 3 4 0.5 -2",
    "2 3 4 0.5 2147483647", "2 3 4 0.5 -2147483648",
    "2 3 4 0 1", "2 3 4 0 -1", "2 3 4 1.5 1", "2 3 4 -0.5 -1",
    "2 2.5 0.3 0.7 1", "2 7 11 0.123 -1", "2 0.1 0.2 2.5 1",
    "2 5 12 0.9 1", "2 1 1 0.3 -1", "2 -3 -4 0.5 1", "2 1e6 3 0.25 1",
    # Parabola: the side answer plays no part; R below the focus (infinite
    # slope), at the vertex (-0), beyond the focus; negative P.
    "3 4 0.5 -1", "3 4 1 1", "3 4 0 1", "3 4 2 1", "3 -4 0.5 1",
    "3 -3 0.7 1", "3 2.5 0.3 1", "3 10 0.99 1", "3 7.1 1.5 1",
    "3 -0.3 0.123 1", "3 123.4 0.01 1", "3 4 -0.5 1", "3 1e6 0.5 1",
    # No curve: nothing is written.
    "4 10 6 30", "0",
]


def c_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = [
        "// The console lines of one redraw for each row of answers.",
        "// Generated by ray_lines.py beside this file; do not edit.",
        "// Regenerate: python3 tests/expected/ray_lines.py",
    ]
    for answers in ROWS:
        found = lines(answers)
        out.append("{%s," % c_string(answers))
        if not found:
            out.append(' ""},')
            continue
        for i, line in enumerate(found):
            end = "}," if i == len(found) - 1 else ""
            out.append(' %s\\n"%s' % (c_string(line)[:-1], end))
    with open(os.path.join(here, "ray_lines.inc"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
