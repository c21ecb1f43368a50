#!/usr/bin/env python3
"""What conics-figure promises, case by case.

  figure_test.py case NAME FIGURE CONICS
                                      one case of the table below: well-
                                      formed SVG 1.1 with nothing external,
                                      rsvg-convert renders it without a word
                                      (dots and rays in its picture where the
                                      SVG has them), the labelled points sit
                                      where the geometry puts them, and the
                                      caption's equations are the real
                                      program's console lines for the same
                                      answers (under Xvfb)
  figure_test.py registered NAME...   the case names CTest registers are
                                      exactly this table's
  figure_test.py typeset FIGURE       the captions' equations as a textbook
                                      sets them, each with the console's
                                      text kept beside it
  figure_test.py paper FIGURE         the printed size for each paper
  figure_test.py print FIGURE         Chromium shows each text once with its
                                      outline under it, and prints one A4
                                      page
  figure_test.py errors FIGURE        every bad command line: status 2, its
                                      message, nothing written
  figure_test.py output FIGURE        -o FILE: the same bytes, replaced in
                                      one step, write errors
  figure_test.py images FIGURE DIR    the README's figures in DIR are what
                                      the program draws now, with their PNGs
  figure_test.py help FIGURE VERSION PAGE
                                      --help in both languages, --version,
                                      the manual page's example of a bad
                                      value says what the program says, and
                                      no GL library is linked

The expected points are computed here in double precision from the
answers, with the textbook formulas, not with the program's code.
"""
import math
import os
import re
import selectors
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                os.pardir, "scripts"))
from png_file import read_png  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
PREFIX = "Jednacina zraka --- "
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

