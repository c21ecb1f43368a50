#!/usr/bin/env python3
"""--help in each language, --version, the manual page's example of a bad
value says what the program says, and no GL library is linked.

  figure_help_test.py FIGURE VERSION PAGE
"""
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import check, finish, run_figure  # noqa: E402
from worked_sessions import LANGUAGES  # noqa: E402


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


# The help in each language (--jezik CODE): what it must say, and words of
# the other languages that must not be in it. Serbian without the option.
HELP = {
    "sr": (["Upotreba:", "elipsa A B UGAO", "hiperbola A B PARAMETAR STRANA",
            "parabola P PARAMETAR", "-o DATOTEKA", "--papir a4|a5|letter",
            "--paper", "--sirina MM", "--width MM", "--zraci N", "--rays N",
            "--jezik KOD, --language KOD", "sr-Cyrl", "--version",
            "Izlazni status", "štampu", "žiže", "ćirilica"],
           ["Usage", "Options", "Exit status", "the ", " / "]),
    "sr-Cyrl": (["Употреба:", "елипса A B УГАО",
                 "хипербола A B ПАРАМЕТАР СТРАНА", "парабола P ПАРАМЕТАР",
                 "-o ДАТОТЕКА", "--papir a4|a5|letter", "--paper",
                 "--sirina ММ", "--width ММ", "--zraci N", "--rays N",
                 "--jezik КОД, --language КОД", "sr-Cyrl", "--version",
                 "Излазни статус", "штампу", "жиже"],
                ["Upotreba", "Usage", "Options", "Opcije", "the ", " / "]),
    "en": (["Usage:", "ellipse A B ANGLE", "hyperbola A B FRACTION SIDE",
            "parabola P FRACTION", "-o FILE", "--paper a4|a5|letter",
            "--papir", "--width MM", "--sirina MM", "--rays N", "--zraci N",
            "--language CODE, --jezik CODE", "sr-Cyrl", "--version",
            "Exit status", "focus"],
           ["Upotreba", "Употреба", "Opcije", "žiž", "zrak", " / "]),
}


def help_text(figure, version, page):
    check(sorted(HELP) == sorted(LANGUAGES),
          f"the help's words of {sorted(HELP)} for the languages {LANGUAGES}")
    for code, (said, foreign) in HELP.items():
        r = run_figure(figure, ["--help"] if code == "sr"
                       else ["--jezik", code, "--help"])
        text = r.stdout.decode()
        check(r.returncode == 0 and not r.stderr, f"--help ({code}): status")
        for word in said:
            check(word in text, f"--help ({code}) does not say {word}")
        for word in foreign:
            check(word not in text, f"--help ({code}) says {word!r}")
        r = run_figure(figure, ["elipsa", "10", "--help", "--language",
                                code])
        check(r.returncode == 0 and r.stdout.decode() == text,
              f"--help ({code}) after other arguments")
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
    finish("--help in each language, --version, the page's example")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    help_text(*sys.argv[1:])


if __name__ == "__main__":
    main()
