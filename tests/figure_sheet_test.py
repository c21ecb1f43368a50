#!/usr/bin/env python3
"""What conics-figure promises a teacher printing a worksheet.

  figure_sheet_test.py layout GROUP FIGURE
                    every scene of the group (the README's sessions, the
                    fans, the unusual scenes), on A4 and A5, full and blank:
                    the texts where rsvg-convert prints them (read back from
                    its PDF with pdftotext) overlap nothing; each ray's and
                    line's name is nearer its own line than any other by
                    2 mm, a leader 1 mm or more from the angles' arcs and
                    ticks; each α within 3 mm of its arc, on the rays' side
                    of the tangent, inside the angle it names; the foci and
                    vertices on the axes, each axis's numbers on one
                    baseline; text of 8 pt or more, lines of 0.3 mm or
                    more; the blank copy is the full one without the rays,
                    the normal, the angles and the equations, everything
                    else in the same place
  figure_sheet_test.py sizes FIGURE
                    text in points and lines in millimetres on every paper,
                    the names at the size --pismo asks for

Distances are in millimetres on paper. The expected values (foci,
vertices, the point of reflection) come from the textbook formulas here.
"""
import math
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import (  # noqa: E402
    MM_PER_PT, SVG, arc_points, along, box_to_box, box_to_point,
    check, check_texts_clear, drawing, finish, point_to_segment,
    printed_boxes, segment_to_box, segments_cross, tick_value)

# name, the figure's arguments.
SCENES = {
    "ellipse": [
        ("ellipse", ["elipsa", "10", "6", "30"]),
        ("ellipse-90", ["elipsa", "10", "6", "90"]),
        ("ellipse-180", ["elipsa", "10", "6", "180"]),
        ("ellipse-270", ["elipsa", "10", "6", "270"]),
        ("ellipse-0", ["elipsa", "10", "6", "0"]),
        ("ellipse-200", ["elipsa", "10", "6", "200"]),
        ("circle", ["elipsa", "5", "5", "45"]),
        ("circle-fan", ["--zraci", "9", "elipsa", "5", "5", "45"]),
        ("flat", ["elipsa", "10", "0.5", "30"]),
        ("flat-60", ["elipsa", "10", "0.5", "60"]),
        ("ellipse-huge", ["elipsa", "1e6", "600000", "30"]),
        ("ellipse-tiny", ["elipsa", "0.001", "0.0006", "30"]),
        ("ellipse-fan", ["--zraci", "9", "elipsa", "10", "6", "30"]),
        ("ellipse-fan-24", ["--zraci", "24", "elipsa", "10", "6", "30"]),
        ("ellipse-fan-24-270", ["--zraci", "24", "elipsa", "10", "6", "270"]),
    ],
    "hyperbola": [
        ("hyperbola", ["hiperbola", "3", "4", "0.5", "1"]),
        ("hyperbola-below", ["hiperbola", "3", "4", "0.5", "-1"]),
        ("hyperbola-0", ["hiperbola", "3", "4", "0", "1"]),
        ("hyperbola-steep", ["hiperbola", "3", "4", "1.5", "1"]),
        ("hyperbola-huge", ["hiperbola", "3e6", "4e6", "0.5", "1"]),
        ("hyperbola-tiny", ["hiperbola", "0.003", "0.004", "0.5", "1"]),
        ("hyperbola-wide", ["hiperbola", "4", "1", "0.5", "1"]),
        ("hyperbola-fan", ["--zraci", "9", "hiperbola", "3", "4", "0.5", "1"]),
        ("hyperbola-fan-24",
         ["--zraci", "24", "hiperbola", "3", "4", "0.5", "1"]),
    ],
    "parabola": [
        ("parabola", ["parabola", "4", "0.5"]),
        ("parabola-negative", ["parabola", "-4", "0.5"]),
        ("parabola-0", ["parabola", "4", "0"]),
        ("parabola-1", ["parabola", "4", "1"]),
        ("parabola-far", ["parabola", "4", "3"]),
        ("parabola-huge", ["parabola", "1e6", "0.5"]),
        ("parabola-tiny", ["parabola", "0.001", "0.5"]),
        ("parabola-fan", ["--zraci", "9", "parabola", "4", "0.5"]),
        ("parabola-fan-24", ["--zraci", "24", "parabola", "4", "0.5"]),
    ],
}
PAPERS = ["a4", "a5"]