# The bad command lines: arguments, the message the line must contain.
ERRORS = [
    ([], "nedostaje kriva"),
    (["krug", "1", "2"], "nepoznata kriva 'krug'"),
    (["4", "1", "2"], "nepoznata kriva '4'"),
    (["elipsa", "10", "6"], "elipsa: nedostaje UGAO"),
    (["elipsa", "10", "x", "30"], "elipsa: B nije broj: 'x'"),
    (["elipsa", "10", "6", "30", "1"], "elipsa: suvisan argument '1'"),
    (["elipsa", "nan", "6", "30"], "elipsa: A nije konacan broj"),
    (["elipsa", "10", "inf", "30"], "elipsa: B nije konacan broj"),
    (["elipsa", "10", "6", "-infinity"], "elipsa: UGAO nije konacan broj"),
    (["elipsa", "1e39", "6", "30"], "elipsa: A je van opsega"),
    (["elipsa", "6", "10", "30"], "elipsa: B ne sme biti vece od A"),
    (["elipsa", "0", "0", "30"], "elipsa: poluosa A mora biti pozitivna"),
    (["elipsa", "10", "-6", "30"], "elipsa: poluosa B mora biti pozitivna"),
    (["elipsa", "3e38", "1", "30"], "vrednosti su prevelike za sliku"),
    (["hiperbola", "-3", "4", "0.5", "1"],
     "hiperbola: poluosa A mora biti pozitivna"),
    (["hiperbola", "3", "0", "0.5", "1"],
     "hiperbola: poluosa B mora biti pozitivna"),
    (["hiperbola", "3", "4", "NaN", "1"],
     "hiperbola: PARAMETAR nije konacan broj"),
    (["hiperbola", "3", "4", "0.5", "1.5"],
     "hiperbola: STRANA mora biti ceo broj"),
    (["hiperbola", "3", "4", "0.5", "levo"], "hiperbola: STRANA nije broj"),
    (["hiperbola", "3", "4", "0.5"], "hiperbola: nedostaje STRANA"),
    (["parabola", "0", "0.5"], "parabola: parametar P ne sme biti 0"),
    (["parabola", "-0", "0.5"], "parabola: parametar P ne sme biti 0"),
    (["parabola", "4", "inf"], "parabola: PARAMETAR nije konacan broj"),
    (["parabola", "4"], "parabola: nedostaje PARAMETAR"),
    (["parabola", "0x10", "0.5"], "parabola: P nije broj"),
    (["--boja", "elipsa", "10", "6", "30"], "nepoznata opcija '--boja'"),
    (["elipsa", "10", "6", "30", "-o"], "opciji -o nedostaje ime datoteke"),
    (["--papir", "a3", "elipsa", "10", "6", "30"], "nepoznat papir 'a3'"),
    (["--paper=", "elipsa", "10", "6", "30"], "nepoznat papir ''"),
    (["elipsa", "10", "6", "30", "--papir"], "opciji --papir nedostaje"),
    (["--papir", "a4", "--paper", "a5", "elipsa", "10", "6", "30"],
     "opcija --paper je zadata dva puta"),
    (["--papir", "a5", "--sirina", "100", "elipsa", "10", "6", "30"],
     "--papir i --sirina se iskljucuju"),
    (["--sirina", "sirok", "elipsa", "10", "6", "30"],
     "--sirina: sirina mora biti broj milimetara"),
    (["--width=10", "elipsa", "10", "6", "30"],
     "--width: sirina mora biti broj milimetara od 20 do 2000: '10'"),
    (["--sirina", "nan", "elipsa", "10", "6", "30"],
     "sirina mora biti broj milimetara"),
    (["--zraci", "1", "elipsa", "10", "6", "30"],
     "--zraci: broj zraka mora biti ceo broj od 2 do 24: '1'"),
    (["--rays", "25", "elipsa", "10", "6", "30"],
     "--rays: broj zraka mora biti ceo broj od 2 do 24: '25'"),
    (["--zraci", "2.5", "elipsa", "10", "6", "30"], "broj zraka mora biti"),
    (["--zraci", "9", "--zraci", "9", "elipsa", "10", "6", "30"],
     "opcija --zraci je zadata dva puta"),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def finish(summary):
    if failures:
        for f in failures:
            print("FAIL:", f, file=sys.stderr)
        sys.exit(1)
    print(summary)


# --- what the geometry says, from the answers --------------------------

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


# --- reading the SVG back ------------------------------------------------

def run_figure(figure, args):
    return subprocess.run([figure] + args, capture_output=True, timeout=60)


SUPERSCRIPTS = str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁻", "0123456789-")


def tick_value(text):
    """A tick number as printed: 1 000, −2, 2.5·10⁻⁸ or 10⁹."""
    text = text.replace("\u2212", "-").replace("\u2009", "")
    if "10" in text and text[-1] in "⁰¹²³⁴⁵⁶⁷⁸⁹":
        head, power = re.match(r"^(.*?)10([⁰¹²³⁴⁵⁶⁷⁸⁹⁻]+)$", text).groups()
        mantissa = {"": 1.0, "-": -1.0}.get(head)
        if mantissa is None:
            mantissa = float(head.rstrip("\u00b7"))
        return mantissa * 10.0 ** int(power.translate(SUPERSCRIPTS))
    return float(text)


def fit(pairs):
    """Least squares pixel = offset + scale * model; also the worst miss."""
    n = len(pairs)
    mx = sum(m for _, m in pairs) / n
    mp = sum(p for p, _ in pairs) / n
    sxx = sum((m - mx) ** 2 for _, m in pairs)
    scale = sum((m - mx) * (p - mp) for p, m in pairs) / sxx
    offset = mp - scale * mx
    miss = max(abs(offset + scale * m - p) for p, m in pairs)
    return offset, scale, miss


class Figure:
    """The parsed figure and its model-to-pixel mapping, read off the
    numbers of the axes' ticks."""

    def __init__(self, name, data):
        self.name = name
        self.root = ET.fromstring(data)
        self.by_id = {e.get("id"): e for e in self.root.iter()
                      if e.get("id")}
        texts = list(self.root.iter(SVG + "text"))
        self.texts = texts
        xs = [(float(t.get("x")), tick_value(t.text)) for t in texts
              if t.get("class") == "tick-x"]
        ys = [(float(t.get("y")), tick_value(t.text)) for t in texts
              if t.get("class") == "tick-y"]
        self.ok = (check(len(xs) >= 2, f"{name}: fewer than 2 x ticks") and
                   check(len(ys) >= 2, f"{name}: fewer than 2 y ticks"))
        if not self.ok:
            return
        self.x0, self.sx, missx = fit(xs)
        self.y0, self.sy, missy = fit(ys)
        check(missx < 0.02 and missy < 0.02,
              f"{name}: tick numbers are not evenly placed "
              f"({missx:.3f}, {missy:.3f} px off)")
        check(self.sx > 0 and self.sy < 0,
              f"{name}: axes point the wrong way")
        # Tick positions are written to 0.01 px: the scales agree to that.
        check(abs(self.sx + self.sy) < 1e-4 * abs(self.sx),
              f"{name}: x and y scales differ ({self.sx}, {-self.sy})")
        frame = self.by_id["frame"]
        self.frame = [float(frame.get(k)) for k in ("x", "y", "width",
                                                   "height")]

    def pixel(self, point):
        return (self.x0 + self.sx * point[0], self.y0 + self.sy * point[1])

    def model(self, px, py):
        return ((px - self.x0) / self.sx, (py - self.y0) / self.sy)

    def inside(self, px, py, margin):
        x, y, w, h = self.frame
        return (x + margin * w <= px <= x + (1 - margin) * w and
                y + margin * h <= py <= y + (1 - margin) * h)

    def dot(self, ident):
        e = self.by_id.get(ident)
        if e is None or e.tag != SVG + "circle":
            return None
        return float(e.get("cx")), float(e.get("cy"))

    def path_points(self, ident):
        e = self.by_id.get(ident)
        if e is None:
            return None
        numbers = [float(n) for n in re.findall(r"-?[0-9.]+", e.get("d"))]
        return list(zip(numbers[0::2], numbers[1::2]))


def text_box(t):
    """A text element's box, roughly: average glyph 0.55 em wide."""
    size = float(t.get("font-size"))
    content = "".join(t.itertext())
    width = 0.55 * size * len(content)
    x = float(t.get("x"))
    y = float(t.get("y")) + (4 if t.get("dy") else 0)
    anchor = t.get("text-anchor", "start")
    x0 = x - width / 2 if anchor == "middle" else (
        x - width if anchor == "end" else x)
    return (x0, y - 0.7 * size, x0 + width, y + 0.2 * size)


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


def pixel(picture, x, y):
    width, height, depth, rows = picture
    x, y = int(round(x)), int(round(y))
    return tuple(rows[y][depth * x:depth * x + 3])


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


def view_width(data):
    return str(round(float(ET.fromstring(data).get("viewBox").split()[2])))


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
            check(gap < 25,
                  f"{name}: the label of {ident} is far from its dot")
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


def check_legible(name, fig):
    """No two texts on top of each other, and none over a dot."""
    boxes = [(("".join(t.itertext())), text_box(t)) for t in fig.texts
             if t.get("class") in ("tick-x", "tick-y", "label", "name",
                                   "axis-name")]
    for i, (ta, a) in enumerate(boxes):
        for tb, b in boxes[i + 1:]:
            check(not overlap(a, b), f"{name}: '{ta}' overlaps '{tb}'")
    for e in fig.root.iter(SVG + "circle"):
        cx, cy, r = (float(e.get(k)) for k in ("cx", "cy", "r"))
        for text, box in boxes:
            check(not overlap(box, (cx - r, cy - r, cx + r, cy + r)),
                  f"{name}: '{text}' covers the dot {e.get('id')}")


# --- the law of reflection, the patterns, the texts ---------------------------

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
        check(normal is None and "angle-label" not in fig.by_id,
              f"{name}: a normal or angle is drawn where the rays lie on it")
        check(note is not None and "normal" in note.text and
              (not circle or "središte" in note.text),
              f"{name}: the subtitle does not say why the normal is left out")
        # The rays run along one line: their arrowheads sit apart.
        marks = [fig.path_points(i) for i in ("incident-ray",
                                              "reflected-ray")]
        if all(m and len(m) == 3 for m in marks):
            apart = math.hypot(*towards(marks[0][1], marks[1][1]))
            check(apart > 12, f"{name}: the arrowheads are {apart:.1f} px "
                              "apart, one hides the other")
        return
    if not check(normal is not None and "angle-incidence" in fig.by_id and
                 "angle-reflection" in fig.by_id and
                 "angle-label" in fig.by_id,
                 f"{name}: no normal, arcs or angle label"):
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
    label = fig.by_id["angle-label"].text
    m = re.match(r"^α = ([0-9.]+)°$", label)
    check(m is not None and abs(float(m.group(1)) - alpha) <= 0.05 + 1e-9,
          f"{name}: the label says {label}, the textbook {alpha:.3f}°")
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
        check(c[1] + 1 <= min(incident[1], reflected[1]),
              f"{name}: {ident} ({c[1]} px) is nearly as wide as a ray")
    for ident, wanted in (("incident-ray", "upadni zrak"),
                          ("reflected-ray", "odbijeni zrak")):
        label = fig.by_id.get("name-" + ident)
        points = fig.path_points(ident)
        if not check(label is not None and label.text == wanted,
                     f"{name}: {ident} is not named '{wanted}'"):
            continue
        box = text_box(label)
        a, b = points[0], points[-1]
        gap = min(math.hypot(max(box[0] - x, 0, x - box[2]),
                             max(box[1] - y, 0, y - box[3]))
                  for t in range(101)
                  for x, y in [(a[0] + t / 100 * (b[0] - a[0]),
                                a[1] + t / 100 * (b[1] - a[1]))])
        check(gap < 40, f"{name}: '{wanted}' is {gap:.0f} px from its ray")


def plot_segments(fig):
    """Every line drawn in the plot as pixel segments: the curve, the
    construction, the rays and the fan, the normal, the arcs, the axes."""
    segments = []
    for e in fig.root.iter():
        ident = e.get("id") or ""
        if e.tag == SVG + "line" and ident:
            segments.append((ident,) + line_ends(e))
        elif e.tag == SVG + "path" and ident.startswith("angle-"):
            start, radius, _, end = arc_ends(e)
            segments.append((ident, start, end))
        elif e.tag == SVG + "path" and ident and \
                not ident.startswith("swatch-"):
            for piece in re.split(r"(?=M)", e.get("d")):
                numbers = [float(v) for v in
                           re.findall(r"-?[0-9.]+", piece)]
                points = list(zip(numbers[0::2], numbers[1::2]))
                if piece.rstrip().endswith("Z") and points:
                    points.append(points[0])
                for q, r in zip(points, points[1:]):
                    segments.append((ident, q, r))
    return segments


def crosses(segment, box):
    """Whether a segment enters a box (sampled every half pixel)."""
    _, a, b = segment
    steps = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) * 2))
    for k in range(steps + 1):
        x = a[0] + (b[0] - a[0]) * k / steps
        y = a[1] + (b[1] - a[1]) * k / steps
        if box[0] < x < box[2] and box[1] < y < box[3]:
            return True
    return False


