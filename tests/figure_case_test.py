#!/usr/bin/env python3
"""Each case of the table below, drawn by conics-figure and checked.

  figure_case_test.py case NAME FIGURE CONICS
      well-formed SVG 1.1 with nothing external, rsvg-convert renders it
      without a word (dots and rays in its picture where the SVG has
      them), the labelled points sit where the geometry puts them, the law
      of reflection and the fan hold as the textbook says, and the
      caption's equations are the real program's console lines for the
      same answers (under a private Xvfb)
  figure_case_test.py registered NAME...
      the case names CTest registers are exactly this table's

The expected points are computed here in double precision from the
answers, with the textbook formulas, not with the program's code.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import (SVG, Figure, check, check_caption,  # noqa: E402
                           check_halo, check_texts_clear, drawing, finish,
                           grey, pixel, printed_boxes, read_png, run_figure,
                           text_box, view_width)
import x_session  # noqa: E402

PREFIX = "Jednacina zraka --- "
# How long the real program may take to write its first frame's lines.
CONSOLE_SECONDS = 60
# Whose figures the README shows, and whose texts are checked for room.
TYPICAL = {"ellipse", "hyperbola", "parabola", "ellipse-fan",
           "hyperbola-fan", "parabola-fan"}
# The options that take a value.
VALUE_OPTIONS = {"-o", "--zraci", "--rays", "--papir", "--paper", "--sirina",
                 "--width"}
# Whose pictures are also read pixel by pixel (their rays do not overlap).
PIXELS = TYPICAL | {"ellipse-tiny", "ellipse-huge", "ellipse-angle-90",
                    "hyperbola-side-minus-1", "hyperbola-tiny",
                    "hyperbola-huge", "parabola-negative-p", "parabola-huge"}


# name, the figure's arguments, the dialogue's answers for the same scene.
CASES = [
    ("ellipse", ["elipsa", "10", "6", "30"], "1\n10 6\n30\n"),
    ("hyperbola", ["hiperbola", "3", "4", "0.5", "1"], "2\n3 4\n0.5\n1\n"),
    ("parabola", ["parabola", "4", "0.5"], "3\n4\n0.5\n1\n"),
    ("ellipse-tiny", ["ellipse", "0.001", "0.0006", "30"],
     "1\n0.001 0.0006\n30\n"),
    ("ellipse-huge", ["1", "1e6", "600000", "30"], "1\n1e6 600000\n30\n"),
    ("ellipse-angle-0", ["elipsa", "10", "6", "0"], "1\n10 6\n0\n"),
    ("ellipse-angle-90", ["elipsa", "10", "6", "90"], "1\n10 6\n90\n"),
    ("ellipse-angle-180", ["elipsa", "10", "6", "180"], "1\n10 6\n180\n"),
    ("ellipse-angle-270", ["elipsa", "10", "6", "270"], "1\n10 6\n270\n"),
    ("ellipse-angle-minus-30", ["elipsa", "10", "6", "-30"], "1\n10 6\n-30\n"),
    ("ellipse-angle-725", ["elipsa", "10", "6", "725"], "1\n10 6\n725\n"),
    ("ellipse-angle-30.9", ["elipsa", "10", "6", "30.9"], "1\n10 6\n30.9\n"),
    ("ellipse-circle", ["elipsa", "5", "5", "45"], "1\n5 5\n45\n"),
    ("ellipse-flat", ["elipsa", "10", "0.5", "60"], "1\n10 0.5\n60\n"),
    ("hyperbola-side-minus-1", ["hiperbola", "3", "4", "0.5", "-1"],
     "2\n3 4\n0.5\n-1\n"),
    ("hyperbola-side-7", ["hyperbola", "3", "4", "0.5", "7"],
     "2\n3 4\n0.5\n7\n"),
    ("hyperbola-fraction-negative", ["2", "3", "4", "-0.5", "1"],
     "2\n3 4\n-0.5\n1\n"),
    ("hyperbola-fraction-0", ["hiperbola", "3", "4", "0", "1"],
     "2\n3 4\n0\n1\n"),
    ("hyperbola-tiny", ["hiperbola", "0.003", "0.004", "0.5", "1"],
     "2\n0.003 0.004\n0.5\n1\n"),
    ("hyperbola-huge", ["hiperbola", "1e6", "2e6", "0.9", "-1"],
     "2\n1e6 2e6\n0.9\n-1\n"),
    # Beyond the sizes a class meets, the figure still fits and is read.
    ("ellipse-1e-8", ["elipsa", "1e-8", "6e-9", "30"], "1\n1e-8 6e-9\n30\n"),
    ("hyperbola-1e9", ["hiperbola", "1e9", "2e9", "0.5", "1"],
     "2\n1e9 2e9\n0.5\n1\n"),
    # Far out the float arithmetic overflows: the curve stops short of the
    # frame, the file stays valid.
    ("parabola-float-overflow", ["parabola", "1.79e20", "0"],
     "3\n1.79e20\n0\n1\n"),
    ("parabola-fraction-1", ["parabola", "4", "1"], "3\n4\n1\n1\n"),
    ("parabola-fraction-0", ["parabola", "4", "0"], "3\n4\n0\n1\n"),
    ("parabola-fraction-negative", ["3", "4", "-0.5"], "3\n4\n-0.5\n1\n"),
    ("parabola-negative-p", ["parabola", "-4", "0.5"], "3\n-4\n0.5\n1\n"),
    ("parabola-tiny", ["parabola", "0.001", "0.5"], "3\n0.001\n0.5\n1\n"),
    ("parabola-huge", ["parabola", "1e6", "0.5"], "3\n1e6\n0.5\n1\n"),
    # The fans: the chosen ray's caption stays the console's.
    ("ellipse-fan", ["elipsa", "10", "6", "30", "--zraci", "9"],
     "1\n10 6\n30\n"),
    ("hyperbola-fan", ["--rays", "9", "hiperbola", "3", "4", "0.5", "1"],
     "2\n3 4\n0.5\n1\n"),
    ("parabola-fan", ["parabola", "4", "0.5", "--zraci=9"],
     "3\n4\n0.5\n1\n"),
    ("ellipse-fan-24", ["--zraci", "24", "elipsa", "10", "6", "270"],
     "1\n10 6\n270\n"),
    ("hyperbola-fan-2", ["--zraci", "2", "hiperbola", "3", "4", "0", "-1"],
     "2\n3 4\n0\n-1\n"),
    ("parabola-fan-2", ["--rays=2", "parabola", "-4", "1"],
     "3\n-4\n1\n1\n"),
]


def dialogue_angle(text):
    t = math.trunc(float(text))
    return math.fmod(t, 360) % 360


def curve_words(args):
    """The curve and its values, the options and their values set aside."""
    words, rest = [], list(args)
    while rest:
        word = rest.pop(0)
        if word in VALUE_OPTIONS:
            rest.pop(0)
        elif not word.startswith("--"):
            words.append(word)
    return words


def expected(args):
    """The points of the scene in model units, in double precision."""
    args = curve_words(args)
    kind = {"elipsa": 1, "ellipse": 1, "1": 1, "hiperbola": 2,
            "hyperbola": 2, "2": 2, "parabola": 3, "3": 3}[args[0]]
    v = [float(x) for x in args[1:3]]
    if kind == 1:
        a, b = v
        c = math.sqrt(a * a - b * b)
        t = math.radians(dialogue_angle(args[3]))
        title = "Krug: " if a == b else "Elipsa: "
        return {"kind": 1, "a": a, "b": b,
                "focus-1": (-c, 0), "focus-2": (c, 0),
                "reflection-point": (a * math.cos(t), b * math.sin(t)),
                "vertices": [(a, 0), (-a, 0), (0, b), (0, -b)],
                "names": ["tangenta"], "labels": {"reflection-point": "P"},
                "title": title}
    if kind == 2:
        a, b = v
        f = abs(float(args[3]))
        s = -1 if int(args[4]) == -1 else 1
        c = math.sqrt(a * a + b * b)
        y1 = f * c
        x1 = a * math.sqrt(y1 * y1 / (b * b) + 1)
        return {"kind": 2, "a": a, "b": b,
                "focus-1": (-c, 0), "focus-2": (c, 0),
                "reflection-point": (-x1, s * y1),
                "vertices": [(a, 0), (-a, 0)],
                "names": ["asimptote"], "labels": {"reflection-point": "Q"},
                "title": "Hiperbola: "}
    p = float(args[1])
    f = abs(float(args[2]))
    h = p / 2
    x1 = h * f
    return {"kind": 3, "p": p, "focus": (h, 0),
            "reflection-point": (x1, -math.sqrt(2 * p * x1)),
            "opening": 1 if p > 0 else -1,
            "vertices": [(0, 0)], "names": ["direktrisa"],
            "labels": {"reflection-point": "R"}, "title": "Parabola: "}


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_document(name, data):
    """Well-formed, SVG 1.1, nothing that reaches outside the file, no
    coordinate that is not a number."""
    text = data.decode("utf-8")
    check(not re.search(r'="[^"]*\b(inf|nan)', text),
          f"{name}: a coordinate is not finite")
    root = ET.fromstring(data)
    check(root.tag == SVG + "svg", f"{name}: root is not svg")
    check(root.get("version") == "1.1", f"{name}: not SVG 1.1")
    check(re.match(r"^[0-9.]+mm$", root.get("width", "")) is not None and
          re.match(r"^[0-9.]+mm$", root.get("height", "")) is not None and
          root.get("viewBox", "").startswith("0 0 "),
          f"{name}: no size in millimetres or no viewBox")
    check("<!DOCTYPE" not in text and "<!ENTITY" not in text,
          f"{name}: a document type reaches outside the file")
    for e in root.iter():
        check(e.tag != SVG + "script" and e.tag != SVG + "foreignObject"
              and e.tag != SVG + "image" and e.tag != SVG + "style",
              f"{name}: has a {e.tag} element")
        for key, value in e.attrib.items():
            check(not key.startswith("on"), f"{name}: event attribute {key}")
            if key.endswith("href"):
                check(value.startswith("#"), f"{name}: external {value}")
            for ref in re.findall(r"url\(([^)]*)\)", value):
                check(ref.startswith("#") and ref[1:] in
                      {x.get("id") for x in root.iter()},
                      f"{name}: reference {ref} is not to this file")
            if key == "font-family":
                check(value in ("sans-serif", "serif", "monospace"),
                      f"{name}: font {value} is not a generic family")
    xmllint = subprocess.run(["xmllint", "--noout", "--nonet", "-"],
                             input=data, capture_output=True)
    check(xmllint.returncode == 0 and not xmllint.stderr,
          f"{name}: xmllint: {xmllint.stderr.decode()}")


def around(picture, x, y):
    """The pixels of the 3 x 3 square around (x, y)."""
    return [pixel(picture, x + dx, y + dy) for dx in (-1, 0, 1)
            for dy in (-1, 0, 1)]


def check_pixels(name, data, png):
    """What rsvg-convert drew: a white page, dark dots at the foci and the
    point of reflection, each ray in its own colour half-way along."""
    fig = Figure(name, data)
    picture = read_png(png)
    check_grey(name, fig, picture)
    check_halo(name, fig, picture, "rsvg-convert")
    check(pixel(picture, 2, 2) == (255, 255, 255),
          f"{name}: the page is not white in its corner")
    for ident in ("focus", "focus-1", "focus-2", "reflection-point"):
        at = fig.dot(ident)
        if at is not None:
            check(max(pixel(picture, *at)) < 80,
                  f"{name}: no dark dot drawn at {ident}: "
                  f"{pixel(picture, *at)}")
    for ident, colour in (("incident-ray", "red"),
                          ("reflected-ray", "blue")):
        points = fig.path_points(ident)
        if not points or len(points) < 3:
            continue
        # A little before the arrowhead, on the line (the reflected ray's
        # dashes leave gaps, so a few places are looked at).
        (x0, y0), (x1, y1) = points[0], points[1]
        seen = [c for t in (0.6, 0.65, 0.7, 0.75, 0.8, 0.85)
                for c in around(picture, x0 + t * (x1 - x0),
                                y0 + t * (y1 - y0))]
        hue_right = [(r > 150 and b < 100) if colour == "red" else
                     (b > 150 and r < 100) for r, g, b in seen]
        check(any(hue_right), f"{name}: the {ident} is not drawn {colour} "
                              f"({seen})")


def check_rendering(name, data, workdir):
    source = os.path.join(workdir, name + ".svg")
    target = os.path.join(workdir, name + ".png")
    with open(source, "wb") as out:
        out.write(data)
    r = subprocess.run(["rsvg-convert", "-w", view_width(data), "-o", target,
                        source], capture_output=True, timeout=60)
    check(r.returncode == 0 and not r.stderr and not r.stdout,
          f"{name}: rsvg-convert said: {r.stderr.decode()}")
    if check(os.path.exists(target) and os.path.getsize(target) > 1000,
             f"{name}: rsvg-convert made no picture"):
        if name in PIXELS:
            check_pixels(name, data, target)


def check_geometry(name, fig, want):
    """Dots where the geometry puts them, inside the frame; rays from
    their source to their end, cut at the frame."""
    if not fig.ok:
        return
    x, y, w, h = fig.frame
    tolerance = 0.6  # pixels: coordinates are written to 0.01 px
    foci = ["focus"] if want["kind"] == 3 else ["focus-1", "focus-2"]
    coincide = want["kind"] == 1 and want["focus-1"] == want["focus-2"]
    for ident in foci + ["reflection-point"]:
        if coincide and ident == "focus-2":
            continue
        at = fig.dot(ident)
        if not check(at is not None, f"{name}: no dot {ident}"):
            continue
        goal = fig.pixel(want[ident])
        miss = math.hypot(at[0] - goal[0], at[1] - goal[1])
        model = fig.model(*at)
        check(miss < tolerance,
              f"{name}: {ident} at {model}, the geometry says "
              f"{want[ident]} ({miss:.2f} px off)")
        check(fig.inside(*at, 0.04), f"{name}: {ident} is at the edge")
        label = fig.by_id.get("label-" + ident)
        if check(label is not None, f"{name}: {ident} has no label"):
            box = text_box(label)
            gap = math.hypot(max(box[0] - at[0], 0, at[0] - box[2]),
                             max(box[1] - at[1], 0, at[1] - box[3]))
            # A label that gives its point's coordinates names the point
            # itself, and may stand off farther where it is crowded.
            farthest = 13 if "(" in "".join(label.itertext()) else 8
            check(gap * fig.mm < farthest,
                  f"{name}: the label of {ident} is "
                  f"{gap * fig.mm:.1f} mm from its dot")
            if ident in want["labels"]:
                check(label.text == want["labels"][ident],
                      f"{name}: {ident} is labelled {label.text}")
    if want["kind"] != 3:
        check(coincide or fig.by_id["label-focus-1"].text == "F₁" and
              fig.by_id["label-focus-2"].text == "F₂",
              f"{name}: the foci are not labelled F₁ and F₂")
    else:
        check(fig.by_id["label-focus"].text == "F",
              f"{name}: the focus is not labelled F")
    for vertex in want["vertices"]:
        check(fig.inside(*fig.pixel(vertex), 0.04),
              f"{name}: vertex {vertex} is not inside with a margin")

    # The rays: their points inside the frame, the light's direction from
    # the first point to the last.
    source = want["focus"] if want["kind"] == 3 else want["focus-1"]
    point = want["reflection-point"]
    rays = {"incident-ray": (source, point)}
    if want["kind"] == 1:
        rays["reflected-ray"] = (point, want["focus-2"])
    if want["kind"] == 2:
        rays["virtual-ray"] = (point, want["focus-2"])
    for ident, (start, end) in rays.items():
        points = fig.path_points(ident)
        if not check(points, f"{name}: no {ident}"):
            continue
        for p, goal in ((points[0], start), (points[-1], end)):
            g = fig.pixel(goal)
            check(math.hypot(p[0] - g[0], p[1] - g[1]) < tolerance,
                  f"{name}: {ident} does not run from {start} to {end}")
    reflected = fig.path_points("reflected-ray")
    if want["kind"] != 1 and check(reflected, f"{name}: no reflected ray"):
        g = fig.pixel(point)
        first, last = reflected[0], reflected[-1]
        check(math.hypot(first[0] - g[0], first[1] - g[1]) < tolerance,
              f"{name}: the reflected ray does not start at the point")
        on_edge = (abs(last[0] - x) < 0.02 or abs(last[0] - x - w) < 0.02 or
                   abs(last[1] - y) < 0.02 or abs(last[1] - y - h) < 0.02)
        check(on_edge, f"{name}: the reflected ray stops short of the frame")
        if want["kind"] == 3:
            # Parallel to the axis, into the curve's opening: towards +x
            # for P > 0, towards -x for P < 0.
            onward = (last[0] - first[0]) * want["opening"]
            check(abs(last[1] - first[1]) < 0.02 and onward > 0,
                  f"{name}: the reflected ray is not parallel to the axis "
                  f"into the opening")
        else:
            f2 = fig.pixel(want["focus-2"])
            cross = ((first[0] - f2[0]) * (last[1] - f2[1]) -
                     (first[1] - f2[1]) * (last[0] - f2[0]))
            away = ((last[0] - first[0]) * (first[0] - f2[0]) +
                    (last[1] - first[1]) * (first[1] - f2[1]))
            length = math.hypot(last[0] - first[0], last[1] - first[1])
            check(abs(cross) < 0.05 * length * w and away > 0,
                  f"{name}: the reflected ray does not leave straight "
                  f"away from F₂")
    for ident in ("incident-ray", "reflected-ray", "virtual-ray"):
        points = fig.path_points(ident)
        for p in points or []:
            check(x - 0.02 <= p[0] <= x + w + 0.02 and
                  y - 0.02 <= p[1] <= y + h + 0.02,
                  f"{name}: {ident} runs out of the frame at {p}")
    for ident, arrow in (("incident-ray", "#arrow-incident"),
                         ("reflected-ray", "#arrow-reflected")):
        e = fig.by_id.get(ident)
        if e is not None:
            check(e.get("marker-mid") == f"url({arrow})",
                  f"{name}: {ident} has no arrowhead")
    check_patterns(name, fig)
    colours = [fig.by_id[i].get("stroke") for i in ("incident-ray",
                                                     "reflected-ray")
               if i in fig.by_id]
    check(len(set(colours)) == 2, f"{name}: the rays are not two colours")

    names = {"".join(t.itertext()) for t in fig.texts
             if t.get("class") == "name"}
    for wanted in want["names"]:
        check(wanted in names, f"{name}: no label '{wanted}'")
    check(fig.by_id["title"].text.startswith(want["title"]),
          f"{name}: title {fig.by_id['title'].text}")


def check_legible(name, fig, data, workdir, fan):
    """No text over another, over a dot, or over a line it may not cross,
    where rsvg-convert prints them (figure_common.check_texts_clear)."""
    fig.data = data
    fig.segments, fig.dots = drawing(fig.root)
    check_texts_clear(fig, printed_boxes(fig, workdir), fan)


def angle(u, v):
    """Degrees between two directions."""
    cross = u[0] * v[1] - u[1] * v[0]
    dot = u[0] * v[0] + u[1] * v[1]
    return math.degrees(math.atan2(abs(cross), dot))


def towards(a, b):
    return (b[0] - a[0], b[1] - a[1])


def textbook_normal(want, point):
    """The curve's gradient at a model point, as a pixel direction (y
    down): x²/a² ± y²/b² = 1, y² = 2px."""
    x, y = point
    if want["kind"] == 1:
        n = (x / want["a"] ** 2, y / want["b"] ** 2)
    elif want["kind"] == 2:
        n = (x / want["a"] ** 2, -y / want["b"] ** 2)
    else:
        n = (-want["p"], y)
    return (n[0], -n[1])


def curve_miss(want, point):
    """How far, in model units, a point lies off the curve (to first
    order: the residual over the gradient's length)."""
    x, y = point
    if want["kind"] == 1:
        f = x * x / want["a"] ** 2 + y * y / want["b"] ** 2 - 1
        g = (2 * x / want["a"] ** 2, 2 * y / want["b"] ** 2)
    elif want["kind"] == 2:
        f = x * x / want["a"] ** 2 - y * y / want["b"] ** 2 - 1
        g = (2 * x / want["a"] ** 2, -2 * y / want["b"] ** 2)
    else:
        f = y * y - 2 * want["p"] * x
        g = (-2 * want["p"], 2 * y)
    return abs(f) / math.hypot(*g)


def textbook_reflection(want, fig, point_px):
    """The direction the textbook sends the light on from a point of
    reflection, in pixels: to F₂ (ellipse), straight away from F₂
    (hyperbola), parallel to the axis into the opening (parabola)."""
    if want["kind"] == 1:
        return towards(point_px, fig.pixel(want["focus-2"]))
    if want["kind"] == 2:
        return towards(fig.pixel(want["focus-2"]), point_px)
    return (want["opening"], 0)


def line_ends(e):
    return ((float(e.get("x1")), float(e.get("y1"))),
            (float(e.get("x2")), float(e.get("y2"))))


def arc_ends(e):
    """The centre-free ends of an SVG arc path 'M ax ay A r r 0 0 s bx by'."""
    n = [float(v) for v in re.findall(r"-?[0-9.]+", e.get("d"))]
    return (n[0], n[1]), n[2], int(n[5]), (n[7], n[8])


def check_law(name, fig, want):
    """The normal at the point of reflection and the two equal angles,
    against the textbook: the normal is the curve's gradient, the
    incident ray comes from the focus, the reflected one leaves as the
    curve's property says; the drawn angles are equal within 0.1° and the
    printed one is the textbook's."""
    if not fig.ok:
        return
    point = want["reflection-point"]
    p = fig.pixel(point)
    source = fig.pixel(want["focus"] if want["kind"] == 3
                       else want["focus-1"])
    n = textbook_normal(want, point)
    back = towards(p, source)
    onward = textbook_reflection(want, fig, p)
    alpha = angle(n, back)
    if angle(n, back) > 90:
        alpha = angle((-n[0], -n[1]), back)
    circle = want["kind"] == 1 and want["focus-1"] == want["focus-2"]
    normal = fig.by_id.get("normal")
    if circle or alpha < 0.5:
        note = fig.by_id.get("subtitle-note")
        check(normal is None and "angle-incidence" not in fig.by_id and
              "caption-angle" not in fig.by_id,
              f"{name}: a normal or angle is drawn where the rays lie on it")
        check(note is not None and "normal" in note.text and
              (not circle or "središte" in note.text),
              f"{name}: the subtitle does not say why the normal is left out")
        # The rays run along one line: their arrowheads sit apart.
        marks = [fig.path_points(i) for i in ("incident-ray",
                                              "reflected-ray")]
        if all(m and len(m) == 3 for m in marks):
            apart = math.hypot(*towards(marks[0][1], marks[1][1]))
            check(apart * fig.mm > 3, f"{name}: the arrowheads are "
                  f"{apart * fig.mm:.1f} mm apart, one hides the other")
        return
    if not check(normal is not None and "angle-incidence" in fig.by_id and
                 "angle-reflection" in fig.by_id and
                 "caption-angle" in fig.by_id,
                 f"{name}: no normal, arcs or angle in the caption"):
        return
    a, b = line_ends(normal)
    drawn = towards(a, b)
    skew = min(angle(drawn, n), 180 - angle(drawn, n))
    check(skew < 0.1, f"{name}: the normal is {skew:.3f}° off the curve's")
    cross = abs((p[0] - a[0]) * drawn[1] - (p[1] - a[1]) * drawn[0])
    check(cross / math.hypot(*drawn) < 0.6,
          f"{name}: the normal does not pass through the point")
    check(normal.get("stroke-dasharray") is not None,
          f"{name}: the normal is not dotted")
    # The arcs: from the normal to each ray, at one radius from the point.
    spans = {}
    for ident in ("angle-incidence", "angle-reflection"):
        start, radius, large, end = arc_ends(fig.by_id[ident])
        for q in (start, end):
            check(abs(math.hypot(*towards(p, q)) - radius) < 0.05,
                  f"{name}: {ident} is not round the point")
        check(large == 0, f"{name}: {ident} takes the long way round")
        check(min(angle(towards(p, start), n),
                  angle(towards(p, start), (-n[0], -n[1]))) < 0.1,
              f"{name}: {ident} does not start on the normal")
        spans[ident] = (angle(towards(p, start), towards(p, end)),
                        towards(p, end))
    check(angle(spans["angle-incidence"][1], back) < 0.1 and
          angle(spans["angle-reflection"][1], onward) < 0.1,
          f"{name}: the arcs do not end on the rays")
    check(abs(spans["angle-incidence"][0] - spans["angle-reflection"][0]) <
          0.1, f"{name}: the arcs are not equal: {spans}")
    check(abs(spans["angle-incidence"][0] - alpha) < 0.1,
          f"{name}: the arc is {spans['angle-incidence'][0]:.3f}°, "
          f"the textbook angle {alpha:.3f}°")
    # The drawn rays make the same angle with the drawn normal.
    incident = fig.path_points("incident-ray")
    reflected = fig.path_points("reflected-ray")
    side = drawn if angle(drawn, back) < 90 else (-drawn[0], -drawn[1])
    i = angle(side, towards(incident[-1], incident[0]))
    r = angle(side, towards(reflected[0], reflected[-1]))
    check(abs(i - r) < 0.1,
          f"{name}: the drawn rays make {i:.3f}° and {r:.3f}° with the "
          "normal")
    # The caption gives α to a tenth of a degree, always with its decimal.
    label = fig.by_id["caption-angle"].text
    m = re.match(r"^.* = α = ([0-9]+),([0-9])°$", label)
    check(m is not None and
          abs(float(m.group(1) + "." + m.group(2)) - alpha) <= 0.05 + 1e-9,
          f"{name}: the caption says {label}, the textbook {alpha:.3f}°")
    names = {"".join(t.itertext()) for t in fig.texts
             if t.get("class") == "name"}
    check("normala" in names, f"{name}: the normal is not named")


def check_patterns(name, fig):
    """The two rays told apart without colour: the incident ray solid and
    the reflected one dashed, both wider than every construction line;
    the extension and the normal in patterns of their own; each ray named
    beside its line."""
    def pattern(ident):
        e = fig.by_id.get(ident)
        if e is None:
            return None
        return (e.get("stroke-dasharray") or "solid",
                float(e.get("stroke-width")))
    incident, reflected = pattern("incident-ray"), pattern("reflected-ray")
    if not check(incident and reflected, f"{name}: a ray is missing"):
        return
    check(incident[0] == "solid" and reflected[0] != "solid",
          f"{name}: the rays' patterns are {incident} and {reflected}")
    rays = {"incident": incident, "reflected": reflected}
    for extra in ("virtual-ray", "normal"):
        if pattern(extra):
            rays[extra] = pattern(extra)
    dashes = [p[0] for p in rays.values()]
    check(len(set(dashes)) == len(dashes),
          f"{name}: two rays or marks share a pattern: {rays}")
    for ident in ("tangent", "asymptote-1", "asymptote-2",
                  "asymptote-rectangle", "directrix"):
        c = pattern(ident)
        if c is None:
            continue
        check(c[0] not in dashes[1:],
              f"{name}: {ident} has a ray's pattern {c}")
        check((min(incident[1], reflected[1]) - c[1]) * fig.mm >= 0.15,
              f"{name}: {ident} ({c[1] * fig.mm:.2f} mm) is nearly as wide "
              "as a ray")
    for ident, wanted in (("incident-ray", "upadni zrak"),
                          ("reflected-ray", "odbijeni zrak")):
        label = fig.by_id.get("name-" + ident)
        points = fig.path_points(ident)
        if not check(label is not None and
                     " ".join("".join(label.itertext()).split()) == wanted,
                     f"{name}: {ident} is not named '{wanted}'"):
            continue
        if "leader-" + ident in fig.by_id:
            continue  # joined to its ray (figure_sheet_test checks how)
        box = text_box(label)
        a, b = points[0], points[-1]
        gap = min(math.hypot(max(box[0] - x, 0, x - box[2]),
                             max(box[1] - y, 0, y - box[3]))
                  for t in range(101)
                  for x, y in [(a[0] + t / 100 * (b[0] - a[0]),
                                a[1] + t / 100 * (b[1] - a[1]))])
        check(gap * fig.mm < 10,
              f"{name}: '{wanted}' is {gap * fig.mm:.1f} mm from its ray")


def check_once(name, fig):
    """Each text is written once: no copy of a label under it, and no
    text but a tick number and α (one at each equal angle) twice."""
    seen = {}
    for t in fig.root.iter(SVG + "text"):
        cls = t.get("class")
        content = "".join(t.itertext())
        key = (cls, content) if cls in ("tick-x", "tick-y") else (
            t.get("id") if cls == "angle" else content)
        check(key not in seen, f"{name}: '{content}' is written twice")
        seen[key] = t
        check(cls != "halo", f"{name}: a halo copy of '{content}'")


def fan_size(args):
    for i, word in enumerate(args):
        name, equals, value = word.partition("=")
        if name in ("--zraci", "--rays"):
            return int(value if equals else args[i + 1])
    return 0


def check_fan(name, fig, want, args):
    """The fan: N rays in all, the chosen one and N - 1 others, each from
    the focus to a point of the curve and reflected there as the curve's
    property says, at an angle to the curve's normal equal to the incident
    one within 0.1°."""
    count = fan_size(args)
    group = fig.by_id.get("fan")
    if count == 0:
        check(group is None, f"{name}: a fan nobody asked for")
        return
    if not (check(group is not None, f"{name}: no fan") and fig.ok):
        return
    source = fig.pixel(want["focus"] if want["kind"] == 3
                       else want["focus-1"])
    points = []
    for k in range(1, count):
        incident = fig.path_points(f"fan-incident-{k}")
        reflected = fig.path_points(f"fan-reflected-{k}")
        if not check(incident and reflected, f"{name}: fan ray {k} missing"):
            continue
        start, point = incident[0], incident[-1]
        check(math.hypot(*towards(start, source)) < 0.6,
              f"{name}: fan ray {k} does not start at the focus")
        model = fig.model(*point)
        check(curve_miss(want, model) * abs(fig.sx) < 0.6,
              f"{name}: fan ray {k} strikes {model}, off the curve")
        check(math.hypot(*towards(reflected[0], point)) < 0.6,
              f"{name}: fan ray {k} is not reflected where it strikes")
        onward = towards(reflected[0], reflected[-1])
        goal = textbook_reflection(want, fig, point)
        check(angle(onward, goal) < 0.1,
              f"{name}: fan ray {k} is reflected {angle(onward, goal):.3f}° "
              "off the curve's property")
        if want["kind"] == 1:
            check(math.hypot(*towards(reflected[-1],
                                      fig.pixel(want["focus-2"]))) < 0.6,
                  f"{name}: fan ray {k} does not reach F₂")
        n = textbook_normal(want, model)
        i = angle(n, towards(point, start))
        r = angle(n, onward)
        check(abs(i - r) < 0.1 or abs((180 - i) - (180 - r)) < 0.1,
              f"{name}: fan ray {k}: {i:.3f}° in, {r:.3f}° out")
        points.append(model)
    check(f"fan-incident-{count}" not in fig.by_id,
          f"{name}: more than {count} rays in the fan")
    distinct = {(round(x, 6), round(y, 6)) for x, y in points}
    check(len(distinct) == count - 1 and
          all(math.hypot(*towards(fig.pixel(q),
                                  fig.pixel(want["reflection-point"]))) > 1
              for q in points),
          f"{name}: fan rays strike the same point twice")
    if want["kind"] == 2 and count > 2:
        check(min(y for _, y in points) < 0 < max(y for _, y in points),
              f"{name}: the hyperbola's fan is not on both sides")


def ink_along(picture, points, skip):
    """The share of points along a polyline where a grey print has ink
    (darker than mid grey), leaving out `skip` pixels round each point
    of `points` but the ends (the arrowheads) and each end itself."""
    a, b = points[0], points[-1]
    length = math.hypot(*towards(a, b))
    marks = points[1:-1]
    dark = total = 0
    for k in range(int(length)):
        t = k / length
        x, y = a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])
        if k < skip or k > length - skip or any(
                math.hypot(x - m[0], y - m[1]) < skip for m in marks):
            continue
        total += 1
        # The line is under 2 px wide: the darker of the pixels it covers.
        dark += min(grey(pixel(picture, x + dx, y + dy))
                    for dx, dy in ((0, 0), (0, -0.5), (0, 0.5), (-0.5, 0),
                                   (0.5, 0))) < 160
    return dark / total if total else None


