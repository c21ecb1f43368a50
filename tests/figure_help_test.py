#!/usr/bin/env python3
"""--help in both languages, --version, the manual page's example of a bad
value says what the program says, and no GL library is linked.

  figure_help_test.py FIGURE VERSION PAGE
"""
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import check, finish, run_figure  # noqa: E402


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
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    help_text(*sys.argv[1:])


if __name__ == "__main__":
    main()