PLOT_TEXTS = ("tick-x", "tick-y", "label", "name", "ray-name", "angle",
              "axis-name")


def check_clear(name, fig):
    """No text in the plot over the curve or any line. One exception: in a
    fan, the chosen rays and the normal run between the fan's others, and
    the names of rays and lines may lie over those pale rays where no place
    beside their own line is clear of them (never over anything else)."""
    segments = plot_segments(fig)
    for t in fig.texts:
        if t.get("class") not in PLOT_TEXTS:
            continue
        box = text_box(t)
        hit = [s[0] for s in segments if crosses(s, box) and not (
            t.get("class") in ("ray-name", "name") and
            s[0].startswith("fan-"))]
        check(not hit, f"{name}: '{''.join(t.itertext())}' lies over "
                       f"{sorted(set(hit))}")


def check_once(name, fig):
    """Each text is written once: no copy of a label under it, and no
    text but a tick number twice."""
    seen = {}
    for t in fig.root.iter(SVG + "text"):
        cls = t.get("class")
        content = "".join(t.itertext())
        key = (cls, content) if cls in ("tick-x", "tick-y") else content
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


def grey(rgb):
    r, g, b = rgb
    return 0.299 * r + 0.587 * g + 0.114 * b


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
        dark += grey(pixel(picture, x, y)) < 160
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


