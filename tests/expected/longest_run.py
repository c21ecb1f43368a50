#!/usr/bin/env python3
"""Works out the frame bound of support/frame_bound.h without the program.

A tangent run of the ellipse steps a float by 0.01 (in double, rounded to
a float after each step) from its start until it reaches its bound of
+-100, and ends early where a step leaves the float unchanged. This
script walks such runs step by step with those roundings and prints:

- the longest run, from 2^18 = 262144 down to -100 (a start above 2^18
  loses the step and ends after one point);
- the semi-axes of the two worst-frame rows of frame_bound_test.cpp, which
  put P exactly at (-2^18, 2^18) at 135 degrees and (-2^18, -2^18) at 45;
- the most vertices of one frame: 3600 outline points, 4 ray vertices,
  two longest runs and the 4 vertices of the axes;
- the ellipse scene with both semi-axes 262143.98 at 135 degrees
  (docs/performance.md).

Run it with python3 (standard library only; it takes a minute or two).
"""

import math

from ray_lines import DEG_TO_RAD, f32, typed

BOUND = 100.0
STEP = 0.01


def run_length(start, up):
    """Points of one run from start towards +100 (up) or -100."""
    points = 0
    v = start
    while (v < BOUND) if up else (v > -BOUND):
        points += 1
        after = f32(v + STEP) if up else f32(v - STEP)
        if after == v:
            break
        v = after
    return points


def point(a, b, degrees):
    r = f32(degrees * DEG_TO_RAD)
    return f32(f32(math.cos(r)) * a), f32(f32(math.sin(r)) * b)


def main():
    edge = 2.0 ** 18
    longest = run_length(edge, up=False)
    print("longest run, from 2^18 down to -100:", longest)
    print("start just above 2^18:", run_length(f32(edge + 1 / 32), False))

    for answers, degrees in (("370728.406 370726.812", 135),
                             ("-370727.375 -370727.875", 45)):
        a, b = (typed(w) for w in answers.split())
        print("P for", answers, "at", degrees, "degrees:",
              point(a, b, degrees))

    print("most vertices of one frame:", 3600 + 4 + 2 * longest + 4)

    x0, y0 = point(typed("262143.98"), typed("262143.98"), 135)
    scene = 3600 + 4 + run_length(x0, True) + run_length(y0, False)
    print("ellipse scene of 262143.98 x 262143.98 at 135 degrees:", scene)


if __name__ == "__main__":
    main()