# What only the full figure (the key) has.
KEY_ONLY = ("incident-ray", "reflected-ray", "virtual-ray", "normal",
            "equal-angles", "angle-", "name-incident-ray",
            "name-reflected-ray", "name-normal", "equation-", "caption-angle",
            "console-", "fan", "fan-incident-", "fan-reflected-",
            "subtitle-note", "leader-incident-ray", "leader-reflected-ray",
            "leader-normal")


def key_only(ident):
    return any(ident == k or (k.endswith("-") and ident.startswith(k)) or
               ident.startswith(k + "-") for k in KEY_ONLY)

# A name keeps this much nearer its own line than any other, and this far
# from everything; an α this near its arc; texts this far from each other.
NAME_MARGIN_MM = 2
CLEAR_MM = 0.3
ANGLE_NEAR_MM = 3
LEAST_TEXT_PT = 8
LEAST_LINE_MM = 0.3
# The sizes asked for, points, of the names' size 9 pt.
TEXT_PT = {"title": 12, "subtitle": 9, "label": 10, "name": 9,
           "ray-name": 9, "angle": 10, "tick-x": 8, "tick-y": 8,
           "axis-name": 10, "caption": 9}

def run_figure(figure, args):
    """The figure's SVG; the test ends if the program refuses."""
    r = subprocess.run([figure] + args, capture_output=True, timeout=120)
    if r.returncode != 0:
        sys.exit(f"FAIL: {args}: status {r.returncode}: {r.stderr.decode()}")
    return r.stdout


# --- the textbook's values --------------------------------------------------

def curve_words(args):
    words, rest = [], list(args)
    while rest:
        word = rest.pop(0)
        if word in ("--zraci", "--rays", "--papir", "--pismo", "--cifre"):
            rest.pop(0)
        elif not word.startswith("--"):
            words.append(word)
    return words


def key_values(args):
    """The foci and vertices the axes must name: (axis, value, is_focus)."""
    words = curve_words(args)
    kind = {"elipsa": 1, "hiperbola": 2, "parabola": 3}[words[0]]
    if kind == 1:
        a, b = float(words[1]), float(words[2])
        c = math.sqrt(a * a - b * b)
        foci = [("x", -c, True), ("x", c, True)] if c > 0 else []
        return foci + [("x", -a, False), ("x", a, False), ("y", -b, False),
                       ("y", b, False)]
    if kind == 2:
        a, b = float(words[1]), float(words[2])
        c = math.hypot(a, b)
        return [("x", -c, True), ("x", c, True), ("x", -a, False),
                ("x", a, False), ("y", -b, False), ("y", b, False)]
    h = float(words[1]) / 2
    return [("x", h, True), ("x", -h, False)]


# --- reading the SVG ---------------------------------------------------------

def printed_number(value):
    """A key value as the figure prints it, three digits, in Serbian."""
    text = f"{value:.3g}"
    if "e" in text:
        return text  # beyond the plain range: never searched as narrow
    return text.replace("-", "\u2212").replace(".", ",")


class Sheet:
    """One figure: its lines, dots and texts, in SVG units, and its scale."""

    def __init__(self, name, data):
        self.name = name
        self.data = data
        self.root = ET.fromstring(data)
        self.by_id = {e.get("id"): e for e in self.root.iter()
                      if e.get("id")}
        view = [float(v) for v in self.root.get("viewBox").split()]
        self.width = view[2]
        self.mm = float(self.root.get("width")[:-2]) / view[2]  # mm per unit
        self.segments, self.dots = drawing(self.root)
        self.texts = [t for t in self.root.iter(SVG + "text")]

    def units(self, mm):
        return mm / self.mm