def check_halo(name, fig, picture, renderer):
    """Each text is one element with its white outline painted under the
    letters: where the renderer honours paint-order the letters show in
    ink; were the outline painted over them they would vanish."""
    for t in fig.root.iter(SVG + "text"):
        if t.get("class") not in PLOT_TEXTS + ("title", "subtitle"):
            continue
        content = "".join(t.itertext())
        x0, y0, x1, y1 = text_box(t)
        dark = sum(grey(pixel(picture, x, y)) < 150
                   for x in range(int(x0), int(x1) + 1)
                   for y in range(int(y0), int(y1) + 1))
        check(dark >= 3 * len(content.replace(" ", "")),
              f"{name}: {renderer} draws '{content}' with {dark} dark "
              "pixels: its white outline covers it")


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
            check_legible(name, fig)
            check_clear(name, fig)
    finally:
        shutil.rmtree(workdir)


# --- the caption against the real program --------------------------------

def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten",
         "tcp", "-screen", "0", "640x640x24"],
        pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    display = b""
    deadline = time.monotonic() + 20
    readable = selectors.DefaultSelector()
    readable.register(read_end, selectors.EVENT_READ)
    while not display.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not readable.select(timeout=left):
            break
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        display += chunk
    readable.close()
    os.close(read_end)
    if not display.endswith(b"\n"):
        xvfb.kill()
        xvfb.wait()
        sys.exit("FAIL: Xvfb gave no display number within 20 s")
    return xvfb, ":" + display.decode().strip()


