"""What conics-figure's tests share: running the program, the list of
failures and the closing line, the figure read back (its axes' tick numbers
give the model-to-pixel mapping), the rough boxes of its texts, a picture's
pixels, the check that every text's white halo lies under its letters, and
the check that a caption is the exact line rounded as a textbook rounds
it."""
import math
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                os.pardir, "scripts"))
from png_file import read_png  # noqa: E402,F401 (for the tests' pictures)

SVG = "{http://www.w3.org/2000/svg}"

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


def run_figure(figure, args):
    return subprocess.run([figure] + args, capture_output=True, timeout=60)


SUPERSCRIPTS = str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁻", "0123456789-")


def tick_value(text):
    """A number as the figure prints it in Serbian: 10.000, −2, 0,5,
    2,5·10⁻⁸ or 10⁹."""
    text = text.replace("\u2212", "-").replace(".", "").replace(",", ".")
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
        # Millimetres on paper per drawing unit.
        self.mm = float(self.root.get("width")[:-2]) / float(
            self.root.get("viewBox").split()[2])
        texts = list(self.root.iter(SVG + "text"))
        self.texts = texts
        # The numbers of the step's ticks, those with a grid line: the
        # foci's and the vertices' between them are rounded.
        grid = self.by_id.get("grid")
        lines = list(grid.iter(SVG + "line")) if grid is not None else []
        grid_x = {round(float(e.get("x1")), 2) for e in lines
                  if e.get("x1") == e.get("x2")}
        grid_y = {round(float(e.get("y1")), 2) for e in lines
                  if e.get("y1") == e.get("y2")}
        xs = [(float(t.get("x")), tick_value(t.text)) for t in texts
              if t.get("class") == "tick-x" and
              round(float(t.get("x")), 2) in grid_x]
        ys = [(float(t.get("y")), tick_value(t.text)) for t in texts
              if t.get("class") == "tick-y" and
              round(float(t.get("y")), 2) in grid_y]
        # The axes cross at the origin: a point of both fits.
        if "y-axis" in self.by_id and "x-axis" in self.by_id:
            xs.append((float(self.by_id["y-axis"].get("x1")), 0.0))
            ys.append((float(self.by_id["x-axis"].get("y1")), 0.0))
        self.ok = (check(len(xs) >= 2, f"{name}: no x tick number") and
                   check(len(ys) >= 2, f"{name}: no y tick number"))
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
    """A text element's box, roughly: average glyph 0.55 em wide (a name
    set on two lines as wide as its longer line, two lines high)."""
    size = float(t.get("font-size"))
    lines = ["".join(s.itertext()) for s in t.iter(SVG + "tspan")] or [
        "".join(t.itertext())]
    content = max(lines, key=len)
    width = 0.55 * size * len(content)
    x = float(t.get("x")) + float(t.get("dx", 0))
    y = float(t.get("y")) + float(t.get("dy", 0))
    if len(lines) == 2:
        return (x - width / 2, y - 0.7 * size, x + width / 2,
                y + 1.35 * size)
    anchor = t.get("text-anchor", "start")
    x0 = x - width / 2 if anchor == "middle" else (
        x - width if anchor == "end" else x)
    return (x0, y - 0.7 * size, x0 + width, y + 0.2 * size)


def view_width(data):
    return str(round(float(ET.fromstring(data).get("viewBox").split()[2])))


def pixel(picture, x, y):
    width, height, depth, rows = picture
    x, y = int(round(x)), int(round(y))
    return tuple(rows[y][depth * x:depth * x + 3])


def grey(rgb):
    r, g, b = rgb
    return 0.299 * r + 0.587 * g + 0.114 * b


PLOT_TEXTS = ("tick-x", "tick-y", "label", "name", "ray-name", "angle",
              "axis-name")