LINE_OWNERS = ("incident-ray", "reflected-ray", "virtual-ray", "normal",
               "leader-incident-ray", "leader-reflected-ray",
               "leader-normal", "leader-tangent", "leader-directrix",
               "leader-asymptote-1",
               "tangent", "directrix", "asymptote-1", "asymptote-2",
               "asymptote-rectangle", "angle-incidence", "angle-reflection",
               "angle-incidence-mark", "angle-reflection-mark")


def name_distances(sheet, boxes):
    """For each name of a ray or line: mm to its own line and to the
    nearest other line (lines along the same line aside); a name joined to
    its line by a leader is left to check_leaders."""
    rows = []
    for t in sheet.texts:
        ident = t.get("id") or ""
        if not ident.startswith("name-") or id(t) not in boxes or \
                "leader-" + ident[len("name-"):] in sheet.by_id:
            continue
        box = boxes[id(t)]
        own = ident[len("name-"):]
        mine = [s for s in sheet.segments if s[0] == own]
        if not mine:
            continue
        a, b = mine[0][1], mine[-1][2]
        if own.startswith("asymptote"):
            a, b = mine[0][1], mine[0][2]
        near = min(segment_to_box(p, q, box) for _, p, q in mine)
        others = [segment_to_box(p, q, box) for s in sheet.segments
                  for owner, p, q in [s]
                  if owner != own and owner in LINE_OWNERS and
                  not along(s, a, b)]
        far = min(others) if others else math.inf
        rows.append((own, near * sheet.mm, far * sheet.mm))
    return rows


# The arcs of the equal angles and their tick marks, and how far a leader
# keeps from them.
ANGLE_MARKS = ("angle-incidence", "angle-reflection")
LEADER_FROM_ARCS_MM = 1


def segment_distance(a, b, c, d):
    if segments_cross(a, b, c, d):
        return 0
    return min(point_to_segment(a, c, d), point_to_segment(b, c, d),
               point_to_segment(c, a, b), point_to_segment(d, a, b))


def check_leaders(sheet, boxes):
    """A name off its line is joined to it by a leader: from its own line
    to its text, crossing no ray, no normal or arc, no dot and no text (it
    may cross the curve, the axes, the construction and the fan, as a
    callout does), and 1 mm or more from the angles' arcs and ticks."""
    count = 0
    for e in sheet.root.iter(SVG + "line"):
        ident = e.get("id") or ""
        if not ident.startswith("leader-"):
            continue
        count += 1
        own = ident[len("leader-"):]
        a = (float(e.get("x1")), float(e.get("y1")))
        b = (float(e.get("x2")), float(e.get("y2")))
        name = sheet.by_id.get("name-" + own)
        mine = [s for s in sheet.segments if s[0] == own]
        if not check(name is not None and id(name) in boxes and mine,
                     f"{sheet.name}: {ident} leads to no name or no line"):
            continue
        check(min(point_to_segment(a, p, q) for _, p, q in mine) * sheet.mm
              < 0.1, f"{sheet.name}: {ident} does not start on {own}")
        check(box_to_point(boxes[id(name)], b) * sheet.mm < 1,
              f"{sheet.name}: {ident} does not reach its name")
        for owner, p, q in sheet.segments:
            if owner in (own, ident) or owner.startswith(
                    ("fan-", "tangent", "directrix", "asymptote", "curve",
                     "x-axis", "y-axis")):
                continue
            check(not segments_cross(a, b, p, q),
                  f"{sheet.name}: {ident} crosses {owner}")
        for other, box in boxes.items():
            if other != id(name):
                check(segment_to_box(a, b, box) > 0,
                      f"{sheet.name}: {ident} runs over a text")
        # Near an arc of the equal angles a leader would read as one more
        # tick mark on it (two on one arc mark unequal angles).
        marks = [segment_distance(a, b, p, q) for owner, p, q in
                 sheet.segments if owner.startswith(ANGLE_MARKS)]
        if marks:
            check(min(marks) * sheet.mm >= LEADER_FROM_ARCS_MM,
                  f"{sheet.name}: {ident} comes {min(marks) * sheet.mm:.1f} "
                  f"mm from an arc of the angles or its tick")
    return count


