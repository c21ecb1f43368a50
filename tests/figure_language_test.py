#!/usr/bin/env python3
"""conics-figure in each language (--jezik): every drawn word is the
language's, in its letters, the drawing itself (every line, dot and number)
is the Serbian figure's, and each legend line's desc is the console text of
conics --jezik for the same answers, as the worked transcripts
(tests/expected/sessions) have it and as the real program writes it under
a private Xvfb.

  figure_language_test.py FIGURE CONICS
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import SVG, check, finish, run_figure  # noqa: E402
import x_session  # noqa: E402
from worked_sessions import LANGUAGES, sessions  # noqa: E402

CONSOLE_SECONDS = 30  # for the real program's first frame

# The README's figures (their answers, the session they are), a fan, and
# scenes whose subtitle says why the law of reflection is not drawn; each
# with the words it must show, by what it is.
CASES = [
    (["elipsa", "10", "6", "30"], "ellipse", "ellipse"),
    (["hiperbola", "3", "4", "0.5", "1"], "hyperbola", "hyperbola"),
    (["parabola", "4", "0.5"], "parabola", "parabola"),
    (["--zraci", "9", "parabola", "4", "0.5"], None, "parabola"),
    (["elipsa", "5", "5", "30"], None, "circle"),
    (["elipsa", "10", "6", "0"], None, "vertex"),
    (["hiperbola", "3", "4", "0", "-1"], None, "hyperbola vertex"),
]

WORDS = {
    "sr": {
        "ellipse": ["Elipsa: ", "t = 30°: P(a cos t; b sin t) = P(8,66; 3)",
                    "upadni zrak", "odbijeni zrak", "tangenta", "normala",
                    "upadni ugao = odbojni ugao = α = 33,7°"],
        "hyperbola": ["Hiperbola: ", "Q na levoj grani, y = 0,5·c",
                      "asimptote", "produžetak odbijenog zraka do F₂"],
        "parabola": ["Parabola: ", "direktrisa x = −2", "R na donjoj polovini",
                     "direktrisa"],
        "circle": ["Krug: ", "žiže se poklapaju sa središtem",
                   "zrak iz središta kruga pada po normali"],
        "vertex": ["Elipsa: ", "zrak pada po normali (α = 0,0°)"],
        "hyperbola vertex": ["Q na levoj grani", "zrak pada po normali"],
    },
    "sr-Cyrl": {
        "ellipse": ["Елипса: ", "t = 30°: P(a cos t; b sin t) = P(8,66; 3)",
                    "упадни зрак", "одбијени зрак", "тангента", "нормала",
                    "упадни угао = одбојни угао = α = 33,7°"],
        "hyperbola": ["Хипербола: ", "Q на левој грани, y = 0,5·c",
                      "асимптоте", "продужетак одбијеног зрака до F₂"],
        "parabola": ["Парабола: ", "директриса x = −2", "R на доњој половини",
                     "директриса"],
        "circle": ["Круг: ", "жиже се поклапају са средиштем",
                   "зрак из средишта круга пада по нормали"],
        "vertex": ["Елипса: ", "зрак пада по нормали (α = 0,0°)"],
        "hyperbola vertex": ["Q на левој грани", "зрак пада по нормали"],
    },
    "en": {
        "ellipse": ["Ellipse: ", "t = 30°: P(a cos t, b sin t) = P(8.66, 3)",
                    "incident ray", "reflected ray", "tangent", "normal",
                    "angle of incidence = angle of reflection = α = 33.7°"],
        "hyperbola": ["Hyperbola: ", "Q on the left branch, y = 0.5·c",
                      "asymptotes", "reflected ray produced back to F₂"],
        "parabola": ["Parabola: ", "directrix x = −2", "R on the lower half",
                     "directrix"],
        "circle": ["Circle: ", "the foci coincide with the centre",
                   "a ray from the centre of a circle strikes along the "
                   "normal"],
        "vertex": ["Ellipse: ", "the ray strikes along the normal (α = 0.0°)"],
        "hyperbola vertex": ["Q on the left branch",
                             "the ray strikes along the normal"],
    },
}
# The Latin a Cyrillic figure may show: the letters that name points,
# lines and values.
NAMING_LETTERS = {"a", "b", "c", "p", "r", "t", "x", "y", "F", "P", "Q", "R",
                  "sin", "cos"}


def texts_of(root):
    """Every text the figure shows or names: its title and its texts."""
    found = [e.text or "" for e in root.iter(SVG + "title")]
    for e in root.iter(SVG + "text"):
        found.append("".join(e.itertext()))
    return found


Y_ATTRIBUTES = ("y", "y1", "y2", "cy")
X_ATTRIBUTES = ("x", "x1", "x2", "cx", "width", "height", "r")
NUMBER = re.compile(r"-?\d+(?:\.\d+)?")
ROUNDING = 0.011  # the SVG's numbers have two decimals


def drawing_of(data):
    """The plot's lines, dots and shapes, without the words and what goes
    with each word (its halo, the leader to its line): a list of (tag, id,
    numbers), each y measured from the plot's top, which a longer subtitle
    in one language may move down."""
    root = ET.fromstring(data)
    top = float(next(e for e in root.iter(SVG + "clipPath")
                     if e.get("id") == "plot-clip")[0].get("y"))
    plot = next(e for e in root.iter(SVG + "g") if e.get("id") == "plot")
    shapes = []
    for e in plot.iter():
        if (e.tag in (SVG + "g", SVG + "text", SVG + "tspan", SVG + "desc")
                or e.get("class") == "halo"
                or (e.get("id") or "").startswith("leader-")):
            continue
        numbers = []
        for name in X_ATTRIBUTES:
            if e.get(name) is not None:
                numbers.append(float(e.get(name)))
        for name in Y_ATTRIBUTES:
            if e.get(name) is not None:
                numbers.append(float(e.get(name)) - top)
        path = [float(v) for v in NUMBER.findall(e.get("d") or "")]
        numbers += [v - top if i % 2 else v for i, v in enumerate(path)]
        shapes.append((e.tag, e.get("id"), numbers))
    return shapes


def same_drawing(a, b):
    return len(a) == len(b) and all(
        ta == tb and ia == ib and len(na) == len(nb) and
        all(abs(x - y) <= ROUNDING for x, y in zip(na, nb))
        for (ta, ia, na), (tb, ib, nb) in zip(a, b))


def check_letters(name, code, shown):
    words = " ".join(shown)
    cyrillic = re.search("[\u0400-\u04ff]", words)
    if code == "sr-Cyrl":
        latin = set(re.findall("[A-Za-zčćšžđČĆŠŽĐ]+", words))
        check(latin <= NAMING_LETTERS,
              f"{name}: Latin words in Cyrillic: {sorted(latin - NAMING_LETTERS)}")
    else:
        check(not cyrillic, f"{name}: Cyrillic in {code}: {cyrillic}")
    if code == "en":
        check(not re.search("[čćšžđČĆŠŽĐ]", words),
              f"{name}: Serbian letters in English")


def descriptions(data):
    root = ET.fromstring(data)
    found = {e.get("id"): e.text for e in root.iter(SVG + "desc")}
    return [found.get("console-incident"), found.get("console-reflected")]


def console_lines(conics, code, answers, prefix, display):
    """The equations the real program writes for the answers, in the
    language of `code`, after its prefix."""
    program = x_session.Program([conics, "--jezik", code], answers, display)
    try:
        text = program.wait_console(
            "a frame's two equation lines",
            lambda t: t.count(prefix) >= 2 and t.endswith("\n"),
            CONSOLE_SECONDS)
    finally:
        program.finish()
    return [piece.split("\n")[0] for piece in text.split(prefix)[1:3]]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    figure, conics = sys.argv[1:]
    serbian = {}
    check(sorted(WORDS) == sorted(LANGUAGES),
          f"the words of {sorted(WORDS)} for the languages {LANGUAGES}")
    with x_session.Xvfb() as x:
        for code in [c for c in LANGUAGES if c in WORDS]:
            found, prefix = sessions(code)
            worked = {s.name: s for s in found}
            for args, session, kind in CASES:
                name = f"{code}: {' '.join(args)}"
                r = run_figure(figure, ["--jezik", code] + args)
                if not check(r.returncode == 0 and not r.stderr,
                             f"{name}: status {r.returncode}: {r.stderr}"):
                    continue
                root = ET.fromstring(r.stdout)
                shown = texts_of(root)
                for word in WORDS[code][kind]:
                    check(any(word in t for t in shown),
                          f"{name}: no {word!r} in {shown}")
                check_letters(name, code, shown)
                drawing = drawing_of(r.stdout)
                key = " ".join(args)
                if code == LANGUAGES[0]:
                    serbian[key] = (drawing, descriptions(r.stdout))
                else:
                    check(same_drawing(drawing, serbian[key][0]),
                          f"{name}: the drawing is not the Serbian one")
                    check(descriptions(r.stdout) == serbian[key][1],
                          f"{name}: the console text is not the Serbian one")
                if session is None:
                    continue
                lines = worked[session].transcript.rstrip("\n").split("\n")
                want = [line[len(prefix):] for line in lines[-2:]]
                check(descriptions(r.stdout) == want,
                      f"{name}: desc {descriptions(r.stdout)}, the worked "
                      f"transcript {want}")
                try:
                    real = console_lines(conics, code, worked[session].answers,
                                         prefix, x.display)
                    check(descriptions(r.stdout) == real,
                          f"{name}: desc {descriptions(r.stdout)}, conics "
                          f"--jezik {code} {real}")
                except x_session.Late as late:
                    check(False, f"{name}: {late}")
    finish(f"{len(CASES)} figures in {', '.join(LANGUAGES)}: each "
           "language's words in its letters, one drawing, the console's desc")


if __name__ == "__main__":
    main()