def console_equations(conics, answers, display):
    """The first two equation lines the real program writes."""
    env = dict(os.environ, DISPLAY=display)
    program = subprocess.Popen([conics], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, env=env)
    program.stdin.write(answers.encode())
    program.stdin.close()
    selector = selectors.DefaultSelector()
    selector.register(program.stdout, selectors.EVENT_READ)
    out = b""
    deadline = time.monotonic() + 60
    try:
        while out.count(PREFIX.encode()) < 2 or not out.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not selector.select(timeout=left):
                break
            chunk = os.read(program.stdout.fileno(), 65536)
            if not chunk:
                break
            out += chunk
    finally:
        program.kill()
        program.wait()
    text = out.decode()
    # Piped answers are not echoed: the first line runs on from a prompt.
    return [piece.split("\n")[0] for piece in text.split(PREFIX)[1:3]]


SUPERSCRIPT = str.maketrans("0123456789-", "⁰¹²³⁴⁵⁶⁷⁸⁹⁻")


def typeset_number(text):
    """A number as the console wrote it, as a textbook sets it."""
    if float(text) == 0:
        return "0"
    mantissa, _, power = text.partition("e")
    if power:
        power = "10" + str(int(power)).translate(SUPERSCRIPT)
        if mantissa in ("1", "-1"):
            return mantissa.replace("1", "").replace("-", "−") + power
        return mantissa.replace("-", "−") + " × " + power
    return text.replace("-", "−")


def typeset(console):
    """The caption a textbook would print for a console equation."""
    m = re.match(r"^y = (\S+)$", console)
    if m:
        value = m.group(1)
        return ("zrak nema konačnu jednačinu"
                if not math.isfinite(float(value))
                else "y = " + typeset_number(value))
    m = re.match(r"^([xy]) = (\S+) \* ([xy]) ([+-]) (\S+)$", console)
    left, slope, variable, sign, offset = m.groups()
    if math.isnan(float(slope)):
        return "pravac zraka nije određen"
    if math.isinf(float(slope)):
        return f"zrak je paralelan osi {'x' if left == 'x' else 'y'}"
    if sign == "-":  # y = K * x - N: the intercept is -N
        offset = offset[1:] if offset.startswith("-") else "-" + offset
    if not math.isfinite(float(offset)):
        return "zrak nema konačnu jednačinu"
    right = ""
    if float(slope) != 0:
        k = typeset_number(slope)
        k = {"1": "", "−1": "−"}.get(k, k)
        right = k + (" " if "×" in k or "10" in k and "e" in slope else "") \
            + variable
    if float(offset) != 0:
        n = typeset_number(offset)
        if not right:
            right = n
        elif n.startswith("−"):
            right += " − " + n[1:]
        else:
            right += " + " + n
    return f"{left} = {right or '0'}"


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