def check_halo(name, fig, picture, renderer):
    """Each text is one element with a white halo shape drawn under it:
    the letters show in ink; were the halo drawn over them, or the text
    white, they would vanish."""
    for t in fig.root.iter(SVG + "text"):
        if t.get("class") not in PLOT_TEXTS + ("title", "subtitle"):
            continue
        content = "".join(t.itertext())
        x0, y0, x1, y1 = text_box(t)
        width, height = picture[0], picture[1]
        dark = sum(grey(pixel(picture, x, y)) < 150
                   for x in range(max(int(x0), 0), min(int(x1) + 1, width))
                   for y in range(max(int(y0), 0), min(int(y1) + 1, height)))
        check(dark >= 3 * len(content.replace(" ", "")),
              f"{name}: {renderer} draws '{content}' with {dark} dark "
              "pixels: its white outline covers it")


# --- the captions: the exact line, rounded as a textbook rounds it -----

MINUS = "\u2212"


def significant(text):
    """The significant digits a printed number shows (a whole number's
    trailing zeros hold places, as in 97.800 for 97 800 to three)."""
    digits = re.sub(r"·10.*$", "", text).replace(MINUS, "").replace(".", "")
    if "," not in digits:
        digits = digits.rstrip("0")
    return len(digits.replace(",", "").lstrip("0"))


def parse_caption(caption):
    """(left, coefficient, variable, offset) of y = kx + n, x = my + n,
    y = c or x = c, as printed; missing terms as None."""
    m = re.match(r"^([xy]) = (.+)$", caption)
    if not m:
        return None, None, None, None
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
    value = tick_value(printed)
    if exact == 0:
        return value == 0
    unit = 10 ** (math.floor(math.log10(abs(exact))) - digits + 1)
    return (abs(value - exact) <= 0.5 * unit * (1 + 1e-9) or
            abs(value - exact) <= 1e-9 * abs(exact)) and \
        significant(printed) <= digits