def check_names(sheet, boxes):
    """Every ray and line drawn is named (the asymptotes once for both)."""
    for line in ("incident-ray", "reflected-ray", "normal", "tangent",
                 "directrix", "asymptote-1"):
        if line in sheet.by_id:
            check("name-" + line in sheet.by_id,
                  f"{sheet.name}: {line} is not named")
    check_leaders(sheet, boxes)
    rows = name_distances(sheet, boxes)
    for own, near, far in rows:
        check(far - near >= NAME_MARGIN_MM - 0.05,
              f"{sheet.name}: the name of {own} is {near:.1f} mm from it and "
              f"{far:.1f} mm from another line")
    return rows


def clear_box(sheet, boxes, box, skip=(), lines_mm=CLEAR_MM,
              texts_mm=CLEAR_MM):
    """Whether a box keeps lines_mm from every line (the axes too, but those
    in `skip` and the fan's) and dot, and texts_mm from every printed
    text."""
    def grown(by):
        room = sheet.units(by)
        return (box[0] - room, box[1] - room, box[2] + room, box[3] + room)
    near, far = grown(lines_mm), grown(texts_mm)
    return (all(segment_to_box(a, b, near) > 0
                for owner, a, b in sheet.segments
                if not owner.startswith("fan-") and owner not in skip) and
            all(box_to_box(near, dot) > 0 for _, dot in sheet.dots) and
            all(box_to_box(far, b) > 0 for b in boxes.values()))


def in_sector(u, v, d):
    """Whether the direction d lies strictly between the directions u and v
    (an angle of less than a half turn)."""
    def cross(a, b):
        return a[0] * b[1] - a[1] * b[0]
    turn = cross(u, v)
    return cross(u, d) * turn > 0 and cross(d, v) * turn > 0


def box_centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def free_alpha_place(sheet, boxes, arc, p, n, sector=None, skip=()):
    """A place for α by the arc, clear of all (the lines in `skip` aside),
    on the rays' side, within 3 mm of the arc (and, given the sector's two
    directions, with its centre seen from p inside it), if a search every
    0.25 mm finds one."""
    size = float(next(t.get("font-size") for t in sheet.texts
                      if t.get("class") in ("name", "ray-name", "label")))
    size *= 10 / 9  # α's size, of the names'
    w, h = 0.66 * size, 1.17 * size
    arc_segments = [(a, b) for owner, a, b in sheet.segments if owner == arc]
    reach = sheet.units(ANGLE_NEAR_MM) + max(w, h)
    lo_x = min(a[0] for a, _ in arc_segments) - reach
    hi_x = max(a[0] for a, _ in arc_segments) + reach
    lo_y = min(a[1] for a, _ in arc_segments) - reach
    hi_y = max(a[1] for a, _ in arc_segments) + reach
    step = sheet.units(0.25)
    y = lo_y
    while y < hi_y:
        x = lo_x
        while x < hi_x:
            box = (x, y, x + w, y + h)
            corners = [(box[0], box[1]), (box[2], box[1]), (box[0], box[3]),
                       (box[2], box[3])]
            if (all((c[0] - p[0]) * n[0] + (c[1] - p[1]) * n[1] > 0
                    for c in corners) and
                    min(segment_to_box(a, b, box) for a, b in arc_segments)
                    * sheet.mm <= ANGLE_NEAR_MM and
                    (sector is None or in_sector(
                        *sector, (x + w / 2 - p[0], y + h / 2 - p[1]))) and
                    clear_box(sheet, boxes, box, skip)):
                return (round(x * sheet.mm, 1), round(y * sheet.mm, 1))
            x += step
        y += step
    return None