def check_console(name, data, answers, conics):
    """The console's text of both equations, kept in the legend's
    descriptions, is the real program's; the caption is that text set as
    a textbook sets it."""
    fig = Figure(name, data)
    caption = [fig.by_id[i].text if i in fig.by_id else None
               for i in ("console-incident", "console-reflected")]
    for ray, console in zip(("incident", "reflected"), caption):
        shown = fig.by_id.get("equation-" + ray)
        if check(console is not None and shown is not None,
                 f"{name}: no {ray} equation or its console text"):
            check(shown.text == typeset(console),
                  f"{name}: caption {shown.text} for {console}, not "
                  f"{typeset(console)}")
    xvfb, display = start_xvfb()
    try:
        real = console_equations(conics, answers, display)
    finally:
        xvfb.kill()
        xvfb.wait()
    check(len(real) == 2, f"{name}: the program wrote {real} "
          "(two equation lines within 60 s wanted)")
    check(caption == real, f"{name}: caption {caption}, console {real}")
    names = ["".join(fig.by_id["caption-" + i].itertext())
             for i in ("incident", "reflected")]
    check(names[0].startswith("upadni zrak: ") and
          names[1].startswith("odbijeni zrak: "),
          f"{name}: caption lines {names}")


def one_case(name, figure, conics):
    found = [c for c in CASES if c[0] == name]
    if not found:
        sys.exit(f"FAIL: no case {name} in figure_test.py")
    _, args, answers = found[0]
    r = run_figure(figure, args)
    if check(r.returncode == 0 and not r.stderr,
             f"{name}: status {r.returncode}: {r.stderr}"):
        check_figure(name, args, r.stdout)
        check_console(name, r.stdout, answers, conics)
    finish(f"{name}: well-formed, rendered cleanly, points where the "
           "geometry puts them, the caption is the program's console")


def registered(names):
    table = [c[0] for c in CASES]
    check(sorted(names) == sorted(table) and len(set(table)) == len(table),
          f"CTest registers {sorted(set(names) - set(table))} that the "
          f"table lacks and lacks {sorted(set(table) - set(names))}")
    finish(f"{len(names)} cases registered, one CTest entry each")


# --- bad command lines and the output file ---------------------------------

def errors(figure):
    workdir = tempfile.mkdtemp()
    try:
        existing = os.path.join(workdir, "existing.svg")
        for args, message in ERRORS:
            r = run_figure(figure, args)
            lines = r.stderr.decode().splitlines()
            check(r.returncode == 2, f"{args}: status {r.returncode}")
            check(len(lines) == 1 and message in lines[0] and
                  lines[0].startswith("conics-figure: "),
                  f"{args}: said {lines}, not '{message}'")
            check(r.stdout == b"", f"{args}: wrote to standard output")
            # The same with -o: a new file is not made, an old one stays.
            fresh = os.path.join(workdir, "fresh.svg")
            with open(existing, "w") as out:
                out.write("the teacher's old figure\n")
            for target in (fresh, existing):
                again = run_figure(figure, ["-o", target] + args)
                check(again.returncode == 2, f"-o {args}: status")
            check(not os.path.exists(fresh), f"{args}: made a file")
            with open(existing) as old:
                check(old.read() == "the teacher's old figure\n",
                      f"{args}: changed the existing file")
            check(sorted(os.listdir(workdir)) == ["existing.svg"],
                  f"{args}: left {os.listdir(workdir)}")
    finally:
        shutil.rmtree(workdir)
    finish(f"{len(ERRORS)} bad command lines: status 2, one line, no file")


def output(figure):
    workdir = tempfile.mkdtemp()
    try:
        args = ["elipsa", "10", "6", "30"]
        stdout = run_figure(figure, args).stdout
        target = os.path.join(workdir, "elipsa.svg")
        with open(target, "w") as out:
            out.write("old\n")
        os.chmod(target, 0o600)
        old_mode = os.stat(target).st_mode
        for call in (["-o", target] + args, args + ["-o", target]):
            r = run_figure(figure, call)
            check(r.returncode == 0 and not r.stdout and not r.stderr,
                  f"{call}: status {r.returncode}, {r.stderr}")
            with open(target, "rb") as written:
                check(written.read() == stdout,
                      f"{call}: the file differs from standard output")
        check(os.stat(target).st_mode == old_mode,
              "the replaced file has other permissions")
        check(run_figure(figure, ["-o", "-"] + args).stdout == stdout,
              "-o - does not write to standard output")
        check(sorted(os.listdir(workdir)) == ["elipsa.svg"],
              f"left {os.listdir(workdir)}")
        missing = os.path.join(workdir, "no-such-folder", "x.svg")
        r = run_figure(figure, ["-o", missing] + args)
        check(r.returncode == 1 and
              r.stderr.decode().startswith("conics-figure: ne mogu da upisem"),
              f"unwritable -o: status {r.returncode}, {r.stderr}")
        folder = os.path.join(workdir, "folder")
        os.mkdir(folder)
        r = run_figure(figure, ["-o", folder] + args)
        check(r.returncode == 1 and os.path.isdir(folder) and
              sorted(os.listdir(workdir)) == ["elipsa.svg", "folder"],
              f"-o onto a folder: status {r.returncode}, "
              f"left {os.listdir(workdir)}")
    finally:
        shutil.rmtree(workdir)
    finish("-o FILE: same bytes as standard output, replaced in one step")


