#!/usr/bin/env python3
"""The captions' equations as a textbook prints them.

  figure_caption_test.py table FIGURE
                    the rows below, each worked by hand from the answers
  figure_caption_test.py sweep FIGURE
                    random scenes with 2 to 6 digits: every coefficient the
                    caption prints is the exact one (worked out here from
                    the answers, in double precision) rounded to the digits
                    asked for, and a term left out is below the scene's
                    precision

Numbers are read in Serbian: a decimal comma, a dot between groups of three
digits, 2,5·10⁶ for a power of ten, U+2212 for minus.
"""
import math
import random
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
MINUS = "\u2212"

# The arguments, and what the caption prints for the incident and the
# reflected ray. The ellipse 10, 6 has its foci at (±8, 0): at 90° P is
# (0, 6), so the incident ray rises 6 over 8 (0.75) from F₁ and crosses the
# y axis at 6; at 30° P = (8.66025, 3): 3 / 16.66025 = 0.180069, 8 times
# that 1.44055; to F₂ 3 / 0.660254 = 4.543706, −8 times that −36.34965.
TABLE = [
    (["elipsa", "10", "6", "30"], "y = 0,18x + 1,44",
     f"y = 4,54x {MINUS} 36,3"),
    (["--cifre", "6", "elipsa", "10", "6", "30"], "y = 0,180069x + 1,44055",
     f"y = 4,54371x {MINUS} 36,3496"),
    (["--digits=2", "elipsa", "10", "6", "30"], "y = 0,18x + 1,4",
     f"y = 4,5x {MINUS} 36"),
    (["elipsa", "10", "6", "90"], "y = 0,75x + 6", f"y = {MINUS}0,75x + 6"),
    (["elipsa", "10", "6", "270"], f"y = {MINUS}0,75x {MINUS} 6",
     f"y = 0,75x {MINUS} 6"),
    # along the axis: the console's −8.3208e-06 is float noise
    (["elipsa", "10", "6", "180"], "y = 0", "y = 0"),
    (["elipsa", "10", "6", "0"], "y = 0", "y = 0"),
    # the circle: from the centre out at 45° and back
    (["elipsa", "5", "5", "45"], "y = x", "y = x"),
    # x = m y + n: Q = (−3.53774, 2.5), m = 1.46226 / 2.5 = 0.584903
    (["hiperbola", "3", "4", "0.5", "1"], f"x = 0,585y {MINUS} 5",
     f"x = {MINUS}3,42y + 5"),
    (["hiperbola", "3", "4", "0.5", "-1"], f"x = {MINUS}0,585y {MINUS} 5",
     "x = 3,42y + 5"),
    (["hiperbola", "3", "4", "0", "1"], "y = 0", "y = 0"),
    # R = (1, −2.82843) below F = (2, 0): slope 2.82843, through F
    (["parabola", "4", "0.5"], f"y = 2,83x {MINUS} 5,66",
     f"y = {MINUS}2,83"),
    (["parabola", "-4", "0.5"], f"y = {MINUS}2,83x {MINUS} 5,66",
     f"y = {MINUS}2,83"),
    # R straight below the focus: the line x = 2, then y = −4
    (["parabola", "4", "1"], "x = 2", f"y = {MINUS}4"),
    (["parabola", "4", "0"], "y = 0", "y = 0"),
    # a power of ten from 10⁶ up and below 10⁻⁴; plain and grouped between
    (["elipsa", "1e6", "600000", "30"], "y = 0,18x + 144.000",
     f"y = 4,54x {MINUS} 3,63·10⁶"),
    (["elipsa", "1e-8", "6e-9", "30"], "y = 0,18x + 1,44·10⁻⁹",
     f"y = 4,54x {MINUS} 3,63·10⁻⁸"),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def finish(summary):
    if failures:
        for f in failures[:40]:
            print("FAIL:", f, file=sys.stderr)
        sys.exit(1)
    print(summary)


def captions(figure, args):
    r = subprocess.run([figure] + args, capture_output=True, timeout=60)
    if r.returncode != 0:
        sys.exit(f"FAIL: {args}: status {r.returncode}: {r.stderr.decode()}")
    root = ET.fromstring(r.stdout)
    by_id = {e.get("id"): e for e in root.iter() if e.get("id")}
    return [by_id[i].text if i in by_id else None
            for i in ("equation-incident", "equation-reflected")]


def table(figure):
    for args, incident, reflected in TABLE:
        got = captions(figure, args)
        check(got == [incident, reflected],
              f"{args}: the caption says {got}, a textbook "
              f"{[incident, reflected]}")
    finish(f"{len(TABLE)} scenes: the captions as a textbook prints them")


# --- the sweep ------------------------------------------------------------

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


def read_number(text):
    """1.234,5 or −2,5·10⁶ or 10⁻⁵, as printed."""
    t = text.replace(MINUS, "-").replace(".", "").replace(",", ".")
    m = re.match(r"^(-?)([0-9.]*)·?10([⁰¹²³⁴⁵⁶⁷⁸⁹⁻]+)$", t)
    if m:
        power = int(m.group(3).translate(
            str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁻", "0123456789-")))
        mantissa = float(m.group(2)) if m.group(2) else 1.0
        return (-1 if m.group(1) else 1) * mantissa * 10.0 ** power
    return float(t)


def significant(text):
    """The significant digits a printed number shows (a whole number's
    trailing zeros hold places, as in 97.800 for 97 800 to three)."""
    digits = re.sub(r"·10.*$", "", text).replace(MINUS, "").replace(".", "")
    if "," not in digits:
        digits = digits.rstrip("0")
    return len(digits.replace(",", "").lstrip("0"))


def parse(caption):
    """(left, coefficient, variable, offset): y = kx + n, x = my + n,
    y = c or x = c; missing terms as None."""
    m = re.match(r"^([xy]) = (.+)$", caption)
    left, right = m.groups()
    m = re.match(r"^(\S*?) ?([xy])(?: ([+\u2212]) (\S+))?$", right)
    if not m:
        return left, None, None, right
    k, variable, sign, n = m.groups()
    k = {"": "1", MINUS: MINUS + "1"}.get(k, k)
    if n is not None and sign == MINUS:
        n = MINUS + n
    return left, k, variable, n


def close(printed, exact, digits):
    """Whether the printed number is the exact one to `digits` digits."""
    value = read_number(printed)
    if exact == 0:
        return value == 0
    unit = 10 ** (math.floor(math.log10(abs(exact))) - digits + 1)
    return (abs(value - exact) <= 0.5 * unit * (1 + 1e-9) or
            abs(value - exact) <= 1e-9 * abs(exact)) and \
        significant(printed) <= digits


def check_line(name, caption, a, b, xOfY, digits, size):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    left, k, variable, n = parse(caption)
    tolerance = 10 ** -digits
    if k is None:
        # y = c or x = c: the line is level or upright to these digits.
        level = left == "y"
        check(abs((dy if level else dx) / length) < tolerance * 1.01,
              f"{name}: '{caption}' but the line is not parallel to an axis")
        exact = (a[1] + b[1]) / 2 if level else (a[0] + b[0]) / 2
        check(close(n, exact, digits) or
              (read_number(n) == 0 and abs(exact) < size * tolerance),
              f"{name}: '{caption}', the line is at {exact!r}")
        return
    want_left, want_variable = ("x", "y") if xOfY else ("y", "x")
    check(left == want_left and variable == want_variable,
          f"{name}: '{caption}' is not in the form {want_left} = "
          f"..{want_variable}")
    slope = dx / dy if xOfY else dy / dx
    offset = (a[0] - slope * a[1]) if xOfY else (a[1] - slope * a[0])
    check(close(k, slope, digits),
          f"{name}: '{caption}': the coefficient {k}, exactly {slope!r}")
    if n is None:
        check(abs(offset) < size * tolerance * 1.01,
              f"{name}: '{caption}' leaves out {offset!r}")
    else:
        check(close(n, offset, digits),
              f"{name}: '{caption}': the term {n}, exactly {offset!r}")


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
                check_line(f"{args} {ray}", caption, a, b, xOfY, digits,
                           size)
        count += 1
    finish(f"{count} random scenes: every printed coefficient is the exact "
           "one to the digits asked for")


def stored(word):
    """The value as the program stores it: a float."""
    return struct.unpack("f", struct.pack("f", float(word)))[0]


def main():
    command, figure = sys.argv[1], sys.argv[2]
    if command == "table":
        table(figure)
    elif command == "sweep":
        sweep(figure)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