def check_angles(sheet, boxes):
    """Each α within 3 mm of its arc, wholly on the rays' side of the
    tangent, inside the angle it names (its centre, seen from the point,
    between the normal and that angle's ray) unless no clear place there
    is as near its arc; each arc with its tick mark."""
    normal = sheet.by_id.get("normal")
    ray = [s for s in sheet.segments if s[0] == "incident-ray"]
    reflected = [s for s in sheet.segments if s[0] == "reflected-ray"]
    if normal is None or not ray:
        return []  # the blank copy's are checked by check_blank
    p = ray[-1][2]  # the point of reflection, where the ray ends
    source = ray[0][1]
    n = (float(normal.get("x2")) - float(normal.get("x1")),
         float(normal.get("y2")) - float(normal.get("y1")))
    if n[0] * (source[0] - p[0]) + n[1] * (source[1] - p[1]) < 0:
        n = (-n[0], -n[1])
    sectors = {"angle-incidence": (n, (source[0] - p[0], source[1] - p[1]))}
    if check(reflected, f"{sheet.name}: the normal without its reflected ray"):
        onward = max((reflected[0][1], reflected[-1][2]),
                     key=lambda q: math.dist(q, p))
        sectors["angle-reflection"] = (n, (onward[0] - p[0],
                                           onward[1] - p[1]))
    gaps = []
    for arc in ("angle-incidence", "angle-reflection"):
        check(arc + "-mark" in sheet.by_id, f"{sheet.name}: {arc} unmarked")
        label = sheet.by_id.get(arc + "-label")
        # An α may be left out only where this test finds no place for it
        # either (its tick mark and the caption still say it).
        if label is None:
            free = free_alpha_place(sheet, boxes, arc, p, n)
            check(free is None, f"{sheet.name}: {arc} has no α, though one "
                                f"fits at {free}")
            gaps.append((math.nan, None))
            continue
        if not check(label is not None and label.text == "α" and
                     id(label) in boxes, f"{sheet.name}: {arc} has no α"):
            continue
        box = boxes[id(label)]
        gap = min(segment_to_box(a, b, box) for owner, a, b in sheet.segments
                  if owner == arc) * sheet.mm
        centre = box_centre(box)
        inside = arc in sectors and in_sector(*sectors[arc], (
            centre[0] - p[0], centre[1] - p[1]))
        gaps.append((gap, inside))
        check(gap <= ANGLE_NEAR_MM,
              f"{sheet.name}: the α of {arc} is {gap:.1f} mm from its arc")
        corners = [(box[0], box[1]), (box[2], box[1]), (box[0], box[3]),
                   (box[2], box[3])]
        check(all((c[0] - p[0]) * n[0] + (c[1] - p[1]) * n[1] > 0
                  for c in corners),
              f"{sheet.name}: the α of {arc} crosses the tangent")
        if arc in sectors and not inside:
            # The names of the lines, and their leaders, come after α and
            # give way to it.
            names = [t for t in sheet.texts
                     if t.get("class") in ("name", "ray-name")]
            others = {k: b for k, b in boxes.items() if k != id(label) and
                      all(k != id(t) for t in names)}
            leaders = tuple(o for o, _, _ in sheet.segments
                            if o.startswith("leader-"))
            free = free_alpha_place(sheet, others, arc, p, n, sectors[arc],
                                    leaders)
            check(free is None, f"{sheet.name}: the α of {arc} is outside "
                                f"its angle, though one fits inside at {free}")
    return gaps


# Glyph widths of a common sans-serif, of the size, for the numbers a
# search below tries: digits, the comma, the minus.
NUMBER_GLYPHS = {",": 0.318, ".": 0.318, "\u2212": 0.838, "\u00b7": 0.318}


def number_width(text, size):
    return size * sum(NUMBER_GLYPHS.get(ch, 0.636 if ch.isdigit() else 0.4)
                      for ch in text)


def tick_marks(sheet):
    """The ticks' places along each axis, from their marks."""
    axes = sheet.by_id["axes"]
    x_axis, y_axis = sheet.by_id["x-axis"], sheet.by_id["y-axis"]
    ay, ax = float(x_axis.get("y1")), float(y_axis.get("x1"))
    xs, ys = [], []
    for e in axes.iter(SVG + "line"):
        if e.get("id"):
            continue
        x1, y1, x2, y2 = (float(e.get(k)) for k in ("x1", "y1", "x2", "y2"))
        if x1 == x2 and y1 < ay < y2:
            xs.append(x1)
        elif y1 == y2 and x1 < ax < x2:
            ys.append(y1)
    return xs, ys


