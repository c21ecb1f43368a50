#!/usr/bin/env python3
"""The captions' equations as a textbook prints them, each with the
console's text kept beside it in the figure's legend.

  figure_typeset_test.py FIGURE
"""
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import MINUS, Figure, check, finish, run_figure  # noqa: E402

# Each row: the arguments, what the console writes for the incident and
# the reflected ray, and what the caption prints. The ellipse 10, 6 has its
# foci at (±8, 0): at 90° P is (0, 6), so the incident ray rises 6 over 8
# (0.75) from F₁ and crosses the y axis at 6, where the console's float
# noise writes 0.749999 and 5.99999; at 30° P = (8.66025, 3): 3 / 16.66025 =
# 0.180069, 8 times that 1.44055; to F₂ 3 / 0.660254 = 4.543706, −8 times
# that −36.34965. Three significant digits unless --cifre says otherwise.
TYPESET = [
    (["elipsa", "10", "6", "30"],
     "y = 0.180069 * x + 1.44055", "y = 4.54369 * x + -36.3495",
     "y = 0,18x + 1,44", f"y = 4,54x {MINUS} 36,3"),
    (["--cifre", "6", "elipsa", "10", "6", "30"],
     "y = 0.180069 * x + 1.44055", "y = 4.54369 * x + -36.3495",
     "y = 0,180069x + 1,44055", f"y = 4,54371x {MINUS} 36,3496"),
    (["--digits=2", "elipsa", "10", "6", "30"],
     "y = 0.180069 * x + 1.44055", "y = 4.54369 * x + -36.3495",
     "y = 0,18x + 1,4", f"y = 4,5x {MINUS} 36"),
    (["elipsa", "10", "6", "90"],
     "y = 0.749999 * x + 5.99999", "y = -0.750001 * x + 6.00001",
     "y = 0,75x + 6", f"y = {MINUS}0,75x + 6"),
    (["elipsa", "10", "6", "270"],
     "y = -0.750004 * x + -6.00003", "y = 0.749996 * x + -5.99997",
     f"y = {MINUS}0,75x {MINUS} 6", f"y = 0,75x {MINUS} 6"),
    # along the axis: the console's coefficients are float noise
    (["elipsa", "10", "6", "180"],
     "y = -8.3208e-06 * x + -6.65664e-05",
     "y = -9.24533e-07 * x + 7.39627e-06", "y = 0", "y = 0"),
    (["elipsa", "10", "6", "0"], "y = 0 * x + 0", "y = 0 * x + -0",
     "y = 0", "y = 0"),
    # the circle: from the centre out at 45° and back; 1 is left out
    (["elipsa", "5", "5", "45"],
     "y = 0.999999 * x + 0", "y = 0.999999 * x + -0", "y = x", "y = x"),
    # x = m y + n: Q = (−3.53774, 2.5), m = 1.46226 / 2.5 = 0.584903
    (["hiperbola", "3", "4", "0.5", "1"],
     "x = 0.584903 * y + -5", "x = -3.4151 * y + 5",
     f"x = 0,585y {MINUS} 5", f"x = {MINUS}3,42y + 5"),
    (["hiperbola", "3", "4", "0.5", "-1"],
     "x = -0.584903 * y + -5", "x = 3.4151 * y + 5",
     f"x = {MINUS}0,585y {MINUS} 5", "x = 3,42y + 5"),
    # Q at the vertex: along the axis, the equation y = 0
    (["hiperbola", "3", "4", "0", "1"],
     "x = inf * y + -5", "x = -inf * y + 5", "y = 0", "y = 0"),
    # R = (1, −2.82843) below F = (2, 0): slope 2.82843, through F
    (["parabola", "4", "0.5"], "y = 2.82843 * x - 5.65685", "y = -2.82843",
     f"y = 2,83x {MINUS} 5,66", f"y = {MINUS}2,83"),
    (["parabola", "-4", "0.5"], "y = -2.82843 * x - 5.65685",
     "y = -2.82843", f"y = {MINUS}2,83x {MINUS} 5,66", f"y = {MINUS}2,83"),
    # R straight below the focus: the line x = 2, then y = −4
    (["parabola", "4", "1"], "y = -inf * x - -inf", "y = -4",
     "x = 2", f"y = {MINUS}4"),
    (["parabola", "4", "0"], "y = 0 * x - 0", "y = -0", "y = 0", "y = 0"),
    # a power of ten from 10⁶ up and below 10⁻⁴, plain and grouped between
    (["elipsa", "1e6", "600000", "30"],
     "y = 0.180069 * x + 144055", "y = 4.54369 * x + -3.63495e+06",
     "y = 0,18x + 144.000", f"y = 4,54x {MINUS} 3,63·10⁶"),
    (["elipsa", "1e-8", "6e-9", "30"],
     "y = 0.180069 * x + 1.44055e-09", "y = 4.54368 * x + -3.63495e-08",
     "y = 0,18x + 1,44·10⁻⁹", f"y = 4,54x {MINUS} 3,63·10⁻⁸"),
]


def typeset_table(figure):
    for args, *texts in TYPESET:
        r = run_figure(figure, args)
        if not check(r.returncode == 0, f"{args}: status {r.returncode}"):
            continue
        fig = Figure(" ".join(args), r.stdout)
        for ray, console, caption in (("incident", texts[0], texts[2]),
                                      ("reflected", texts[1], texts[3])):
            desc = fig.by_id.get("console-" + ray)
            equation = fig.by_id.get("equation-" + ray)
            check(desc is not None and desc.text == console,
                  f"{args} {ray}: the description is "
                  f"{desc.text if desc is not None else None}, not {console}")
            check(equation is not None and equation.text == caption,
                  f"{args} {ray}: the caption is "
                  f"{equation.text if equation is not None else None}, "
                  f"not {caption}")
    finish(f"{len(TYPESET)} scenes: the captions as a textbook prints them, "
           "each with its console text")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    typeset_table(sys.argv[1])


if __name__ == "__main__":
    main()
