#!/usr/bin/env python3
"""The Windows zip as a lab gets it: one folder conics-<version>-win64 with
exactly the program, the README for Windows users, the manual as text and
the licence texts, every text with Windows line ends; the program is a
64-bit console program that needs no DLL beyond Windows' own.

  zip_test.py ZIP VERSION LICENSE OBJDUMP
"""
import re
import subprocess
import sys
import tempfile
import zipfile

# Windows' own DLLs, the only ones the program may import.
WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "opengl32.dll",
                "glu32.dll", "winmm.dll", "advapi32.dll", "msvcrt.dll"}


def text_checks(version, licence):
    """For each text file of the zip: what it must contain."""
    return {
        "README.txt": ["conics %s for Windows" % version, "English",
                       "Srpski", "0.5", "q ends the program",
                       "q zavrsava program"],
        "conics.txt": ["CONICS(1)", "SYNOPSIS", "KEYS"],
        "LICENSE.txt": [licence.replace("\n", "\r\n")],
        "LICENSE-freeglut.txt": ["Freeglut Copyright",
                                 "Copyright (c) 1999-2000 Pawel W. Olszta"],
        "LICENSE-mingw-w64.txt": ["mingw-w64", "ZPL-2.1"],
    }


def check(failures, ok, message):
    if not ok:
        failures.append(message)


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
        want = {folder + name for name in list(texts) + ["conics.exe"]}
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
            for needle in needles:
                check(failures, needle in data,
                      "%s: no %r" % (name, needle[:60]))
        if folder + "conics.exe" in names:
            with tempfile.NamedTemporaryFile(suffix=".exe") as exe:
                exe.write(archive.read(folder + "conics.exe"))
                exe.flush()
                headers = subprocess.run([objdump, "-p", exe.name],
                                         capture_output=True, text=True,
                                         check=True).stdout
            dlls = {m.lower() for m in
                    re.findall(r"DLL Name: (\S+)", headers)}
            check(failures, dlls and dlls <= WINDOWS_DLLS,
                  "conics.exe imports %s beyond Windows' own DLLs"
                  % sorted(dlls - WINDOWS_DLLS))
            check(failures, "(PE32+)" in headers, "conics.exe is not PE32+")
            check(failures, "(Windows CUI)" in headers,
                  "conics.exe is not a console program")
            print("conics.exe imports: %s" % ", ".join(sorted(dlls)))
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("the zip holds %s" % ", ".join(sorted(names)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