def free_number_place(sheet, boxes, axis, at, text):
    """A place for a vertex's number on its axis's baseline, clear of all,
    centred on its tick or beside it, over no other tick, if a search every
    0.25 mm finds one."""
    numbers = [t for t in sheet.texts
               if t.get("class") == ("tick-x" if axis == "x" else "tick-y")]
    if not numbers:
        return None
    size = float(numbers[0].get("font-size"))
    w = number_width(text, size)
    xs, ys = tick_marks(sheet)
    marks = xs if axis == "x" else ys
    # Centred on its tick, or beside it with a gap of 0.8 to 6 mm.
    step = sheet.units(0.25)
    half = w / 2 if axis == "x" else 0.59 * size
    shifts = [0]
    gap = sheet.units(0.8)
    while gap <= sheet.units(6):
        shifts += [gap + half, -gap - half]
        gap += step
    for shift in shifts:
        if axis == "x":
            y = float(numbers[0].get("y"))
            x0 = at + shift - w / 2
            box = (x0, y - 0.93 * size, x0 + w, y + 0.24 * size)
            span = (box[0], box[2])
        else:
            t = numbers[0]
            x = float(t.get("x"))
            x0 = x - w if t.get("text-anchor") == "end" else x
            mid = at + shift
            box = (x0, mid - 0.59 * size, x0 + w, mid + 0.59 * size)
            span = (box[1], box[3])
        # Half a millimetre inside the frame, as the figure keeps them.
        frame = sheet.by_id["frame"]
        inset = sheet.units(0.5)
        fx, fy = float(frame.get("x")) + inset, float(frame.get("y")) + inset
        inside = (box[0] > fx and box[1] > fy and
                  box[2] < fx + float(frame.get("width")) - 2 * inset and
                  box[3] < fy + float(frame.get("height")) - 2 * inset)
        # Over no other tick, nor the way from its own to it.
        lo, hi = min(span[0], at), max(span[1], at)
        over = [m for m in marks if lo < m < hi and abs(m - at) > 1]
        # As clear as the figure keeps its numbers: 0.5 mm from lines and
        # dots, 1 mm from texts.
        if inside and not over and clear_box(sheet, boxes, box,
                                             skip=("x-axis", "y-axis"),
                                             lines_mm=0.5, texts_mm=1):
            return round(shift * sheet.mm, 2)
    return None