def check_grey(name, fig, picture):
    """In grey the two rays look alike in tone (red and blue of the same
    lightness), so they must differ in pattern: along the incident ray and
    its legend swatch there is ink all the way, along the reflected ray's
    and its swatch it is broken by gaps."""
    for part in ("swatch-{}", "{}-ray"):
        ids = [part.format(w) for w in ("incident", "reflected")]
        shares = [ink_along(picture, fig.path_points(i), 8) for i in ids]
        if not check(None not in shares, f"{name}: {ids} too short"):
            continue
        check(shares[0] > 0.95 and shares[1] < 0.85,
              f"{name}: in grey {ids[0]} has ink at {shares[0]:.2f} of its "
              f"length and {ids[1]} at {shares[1]:.2f}: alike")


def check_figure(name, args, data):
    workdir = tempfile.mkdtemp()
    try:
        check_document(name, data)
        check_rendering(name, data, workdir)
        fig = Figure(name, data)
        want = expected(args)
        check_geometry(name, fig, want)
        check_law(name, fig, want)
        check_fan(name, fig, want, args)
        check_once(name, fig)
        if name in TYPICAL and fig.ok:
            check_legible(name, fig, data, workdir, fan_size(args) > 0)
    finally:
        shutil.rmtree(workdir)


def two_equation_lines(text):
    """Whether the console holds a frame's two equation lines, whole."""
    return text.count(PREFIX) >= 2 and text.endswith("\n")


