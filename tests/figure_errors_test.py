#!/usr/bin/env python3
"""Every bad command line: status 2, one line with its message, nothing
written, with -o neither a new file made nor an old one changed.

  figure_errors_test.py FIGURE
"""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import check, finish, run_figure  # noqa: E402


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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    errors(sys.argv[1])


if __name__ == "__main__":
    main()