def check_axes(sheet, args, boxes):
    """Each axis's numbers on one baseline; the foci named on the axes (or,
    where the number has no room, by the focus's label), and the vertices,
    each left out only where this test finds no place for it either."""
    xs = [t for t in sheet.texts if t.get("class") == "tick-x"]
    ys = [t for t in sheet.texts if t.get("class") == "tick-y"]
    check(len({float(t.get("y")) + float(t.get("dy", 0)) for t in xs}) <= 1,
          f"{sheet.name}: the x numbers sit at several heights")
    check(len({(float(t.get("x")) + float(t.get("dx", 0)),
                t.get("text-anchor")) for t in ys}) <= 1,
          f"{sheet.name}: the y numbers are not aligned")
    # Along each axis the numbers read in the order of their ticks.
    for numbers, across, sign in ((xs, "x", 1), (ys, "y", -1)):
        order = sorted(numbers, key=lambda t: float(t.get(across)))
        values = [tick_value(t.text) * sign for t in order]
        check(values == sorted(values),
              f"{sheet.name}: the {across} numbers are out of order: "
              f"{[t.text for t in order]}")
        placed_at = sorted(numbers, key=lambda t: (
            float(t.get(across)) + float(t.get("d" + across, 0))))
        check([t.text for t in placed_at] == [t.text for t in order],
              f"{sheet.name}: the {across} numbers are printed out of "
              f"their ticks' order: {[t.text for t in placed_at]}")
    frame = sheet.by_id["frame"]
    fx, fy = float(frame.get("x")), float(frame.get("y"))
    fw, fh = float(frame.get("width")), float(frame.get("height"))
    # The model's scale from two x numbers (each one's x is its tick's).
    centred = sorted({(float(t.get("x")), tick_value(t.text)) for t in xs})
    if not check(len(centred) >= 2, f"{sheet.name}: fewer than 2 x numbers"):
        return
    (p0, v0), (p1, v1) = centred[0], centred[-1]
    scale = (p1 - p0) / (v1 - v0)
    origin_x = p0 - scale * v0
    shown_x = [(float(t.get("x")), tick_value(t.text)) for t in xs]
    shown_y = [(float(t.get("y")), tick_value(t.text)) for t in ys]
    labels = ["".join(t.itertext()) for t in sheet.texts
              if t.get("class") == "label"]
    placed = []
    for axis, value, focus in key_values(args):
        shown = shown_x if axis == "x" else shown_y
        at = origin_x + scale * value if axis == "x" else None
        named = [v for pos, v in shown
                 if abs(v - value) <= 0.006 * abs(value) and
                 (at is None or abs(pos - at) < 1)]
        if named:
            placed.append((axis, value))
            continue
        if focus and any("(" in label and label.startswith("F")
                         for label in labels):
            continue
        pixel = (origin_x + scale * value if axis == "x" else None)
        if pixel is not None and not (fx < pixel < fx + fw):
            continue
        if focus:
            check(False, f"{sheet.name}: the focus at {value:g} is not named")
            continue
        if axis == "y":
            # The y scale is the x scale, the other way up.
            y_axis = float(sheet.by_id["x-axis"].get("y1"))
            pixel = y_axis - scale * value
        text = printed_number(value)
        free = free_number_place(sheet, boxes, axis, pixel, text)
        check(free is None, f"{sheet.name}: {axis} = {value:g} is not named, "
                            f"though '{text}' fits {free} mm from its tick")


def check_blank(full, blank):
    """The blank copy: the same page, the key's own parts left out, each
    other element where the full figure has it."""
    check(full.root.get("viewBox") == blank.root.get("viewBox") and
          full.root.get("width") == blank.root.get("width") and
          full.root.get("height") == blank.root.get("height"),
          f"{blank.name}: not the size of the full figure")
    for ident in blank.by_id:
        check(not key_only(ident), f"{blank.name}: the blank copy has {ident}")
    for ident in ("answer-incident", "answer-reflected"):
        check(ident in blank.by_id, f"{blank.name}: no line for {ident}")
    for ident, e in full.by_id.items():
        # Each drawn element; the groups, the legend's texts (the blank
        # copy's have no equation) aside.
        if key_only(ident) or e.tag == SVG + "g" or \
                ident.startswith("caption-"):
            continue
        other = blank.by_id.get(ident)
        if check(other is not None, f"{blank.name}: no {ident}"):
            check(other.attrib == e.attrib and
                  "".join(other.itertext()) == "".join(e.itertext()),
                  f"{blank.name}: {ident} is not where the full figure "
                  "has it")
    numbers = sorted((t.get("class"), t.get("x"), t.get("y"), t.text)
                     for t in full.texts
                     if t.get("class") in ("tick-x", "tick-y"))
    check(numbers == sorted((t.get("class"), t.get("x"), t.get("y"), t.text)
                            for t in blank.texts
                            if t.get("class") in ("tick-x", "tick-y")),
          f"{blank.name}: the axes' numbers differ from the full figure's")


def check_fan_halves(sheet, args):
    """A fan's points of reflection lie on both sides of the axis: the
    hyperbola's and the parabola's as well as the ellipse's."""
    ends = [q for owner, p, q in sheet.segments
            if owner.startswith("fan-incident-")]
    if not ends:
        return
    axis = float(sheet.by_id["x-axis"].get("y1"))
    check(min(y for _, y in ends) < axis - 1 < axis + 1 < max(
        y for _, y in ends), f"{sheet.name}: the fan is on one side only")