def check_caption(name, caption, a, b, x_of_y, digits, size):
    """The caption of the line through the exact points a and b: y = kx + n
    (x = my + n for the hyperbola) with each coefficient the exact one to
    `digits` significant digits, a term left out only below the precision
    of a scene of size `size`, a line parallel to an axis to those digits
    as its equation, y = c or x = c."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    left, k, variable, n = parse_caption(caption or "")
    tolerance = 10 ** -digits
    if not check(left is not None, f"{name}: '{caption}' is no equation"):
        return
    if k is None:
        level = left == "y"
        check(abs((dy if level else dx) / length) < tolerance * 1.01,
              f"{name}: '{caption}' but the line is not parallel to an axis")
        exact = (a[1] + b[1]) / 2 if level else (a[0] + b[0]) / 2
        check(close(n, exact, digits) or
              (tick_value(n) == 0 and abs(exact) < size * tolerance),
              f"{name}: '{caption}', the line is at {exact!r}")
        return
    want_left, want_variable = ("x", "y") if x_of_y else ("y", "x")
    check(left == want_left and variable == want_variable,
          f"{name}: '{caption}' is not in the form {want_left} = "
          f"..{want_variable}")
    slope = dx / dy if x_of_y else dy / dx
    offset = (a[0] - slope * a[1]) if x_of_y else (a[1] - slope * a[0])
    check(close(k, slope, digits),
          f"{name}: '{caption}': the coefficient {k}, exactly {slope!r}")
    if n is None:
        check(abs(offset) < size * tolerance * 1.01,
              f"{name}: '{caption}' leaves out {offset!r}")
    else:
        check(close(n, offset, digits),
              f"{name}: '{caption}': the term {n}, exactly {offset!r}")


# --- what is drawn where, and where the texts are printed ---------------

MM_PER_PT = 25.4 / 72


def points_of(d):
    """The polyline pieces of path data of M, L, A (end points) and Z."""
    pieces, piece = [], []
    for command, args in re.findall(r"([MLAZ])([^MLAZ]*)", d):
        n = [float(v) for v in re.findall(r"-?[0-9.]+", args)]
        if command == "M":
            if len(piece) > 1:
                pieces.append(piece)
            piece = [(n[0], n[1])]
        elif command == "L":
            piece.append((n[0], n[1]))
        elif command == "A":
            piece.append((n[5], n[6]))
        elif piece:
            piece.append(piece[0])
    if len(piece) > 1:
        pieces.append(piece)
    return pieces


def arc_points(d, samples=24):
    """An arc 'M ax ay A r r 0 0 s bx by' as points along it."""
    n = [float(v) for v in re.findall(r"-?[0-9.]+", d)]
    (ax, ay), r, sweep, (bx, by) = (n[0], n[1]), n[2], int(n[6]), (n[7], n[8])
    # The centre: at distance r from both ends, on the side the sweep says.
    mx, my = (ax + bx) / 2, (ay + by) / 2
    half = math.hypot(bx - ax, by - ay) / 2
    h = math.sqrt(max(r * r - half * half, 0))
    ux, uy = (bx - ax) / (2 * half), (by - ay) / (2 * half)
    sign = 1 if sweep == 1 else -1
    cx, cy = mx - sign * uy * h, my + sign * ux * h
    t0 = math.atan2(ay - cy, ax - cx)
    t1 = math.atan2(by - cy, bx - cx)
    turn = math.remainder(t1 - t0, 2 * math.pi)
    return [(cx + r * math.cos(t0 + turn * k / samples),
             cy + r * math.sin(t0 + turn * k / samples))
            for k in range(samples + 1)]



def drawing(root):
    """The figure's lines as segments (owner, a, b) in drawing units, the
    legend's swatches and the blank copy's answer lines aside, and its dots
    (id, box)."""
    segments = []
    for e in root.iter():
        ident = e.get("id") or ""
        if not ident or ident.startswith(("swatch-", "answer-")):
            continue
        if e.tag == SVG + "line":
            segments.append(
                (ident, (float(e.get("x1")), float(e.get("y1"))),
                 (float(e.get("x2")), float(e.get("y2")))))
        elif e.tag == SVG + "path" and " A" in e.get("d"):
            pts = arc_points(e.get("d"))
            segments += [(ident, p, q) for p, q in zip(pts, pts[1:])]
        elif e.tag == SVG + "path":
            for piece in points_of(e.get("d")):
                segments += [(ident, p, q) for p, q in zip(piece, piece[1:])]
    dots = []
    for e in root.iter(SVG + "circle"):
        cx, cy, r = (float(e.get(k)) for k in ("cx", "cy", "r"))
        dots.append((e.get("id"), (cx - r, cy - r, cx + r, cy + r)))
    return segments, dots


def text_anchor_point(t):
    x = float(t.get("x")) + float(t.get("dx", 0))
    y = float(t.get("y")) + float(t.get("dy", 0))
    return x, y


def rough_box(t):
    """A generous box from the text's attributes: 0.7 em a glyph."""
    size = float(t.get("font-size"))
    content = "".join(t.itertext())
    lines = len(list(t.iter(SVG + "tspan"))) if t.get("class") in (
        "name", "ray-name") else 1
    width = 0.7 * size * len(content)
    x, y = text_anchor_point(t)
    anchor = t.get("text-anchor", "start")
    x0 = x - width / 2 if anchor == "middle" else (
        x - width if anchor == "end" else x)
    return (x0 - size, y - 1.2 * size, x0 + width + size,
            y + (0.5 + 1.2 * max(lines - 1, 0)) * size)


def printed_boxes(sheet, workdir):
    """Where rsvg-convert prints each text: the boxes pdftotext gives for
    its words in rsvg's PDF, joined per text element (drawing units). The
    sheet has its name, its SVG bytes (data), its texts and its mm per
    drawing unit."""
    source = os.path.join(workdir, "sheet.svg")
    pdf = os.path.join(workdir, "sheet.pdf")
    with open(source, "wb") as out:
        out.write(sheet.data)
    subprocess.run(["rsvg-convert", "-f", "pdf", "-o", pdf, source],
                   check=True, timeout=60)
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"],
                          capture_output=True, check=True,
                          timeout=60).stdout.decode()
    scale = 1 / (sheet.mm / MM_PER_PT)  # units per point
    words = [(w, (float(a) * scale, float(b) * scale, float(c) * scale,
                  float(d) * scale))
             for a, b, c, d, w in re.findall(
                 r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" '
                 r'xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>', html)]
    boxes = {}
    for t in sheet.texts:
        content = "".join(t.itertext())
        rough = rough_box(t)
        mine = [b for w, b in words
                if w in content.split() and rough[0] <= (b[0] + b[2]) / 2
                <= rough[2] and rough[1] <= (b[1] + b[3]) / 2 <= rough[3]]
        if check(mine, f"{sheet.name}: '{content}' is not in rsvg's PDF"):
            boxes[id(t)] = (min(b[0] for b in mine), min(b[1] for b in mine),
                            max(b[2] for b in mine), max(b[3] for b in mine))
    return boxes


