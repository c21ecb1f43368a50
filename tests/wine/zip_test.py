#!/usr/bin/env python3
"""The Windows zip as a lab gets it: one folder conics-<version>-win64 with
exactly the programs (conics.exe, conics-figure.exe), the README for
Windows users, the manuals as text and the licence texts, every text with
Windows line ends; each program is a 64-bit console program that needs no
DLL beyond Windows' own.

  zip_test.py ZIP VERSION LICENSE OBJDUMP
"""
import re
import subprocess
import sys
import tempfile
import zipfile

PROGRAMS = ["conics.exe", "conics-figure.exe"]
# Windows' own DLLs, the only ones the programs may import.
WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "opengl32.dll",
                "glu32.dll", "winmm.dll", "advapi32.dll", "msvcrt.dll",
                "shell32.dll"}


def text_checks(version, licence):
    """For each text file of the zip: what it must contain."""
    return {
        "README.txt": ["conics %s for Windows" % version, "English",
                       "Srpski", "0.5", "q ends the program",
                       "q zavrsava program",
                       "conics-figure elipsa 10 6 30 -o elipsa.svg",
                       "Printing a figure at its real size",
                       "Stampa slike u pravoj velicini", "100%"],
        "conics.txt": ["CONICS(1)", "SYNOPSIS", "KEYS"],
        "conics-figure.txt": ["CONICS-FIGURE(1)", "SYNOPSIS", "CURVES",
                              "x^2/A^2 + y^2/B^2 = 1", "α = 33,7°",
                              "0 < B ≤ A", "--papir a5"],
        "LICENSE.txt": [licence.replace("\n", "\r\n")],
        "LICENSE-freeglut.txt": ["Freeglut Copyright",
                                 "Copyright (c) 1999-2000 Pawel W. Olszta"],
        "LICENSE-mingw-w64.txt": ["mingw-w64", "ZPL-2.1"],
    }


def check(failures, ok, message):
    if not ok:
        failures.append(message)


def check_program(failures, name, data, objdump):
    """A 64-bit console program importing only Windows' own DLLs."""
    with tempfile.NamedTemporaryFile(suffix=".exe") as exe:
        exe.write(data)
        exe.flush()
        headers = subprocess.run([objdump, "-p", exe.name],
                                 capture_output=True, text=True,
                                 check=True).stdout
    dlls = {m.lower() for m in re.findall(r"DLL Name: (\S+)", headers)}
    check(failures, dlls and dlls <= WINDOWS_DLLS,
          "%s imports %s beyond Windows' own DLLs"
          % (name, sorted(dlls - WINDOWS_DLLS)))
    check(failures, "(PE32+)" in headers, "%s is not PE32+" % name)
    check(failures, "(Windows CUI)" in headers,
          "%s is not a console program" % name)
    print("%s imports: %s" % (name, ", ".join(sorted(dlls))))


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    path, version, licence_path, objdump = argv[1:]
    with open(licence_path) as f:
        licence = f.read()
    folder = "conics-%s-win64/" % version
    texts = text_checks(version, licence)
    failures = []
    with zipfile.ZipFile(path) as archive:
        names = {n for n in archive.namelist() if not n.endswith("/")}
        want = {folder + name for name in list(texts) + PROGRAMS}
        check(failures, names == want,
              "files: %s, wanted %s" % (sorted(names), sorted(want)))
        for name, needles in texts.items():
            if folder + name not in names:
                continue
            data = archive.read(folder + name).decode("utf-8")
            check(failures, "\n" in data and
                  not re.search(r"(?<!\r)\n", data),
                  "%s: not every line ends with CRLF" % name)
            check(failures, "\b" not in data, "%s: has backspaces" % name)
            check(failures, "\u2010" not in data,
                  "%s: has typographic hyphens" % name)
            for needle in needles:
                check(failures, needle in data,
                      "%s: no %r" % (name, needle[:60]))
        for program in PROGRAMS:
            if folder + program in names:
                check_program(failures, program,
                              archive.read(folder + program), objdump)
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("the zip holds %s" % ", ".join(sorted(names)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