def console_equations(conics, answers):
    """The first two equation lines the real program writes for the
    answers, on a private X server."""
    with x_session.Xvfb() as x:
        program = x_session.Program([conics], answers, x.display)
        try:
            text = program.wait_console("a frame's two equation lines",
                                        two_equation_lines, CONSOLE_SECONDS)
        finally:
            program.finish()
    # Piped answers are not echoed: the first line runs on from a prompt.
    return [piece.split("\n")[0] for piece in text.split(PREFIX)[1:3]]


def check_console(name, data, answers, conics, args):
    """The console's text of both equations, kept in the legend's
    descriptions, is the real program's; the caption is the exact line
    (from the textbook's formulas here) to three significant digits."""
    fig = Figure(name, data)
    caption = [fig.by_id[i].text if i in fig.by_id else None
               for i in ("console-incident", "console-reflected")]
    want = expected(args)
    point = want["reflection-point"]
    if want["kind"] == 3:
        lines = [(want["focus"], point), (point, (point[0] + 1, point[1]))]
    else:
        lines = [(want["focus-1"], point), (point, want["focus-2"])]
    size = max(abs(v) for p in [point] + want["vertices"] +
               [want.get("focus-1", (0, 0)), want.get("focus", (0, 0))]
               for v in p)
    for ray, (a, b) in zip(("incident", "reflected"), lines):
        shown = fig.by_id.get("equation-" + ray)
        if check(shown is not None, f"{name}: no {ray} equation"):
            check_caption(f"{name} {ray}", shown.text, a, b,
                          want["kind"] == 2, 3, size)
    try:
        real = console_equations(conics, answers)
        check(caption == real, f"{name}: kept {caption}, console {real}")
    except x_session.Late as late:
        check(False, f"{name}: {late}")
    names = ["".join(fig.by_id["caption-" + i].itertext())
             for i in ("incident", "reflected")]
    check(names[0].startswith("upadni zrak: ") and
          names[1].startswith("odbijeni zrak: "),
          f"{name}: caption lines {names}")


def one_case(name, figure, conics):
    found = [c for c in CASES if c[0] == name]
    if not found:
        sys.exit(f"FAIL: no case {name} in figure_case_test.py")
    _, args, answers = found[0]
    r = run_figure(figure, args)
    if check(r.returncode == 0 and not r.stderr,
             f"{name}: status {r.returncode}: {r.stderr}"):
        check_figure(name, args, r.stdout)
        check_console(name, r.stdout, answers, conics, args)
    finish(f"{name}: well-formed, rendered cleanly, points where the "
           "geometry puts them, the caption is the program's console")


def registered(names):
    table = [c[0] for c in CASES]
    check(sorted(names) == sorted(table) and len(set(table)) == len(table),
          f"CTest registers {sorted(set(names) - set(table))} that the "
          f"table lacks and lacks {sorted(set(table) - set(names))}")
    finish(f"{len(names)} cases registered, one CTest entry each")


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "case":
        one_case(*sys.argv[2:])
    elif len(sys.argv) >= 2 and sys.argv[1] == "registered":
        registered(sys.argv[2:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
