"""What conics-figure's tests share: running the program, the list of
failures and the closing line, the figure read back (its axes' tick numbers
give the model-to-pixel mapping), the rough boxes of its texts, a picture's
pixels, the check that every text's outline lies under its letters, and
the caption a textbook prints for a console equation."""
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


