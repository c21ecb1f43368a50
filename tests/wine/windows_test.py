#!/usr/bin/env python3
"""conics.exe under Wine against the Linux build, one session per case:
the Windows console text is the Linux program's, byte for byte once CRLF
line ends are read as LF; the rays are where the geometry puts them inside
the window's client area; the picture is the Linux program's; nothing is
written to stderr; and the program ends with status 0 on "q" or when its
window is closed.

  windows_test.py prefix-create FILE    a fresh Wine prefix, its path to FILE
  windows_test.py prefix-remove FILE    removes it again
  windows_test.py CASE EXE LINUX_PROGRAM PREFIX_FILE OUT_DIR
"""
import math
import os
import sys

import wine_session as ws

# Deadlines, far beyond what each step takes even with every core busy.
START_SECONDS = 60    # Wine's first start in a fresh prefix, to a frame
LINES_SECONDS = 20    # the first frame's lines, once its picture is shown
EXIT_SECONDS = 30     # the end after q or the close request
REACH = 2             # pixels around a probe point
AXIS_BAND = 4         # pixels either side of an axis's centre line
NOISE = 24            # below this a channel counts as off
# The Windows picture may differ from the Linux one only in this many
# pixels by more than PIXEL_TOLERANCE in a channel.
PIXEL_TOLERANCE = 48
DIFFERENT_PIXELS_ALLOWED = 50


def on(v): return v >= NOISE
def off(v): return v < NOISE
def close(a, b): return abs(a - b) <= 12


def red(p): return on(p[0]) and off(p[1]) and off(p[2])
def green(p): return off(p[0]) and on(p[1]) and off(p[2])
def grey(p): return on(p[0]) and close(p[0], p[1]) and close(p[1], p[2]) \
    and p[0] < 200
def olive(p): return on(p[0]) and close(p[0], p[1]) and off(p[2]) \
    and p[0] < 200
def yellow(p): return p[0] > 200 and p[1] > 200 and off(p[2])


def along(a, b, t):
    return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))


def column(x): return round(ws.CENTRE + x * ws.PIXELS_PER_UNIT)
def row(y): return round(ws.CENTRE - y * ws.PIXELS_PER_UNIT)


# The ellipse 10, 6 at 30 degrees: foci (-8, 0) and (8, 0), P on the curve.
E_F1, E_F2 = (-8, 0), (8, 0)
E_P = (10 * math.cos(math.radians(30)), 6 * math.sin(math.radians(30)))
# The hyperbola 3, 4 at half the focal distance 5: Q on the left branch,
# the reflected ray going on from Q straight away from the right focus.
H_F1, H_F2 = (-5, 0), (5, 0)
H_Q = (-3 * math.sqrt(1 + 2.5 ** 2 / 16), 2.5)
H_END = (2 * H_Q[0] - H_F2[0], 2 * H_Q[1] - H_F2[1])
# The parabola y^2 = 8 x: focus (2, 0), R = (1, -sqrt 8), then parallel
# to the axis.
P_F, P_R = (2, 0), (1, -math.sqrt(8))

def everywhere(x, y): return True
def off_the_x_axis(x, y): return abs(y - ws.CENTRE) > AXIS_BAND
def off_the_axes(x, y): return off_the_x_axis(x, y) and \
    abs(x - ws.CENTRE) > AXIS_BAND
def lit(p): return max(p) >= NOISE