# --- distances ---------------------------------------------------------------

def point_to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0, min(1, ((p[0] - a[0]) * dx +
                                              (p[1] - a[1]) * dy) / length2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def inside(p, box):
    return box[0] <= p[0] <= box[2] and box[1] <= p[1] <= box[3]


def segments_cross(a, b, c, d):
    def side(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    return (side(a, b, c) * side(a, b, d) < 0 and
            side(c, d, a) * side(c, d, b) < 0)


def segment_to_box(a, b, box):
    if inside(a, box) or inside(b, box):
        return 0
    corners = [(box[0], box[1]), (box[2], box[1]), (box[2], box[3]),
               (box[0], box[3])]
    for p, q in zip(corners, corners[1:] + corners[:1]):
        if segments_cross(a, b, p, q):
            return 0
    return min([point_to_segment(c, a, b) for c in corners] +
               [box_to_point(box, a), box_to_point(box, b)])


def box_to_point(box, p):
    return math.hypot(max(box[0] - p[0], 0, p[0] - box[2]),
                      max(box[1] - p[1], 0, p[1] - box[3]))


def box_to_box(a, b):
    return math.hypot(max(a[0] - b[2], 0, b[0] - a[2]),
                      max(a[1] - b[3], 0, b[1] - a[3]))


def along(segment, a, b):
    """Whether the segment lies on the line through a and b."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    def off(p):
        return abs((p[0] - a[0]) * (b[1] - a[1]) -
                   (p[1] - a[1]) * (b[0] - a[0])) / length
    return length > 0 and off(segment[1]) < 0.5 and off(segment[2]) < 0.5


# What may run under a text: the grid and the tick marks have no id, and
# so are not among the segments; the fan's pale rays may run under the
# chosen rays' names, the normal's and the labels where nothing else
# leaves room, and under the numbers of the foci and vertices.
def may_cross(cls, owner, fan):
    pale = fan and owner.startswith("fan-")
    # The axes' names, where nothing else leaves room by their arrowheads,
    # over a thin construction line.
    thin = cls == "axis-name" and owner.startswith(
        ("tangent", "directrix", "asymptote"))
    return thin or pale and cls in ("ray-name", "name", "label", "angle",
                                    "tick-x", "tick-y", "axis-name")


# --- the checks ------------------------------------------------------------

def check_texts_clear(sheet, boxes, fan):
    """No text over another, over a dot, or over a line it may not cross."""
    texts = [(t, boxes[id(t)]) for t in sheet.texts if id(t) in boxes]
    plot = [(t, b) for t, b in texts if t.get("class") in PLOT_TEXTS]
    for i, (t, a) in enumerate(texts):
        for u, b in texts[i + 1:]:
            check(box_to_box(a, b) > 0,
                  f"{sheet.name}: '{''.join(t.itertext())}' overlaps "
                  f"'{''.join(u.itertext())}'")
    for t, box in plot:
        content = "".join(t.itertext())
        for ident, dot in sheet.dots:
            check(box_to_box(box, dot) > 0,
                  f"{sheet.name}: '{content}' covers the dot {ident}")
        own_leader = "leader-" + (t.get("id") or "")[len("name-"):]
        hit = sorted({owner for owner, a, b in sheet.segments
                      if segment_to_box(a, b, box) == 0 and
                      owner != own_leader and
                      not may_cross(t.get("class"), owner, fan)})
        check(not hit, f"{sheet.name}: '{content}' lies over {hit}")