def layout(group, figure):
    workdir = tempfile.mkdtemp()
    table = []
    try:
        for name, args in SCENES[group]:
            fan = any(a.startswith(("--zraci", "--rays")) for a in args)
            for paper in PAPERS:
                full = Sheet(f"{name} {paper}",
                             run_figure(figure, ["--papir", paper] + args))
                blank = Sheet(f"{name} {paper} blank",
                              run_figure(figure, ["--papir", paper,
                                                  "--prazno"] + args))
                for sheet in (full, blank):
                    boxes = printed_boxes(sheet, workdir)
                    check_texts_clear(sheet, boxes, fan)
                    rows = check_names(sheet, boxes)
                    gaps = check_angles(sheet, boxes)
                    check_axes(sheet, args, boxes)
                    if sheet is full:
                        leaders = [(e.get("id")[len("leader-"):], math.hypot(
                            float(e.get("x2")) - float(e.get("x1")),
                            float(e.get("y2")) - float(e.get("y1"))) *
                            sheet.mm)
                            for e in sheet.root.iter(SVG + "line")
                            if (e.get("id") or "").startswith("leader-")]
                        table.append((full.name, rows, gaps, leaders))
                        if "--zraci" in args and args[args.index(
                                "--zraci") + 1] != "2":
                            check_fan_halves(full, args)
                check_blank(full, blank)
    finally:
        shutil.rmtree(workdir)
    print(f"{'scene':24} {'name of':16} {'own':>6} {'other':>6}  (mm)")
    for scene, rows, gaps, leaders in table:
        for own, near, far in rows:
            print(f"{scene:24} {own:16} {near:6.1f} {far:6.1f}")
        for own, length in leaders:
            print(f"{scene:24} {own:16} leader {length:.1f} mm long")
        for arc, (gap, inside) in zip(("α incidence", "α reflection"),
                                      gaps):
            print(f"{scene:24} {arc:16} {gap:6.1f}" +
                  ("" if inside else "  outside its angle") if gap == gap
                  else f"{scene:24} {arc:16} (no room, no α)")
    alphas = [inside for _, _, gaps, _ in table for _, inside in gaps
              if inside is not None]
    print(f"α inside its angle: {sum(alphas)} of {len(alphas)}")
    finish(f"{len(table)} figures of {group}, full and blank: texts clear, "
           "names by their lines, the angles marked, the axes' values")


def sizes(figure):
    """Points and millimetres whatever the paper; --pismo scales the text."""
    for options, names_pt in (([], 9), (["--papir", "a5"], 9),
                              (["--papir", "letter"], 9),
                              (["--sirina", "300"], 9),
                              (["--pismo", "12"], 12),
                              (["--papir", "a5", "--font-size=14"], 14)):
        for args in (["elipsa", "10", "6", "30"],
                     ["--zraci", "9", "hiperbola", "3", "4", "0.5", "1"]):
            sheet = Sheet(" ".join(options + args),
                          run_figure(figure, options + args))
            for t in sheet.texts:
                pt = float(t.get("font-size")) * sheet.mm / MM_PER_PT
                want = TEXT_PT[t.get("class")] * names_pt / 9
                check(abs(pt - want) < 0.02 and pt >= LEAST_TEXT_PT - 0.01,
                      f"{sheet.name}: '{''.join(t.itertext())}' is "
                      f"{pt:.2f} pt, not {want:.2f}")
            for e in sheet.root.iter():
                if e.get("stroke-width") is not None:
                    mm = float(e.get("stroke-width")) * sheet.mm
                    check(mm >= LEAST_LINE_MM - 0.005,
                          f"{sheet.name}: {e.get('id') or e.tag} is "
                          f"{mm:.2f} mm wide")
            for ident, mm in (("incident-ray", 0.5), ("reflected-ray", 0.5)):
                width = float(sheet.by_id[ident].get("stroke-width"))
                check(abs(width * sheet.mm - mm) < 0.005,
                      f"{sheet.name}: {ident} is {width * sheet.mm:.2f} mm")
    finish("text in points and lines in millimetres on every paper")


def main():
    command = sys.argv[1]
    if command == "layout":
        layout(sys.argv[2], sys.argv[3])
    elif command == "sizes":
        sizes(sys.argv[2])
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
