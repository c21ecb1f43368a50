#!/usr/bin/env python3
"""The captions' equations as a textbook sets them, each with the console's
text kept beside it in the figure's legend.

  figure_typeset_test.py FIGURE
"""
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import Figure, check, finish, run_figure, typeset  # noqa: E402


# The typeset captions, each row: the arguments, the ray, what the console
# writes and what the caption prints.
TYPESET = [
    (["elipsa", "10", "6", "30"], "incident",
     "y = 0.180069 * x + 1.44055", "y = 0.180069x + 1.44055"),
    (["elipsa", "10", "6", "30"], "reflected",
     "y = 4.54369 * x + -36.3495", "y = 4.54369x − 36.3495"),
    (["hiperbola", "3", "4", "0.5", "1"], "incident",
     "x = 0.584903 * y + -5", "x = 0.584903y − 5"),
    (["hiperbola", "3", "4", "0.5", "1"], "reflected",
     "x = -3.4151 * y + 5", "x = −3.4151y + 5"),
    (["parabola", "4", "0.5"], "incident",
     "y = 2.82843 * x - 5.65685", "y = 2.82843x − 5.65685"),
    (["parabola", "4", "0.5"], "reflected", "y = -2.82843", "y = −2.82843"),
    (["parabola", "-4", "0.5"], "incident",
     "y = -2.82843 * x - 5.65685", "y = −2.82843x − 5.65685"),
    (["elipsa", "1e6", "600000", "30"], "reflected",
     "y = 4.54369 * x + -3.63495e+06", "y = 4.54369x − 3.63495 × 10⁶"),
    (["elipsa", "1e-8", "6e-9", "30"], "incident",
     "y = 0.180069 * x + 1.44055e-09", "y = 0.180069x + 1.44055 × 10⁻⁹"),
    (["elipsa", "10", "6", "180"], "incident",
     "y = -8.3208e-06 * x + -6.65664e-05",
     "y = −8.3208 × 10⁻⁶ x − 6.65664 × 10⁻⁵"),
    (["hiperbola", "1e9", "2e9", "0.5", "1"], "reflected",
     "x = -3.02469 * y + 2.23607e+09", "x = −3.02469y + 2.23607 × 10⁹"),
    (["elipsa", "5", "5", "45"], "reflected",
     "y = 0.999999 * x + -0", "y = 0.999999x"),
    (["elipsa", "10", "6", "0"], "reflected", "y = 0 * x + -0", "y = 0"),
    (["parabola", "4", "0"], "incident", "y = 0 * x - 0", "y = 0"),
    (["parabola", "4", "0"], "reflected", "y = -0", "y = 0"),
    (["hiperbola", "3", "4", "0", "1"], "incident",
     "x = inf * y + -5", "zrak je paralelan osi x"),
    (["parabola", "4", "1"], "incident",
     "y = -inf * x - -inf", "zrak je paralelan osi y"),
]


def typeset_table(figure):
    for args, ray, console, caption in TYPESET:
        r = run_figure(figure, args)
        if not check(r.returncode == 0, f"{args}: status {r.returncode}"):
            continue
        fig = Figure(" ".join(args), r.stdout)
        desc = fig.by_id.get("console-" + ray)
        equation = fig.by_id.get("equation-" + ray)
        check(desc is not None and desc.text == console,
              f"{args} {ray}: the description is "
              f"{desc.text if desc is not None else None}, not {console}")
        check(equation is not None and equation.text == caption,
              f"{args} {ray}: the caption is "
              f"{equation.text if equation is not None else None}, "
              f"not {caption}")
        check(typeset(console) == caption,
              f"{args} {ray}: this test's own setting of {console} is "
              f"{typeset(console)}")
    finish(f"{len(TYPESET)} typeset captions, each with its console text")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    typeset_table(sys.argv[1])


if __name__ == "__main__":
    main()