def images(figure, folder):
    for name, args, _ in CASES:
        if name not in TYPICAL:
            continue
        svg = os.path.join(folder, f"figure-{name}.svg")
        png = os.path.join(folder, f"figure-{name}.png")
        if not check(os.path.exists(svg) and os.path.exists(png),
                     f"{folder} has no figure-{name}.svg and .png"):
            continue
        with open(svg, "rb") as drawn:
            data = drawn.read()
        check(data == run_figure(figure, args).stdout,
              f"figure-{name}.svg is not what the program draws now "
              "(scripts/figures draws it again)")
        # The PNG is a rendering of that SVG at its drawing's own size, and
        # its grey copy is in one channel of grey.
        view = ET.fromstring(data).get("viewBox").split()
        want = (round(float(view[2])), round(float(view[3])))
        for picture_name, colour_type in ((png, 6), (png[:-4] + "-grey.png",
                                                      0)):
            if not check(os.path.exists(picture_name),
                         f"no {os.path.basename(picture_name)}"):
                continue
            with open(picture_name, "rb") as picture:
                header = picture.read(26)
            size = (int.from_bytes(header[16:20], "big"),
                    int.from_bytes(header[20:24], "big"))
            check(header[:8] == b"\x89PNG\r\n\x1a\n" and
                  all(abs(a - b) <= 1 for a, b in zip(size, want)) and
                  header[25] in (colour_type, 2 if colour_type == 6 else 0),
                  f"{os.path.basename(picture_name)} is {size}, type "
                  f"{header[25]}, not a rendering of {want}")
    finish("the README's figures are the program's")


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


def chromium_command():
    command = [shutil.which("chromium") or "chromium", "--headless",
               "--disable-gpu", "--no-first-run", "--hide-scrollbars",
               "--user-data-dir=" + tempfile.mkdtemp(prefix="figure-chrome-")]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


def run_chromium(arguments, target):
    """Chromium once, until the file it writes is there or it ends."""
    command = chromium_command()
    try:
        r = subprocess.run(command + arguments, capture_output=True,
                           timeout=120)
    finally:
        shutil.rmtree(command[5].split("=", 1)[1], ignore_errors=True)
    check(os.path.exists(target) and os.path.getsize(target) > 0,
          f"chromium wrote no {os.path.basename(target)}: "
          f"{r.stderr.decode()[-500:]}")
    return os.path.exists(target)


def media_boxes(pdf):
    return [[float(v) for v in box.split()] for box in
            re.findall(rb"/MediaBox\s*\[([^\]]*)\]", pdf)]


