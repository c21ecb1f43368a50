#!/usr/bin/env python3
"""conics-figure.exe under Wine against the Linux conics-figure: for each
case the SVG on standard output is the Linux program's byte for byte (the
same float arithmetic, the same number formatting), a bad command line gets
status 2 and the Linux program's message, and -o FILE replaces an existing
file whole and leaves no temporary file behind.

  figure_exe_test.py EXE LINUX_FIGURE PREFIX_FILE
"""
import os
import sys

from figure_wine import command_line, exe_folder, linux, report, wine

# The figure's arguments: the three typical sessions, a tiny and a huge
# scene, the hyperbola's other side, a negative P.
CASES = [
    ["elipsa", "10", "6", "30"],
    ["hiperbola", "3", "4", "0.5", "1"],
    ["parabola", "4", "0.5"],
    ["ellipse", "0.001", "0.0006", "-30"],
    ["2", "1e6", "2e6", "0.9", "-1"],
    ["3", "-4", "0.5"],
]
REFUSED = [
    ["elipsa", "6", "10", "30"],
    ["parabola", "0", "0.5"],
    ["hiperbola", "3", "4", "nan", "1"],
]


def main(argv):
    given = command_line(argv, __doc__)
    if given is None:
        return 2
    exe, figure, prefix = given
    failures = []
    with exe_folder(exe, "conics-figure-wine-") as (work, local):
        for args in CASES:
            w, l = wine(local, args, prefix, work), linux(figure, args)
            if w.returncode != 0 or w.stdout != l.stdout:
                failures.append("%s: status %d, %d bytes, the Linux program "
                                "%d bytes%s" % (
                                    " ".join(args), w.returncode,
                                    len(w.stdout), len(l.stdout),
                                    "" if w.stdout == l.stdout else
                                    ", different"))
        for args in REFUSED:
            w, l = wine(local, args, prefix, work), linux(figure, args)
            said = w.stderr.decode().replace("\r\n", "\n")
            if w.returncode != 2 or w.stdout or said != l.stderr.decode():
                failures.append("%s: status %d, said %r, the Linux program "
                                "%r" % (" ".join(args), w.returncode, said,
                                        l.stderr.decode()))
        target = os.path.join(work, "elipsa.svg")
        with open(target, "w") as old:
            old.write("old\n")
        w = wine(local, ["-o", "elipsa.svg"] + CASES[0], prefix, work)
        with open(target, "rb") as written:
            data = written.read()
        if w.returncode != 0 or data != linux(figure, CASES[0]).stdout:
            failures.append("-o over an existing file: status %d, %d bytes"
                            % (w.returncode, len(data)))
        left = sorted(set(os.listdir(work)) -
                      {"conics-figure.exe", "elipsa.svg"})
        if left:
            failures.append("-o left %s" % left)
    return report(failures, "conics-figure.exe draws what the Linux program "
                  "draws: %d figures, %d refusals, -o" % (len(CASES),
                                                          len(REFUSED)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