# Each case: the answers; how the session ends; points (model units) where
# a colour must show; colours that must not show in the part of the window
# that a test of (column, row) picks.
CASES = {
    "ellipse": dict(
        answers="1\n10 6\n30\n", end="q",
        show=[("incident ray", along(E_F1, E_P, t), red)
              for t in (0.25, 0.5, 0.75)]
        + [("reflected ray", along(E_P, E_F2, 0.5), red),
           ("outline at 225 degrees", (-10 / math.sqrt(2), -6 / math.sqrt(2)),
            grey)],
        hide=[]),
    "hyperbola": dict(
        answers="2\n3 4\n0.5\n1\n", end="close",
        show=[("incident ray", along(H_F1, H_Q, t), green)
              for t in (0.25, 0.5, 0.75)]
        + [("reflected ray", along(H_Q, H_END, t), green) for t in (0.3, 0.7)]
        + [("right branch at y = -4", (3 * math.sqrt(2), -4), grey)],
        hide=[]),
    "parabola": dict(
        answers="3\n4\n0.5\n1\n", end="q",
        show=[("incident ray", along(P_F, P_R, t), olive) for t in (0.3, 0.7)]
        + [("reflected ray at x = %d" % x, (x, P_R[1]), olive)
           for x in (10, 25)]
        + [("directrix", (-2, 10), yellow), ("curve at (8, 8)", (8, 8), grey)],
        hide=[]),
    # c is the square root of 36 - 100: the foci and both rays are NaN and
    # are not drawn; the outline is.
    "ellipse_second_semi_axis_longer": dict(
        answers="1\n6 10\n30\n", end="close",
        show=[("outline at 45 degrees", (6 / math.sqrt(2), 10 / math.sqrt(2)),
               grey)],
        hide=[("a ray", red, everywhere)]),
    # The letter stops the reading: every value stays zero, and the curve,
    # the foci and the rays all shrink to the origin.
    "letter_for_a_semi_axis": dict(
        answers="1\nx\n", end="q",
        show=[],
        hide=[("anything but the axes", lit, off_the_axes)]),
    # Fraction 0 puts Q at the vertex (-3, 0): both rays lie on the x axis.
    "hyperbola_fraction_0": dict(
        answers="2\n3 4\n0\n1\n", end="close",
        show=[("right branch at y = -4", (3 * math.sqrt(2), -4), grey),
              ("left branch at y = 4", (-3 * math.sqrt(2), 4), grey)],
        hide=[("a ray off the x axis", green, off_the_x_axis)]),
}

EQUATION = "Jednacina zraka --- "


def split_frames(text):
    """(dialogue, first frame's two lines, the lines after them)."""
    start = text.find(EQUATION)
    if start < 0:
        return text, "", []
    lines = text[start:].split("\n")
    return text[:start], "\n".join(lines[:2]) + "\n", lines[2:]


def count_near(image, point, test):
    x, y = column(point[0]), row(point[1])
    return sum(1 for j in range(y - REACH, y + REACH + 1)
               for i in range(x - REACH, x + REACH + 1)
               if 0 <= i < image.width and 0 <= j < image.height
               and test(image.at(i, j)))


def colour_shown(image, test, where):
    """Pixels of that colour in the part of the image that where picks."""
    return sum(1 for y in range(image.height) for x in range(image.width)
               if where(x, y) and test(image.at(x, y)))


def different_pixels(a, b):
    return sum(1 for y in range(a.height) for x in range(a.width)
               if max(abs(p - q) for p, q in zip(a.at(x, y), b.at(x, y)))
               > PIXEL_TOLERANCE)


class Failures(list):
    def check(self, ok, message):
        if not ok:
            self.append(message)


def run_session(xvfb, program, title, end, failures, who):
    """Waits for the first frame, captures it, ends the session; returns
    the capture (None if the window never drew)."""
    try:
        window, area = ws.first_frame(xvfb.x, title, START_SECONDS)
    except ws.Late as late:
        failures.append("%s: %s; console:\n%s"
                        % (who, late, program.console()))
        return None
    # The first frame's equation lines may still be on their way.
    try:
        program.wait_console("the first frame's two equation lines",
                             lambda text: text.count(EQUATION) >= 2,
                             LINES_SECONDS)
    except ws.Late as late:
        failures.append("%s: %s" % (who, late))
    image = xvfb.x.capture(*area)
    if end == "q":
        ws.focus_and_key(xvfb.display, window, "q")
    else:
        xvfb.x.request_close(window)
    after = "q" if end == "q" else "the window was closed"
    try:
        status = program.wait_exit(EXIT_SECONDS)
        failures.check(status == 0, "%s: ended with status %d after %s"
                       % (who, status, after))
    except ws.Late as late:
        failures.append("%s: %s after %s" % (who, late, after))
    return image