def printed(figure):
    """Chromium, as a teacher's browser: it draws each text once with its
    outline under the letters, and prints the figure on one A4 page (at
    its own size, no margins of its own added)."""
    workdir = tempfile.mkdtemp()
    try:
        args = ["elipsa", "10", "6", "30"]
        data = run_figure(figure, ["--papir", "a4"] + args).stdout
        svg = os.path.join(workdir, "figure.svg")
        with open(svg, "wb") as out:
            out.write(data)
        fig = Figure("chromium", data)
        width = view_width(data)
        # One pixel per viewBox unit, as rsvg-convert drew it above.
        page = os.path.join(workdir, "screen.html")
        with open(page, "w") as out:
            out.write('<!DOCTYPE html><html><body style="margin:0">'
                      f'<img src="figure.svg" style="width:{width}px;'
                      'display:block"></body></html>')
        shot = os.path.join(workdir, "screen.png")
        height = round(float(ET.fromstring(data).get("viewBox").split()[3]))
        if run_chromium([f"--screenshot={shot}",
                         f"--window-size={width},{height}",
                         "file://" + page], shot):
            check_halo("chromium", fig, read_png(shot), "Chromium")
        # Printed at A4 with no margins: the page is the paper.
        sheet = os.path.join(workdir, "print.html")
        with open(sheet, "w") as out:
            out.write('<!DOCTYPE html><html><head><style>'
                      '@page { size: A4; margin: 0 }'
                      'body { margin: 0 }</style></head><body>'
                      '<img src="figure.svg"></body></html>')
        pdf = os.path.join(workdir, "figure.pdf")
        if run_chromium([f"--print-to-pdf={pdf}", "--no-pdf-header-footer",
                         "file://" + sheet], pdf):
            with open(pdf, "rb") as f:
                boxes = media_boxes(f.read())
            a4 = [0, 0, 210 / 25.4 * 72, 297 / 25.4 * 72]
            check(len(boxes) == 1 and
                  all(abs(v - w) < 0.5 for v, w in zip(boxes[0], a4)),
                  f"the PDF's pages are {boxes}, not one A4 page {a4}")
    finally:
        shutil.rmtree(workdir)
    finish("Chromium draws each text with its outline under it, and prints "
           "one A4 page")


def man_page_example(figure, page):
    """The page's example of a refused ellipse, against the program."""
    text = subprocess.run(["man", "-l", page], capture_output=True,
                          env=dict(os.environ, MANWIDTH="200",
                                   LC_ALL="C.UTF-8")).stdout.decode()
    lines = [line.strip() for line in text.splitlines()]
    command = next((i for i, line in enumerate(lines)
                    if line.startswith("$ conics-figure elipsa 6 10")), None)
    if not check(command is not None, "the page has no refused example"):
        return
    args = lines[command].split()[2:]
    r = run_figure(figure, args)
    check(r.stderr.decode().strip() == lines[command + 1] and
          lines[command + 3] == str(r.returncode),
          f"the page shows {lines[command + 1:command + 4]}, the program "
          f"says {r.stderr.decode().strip()} and {r.returncode}")


def help_text(figure, version, page):
    r = run_figure(figure, ["--help"])
    text = r.stdout.decode()
    check(r.returncode == 0 and not r.stderr, "--help: status")
    for word in ("Upotreba", "Usage", "elipsa", "ellipse", "hiperbola",
                 "hyperbola", "parabola", "UGAO", "PARAMETAR", "STRANA",
                 "-o DATOTEKA", "FILE", "--version", "Exit status",
                 "--papir a4|a5|letter", "--paper", "--sirina MM",
                 "--width MM", "--zraci N", "--rays N"):
        check(word in text, f"--help does not say {word}")
    r = run_figure(figure, ["elipsa", "10", "--help"])
    check(r.returncode == 0 and r.stdout.decode() == text,
          "--help after other arguments")
    r = run_figure(figure, ["--version"])
    check(r.returncode == 0 and
          r.stdout.decode() == f"conics-figure {version}\n",
          f"--version says {r.stdout}")
    man_page_example(figure, page)
    needed = subprocess.run(["readelf", "-d", figure], capture_output=True,
                            text=True).stdout
    libraries = re.findall(r"\(NEEDED\).*\[(.*)\]", needed)
    check(libraries and not [n for n in libraries
                             if re.match(r"lib(GL|GLU|glut|OpenGL|GLX)", n)],
          f"conics-figure links {libraries}")
    finish("--help in Serbian and English, --version, the page's example")


def main():
    command = sys.argv[1]
    if command == "case":
        one_case(sys.argv[2], sys.argv[3], sys.argv[4])
    elif command == "registered":
        registered(sys.argv[2:])
    elif command == "typeset":
        typeset_table(sys.argv[2])
    elif command == "paper":
        paper(sys.argv[2])
    elif command == "print":
        printed(sys.argv[2])
    elif command == "errors":
        errors(sys.argv[2])
    elif command == "output":
        output(sys.argv[2])
    elif command == "images":
        images(sys.argv[2], sys.argv[3])
    elif command == "help":
        help_text(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