def finish(program, failures, who):
    """Ends the program and takes in the rest of its console."""
    try:
        program.finish()
    except ws.Late as late:
        failures.append("%s: %s" % (who, late))


def run_case(name, exe, linux, prefix_file, out_dir):
    case = CASES[name]
    with open(prefix_file) as f:
        prefix = f.read().strip()
    failures = Failures()
    with ws.Xvfb() as xvfb:
        linux_run = ws.linux_program(linux, case["answers"], xvfb.display)
        try:
            linux_image = run_session(xvfb, linux_run, linux, case["end"],
                                      failures, "Linux")
        finally:
            finish(linux_run, failures, "Linux")
        windows_run = ws.windows_program(exe, case["answers"], prefix,
                                         xvfb.display)
        try:
            windows_image = run_session(xvfb, windows_run, ws.WINDOWS_TITLE,
                                        case["end"], failures, "Windows")
        finally:
            ws.end_wine(prefix)
            # Whole once every Wine process that held it is gone.
            finish(windows_run, failures, "Windows")
    linux_text, raw = linux_run.console(), windows_run.console()
    errors = windows_run.errors()
    text = raw.replace("\r\n", "\n")
    failures.check("\r" not in text, "a CR not followed by LF")
    dialogue, frame, later = split_frames(text)
    linux_dialogue, linux_frame, _ = split_frames(linux_text)
    failures.check(dialogue == linux_dialogue,
                   "dialogue differs\n--- Linux\n%s\n--- Windows\n%s"
                   % (linux_dialogue, dialogue))
    failures.check(frame == linux_frame and frame,
                   "first frame's equations differ\n--- Linux\n%s--- Windows\n"
                   "%s" % (linux_frame, frame))
    # Later redraws repeat the first frame (the last may be cut short).
    repeats = frame.split("\n")[:2] * len(later)
    failures.check(all(line == want or (i == len(later) - 1 and
                                        want.startswith(line))
                       for i, (line, want) in enumerate(zip(later, repeats))),
                   "a later redraw wrote other lines: %r" % later)
    failures.check(errors == "", "stderr: %r" % errors)

    if windows_image is not None:
        windows_image.save_ppm(os.path.join(out_dir, name + ".ppm"))
        for what, point, test in case["show"]:
            failures.check(count_near(windows_image, point, test) > 0,
                           "%s: not at (%.2f, %.2f), pixel (%d, %d)"
                           % (what, point[0], point[1], column(point[0]),
                              row(point[1])))
        for what, test, where in case["hide"]:
            shown = colour_shown(windows_image, test, where)
            failures.check(shown == 0, "%s: %d pixels of it" % (what, shown))
        if linux_image is not None:
            differ = different_pixels(windows_image, linux_image)
            failures.check(differ <= DIFFERENT_PIXELS_ALLOWED,
                           "%d pixels differ from the Linux picture" % differ)
            print("%s: %d pixels differ from the Linux picture"
                  % (name, differ))

    for failure in failures:
        print("FAIL %s: %s" % (name, failure))
    if not failures:
        print("%s: console text and picture as on Linux, exit status 0"
              % name)
    return 1 if failures else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "prefix-create":
        with open(argv[2], "w") as f:
            f.write(ws.make_prefix())
        return 0
    if len(argv) == 3 and argv[1] == "prefix-remove":
        if os.path.exists(argv[2]):
            with open(argv[2]) as f:
                ws.remove_prefix(f.read().strip())
            os.remove(argv[2])
        return 0
    if len(argv) == 6 and argv[1] in CASES:
        return run_case(*argv[1:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
