#!/usr/bin/env python3
"""A double-click in Explorer, under Wine: the program is alone on a console
of its own.

  double_click_test.py console EXE PREFIX_FILE
      conics.exe started as Explorer starts it (`start`, a new console):
      the console window moves beside the drawing window, to its right,
      its top level with the drawing's. Skipped (77) where Wine gives the
      console no window.
  double_click_test.py title EXE PREFIX_FILE
      conics.exe double-clicked in a folder with a Cyrillic name: the
      drawing window's title is the program's path, letters and all.
  double_click_test.py figure EXE PREFIX_FILE
      conics-figure.exe with no arguments, alone on its console (a
      terminal, which Wine makes the program's own console): its first
      screen (what it does, an example, how to open a console in the
      folder) is shown, then it waits for Enter, and ends with status 0
      after it.
"""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

import wine_session as ws

SKIPPED = 77
START_SECONDS = 60   # Wine's first start in a fresh prefix is slow
EXIT_SECONDS = 20
# The drawing window's client area is 500 x 500; a border of a few pixels
# lies between it and the console's client area.
MOST_BORDER = 16     # pixels


def console(exe, prefix):
    folder = os.path.dirname(os.path.abspath(exe))
    name = os.path.basename(exe)
    with ws.Xvfb() as xvfb:
        x = xvfb.x
        process = subprocess.Popen(
            ["wine", "start", "/wait", name], cwd=folder,
            env=ws.wine_env(prefix, xvfb.display), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # Both windows take the program's name as their title.
            def windows():
                found = {}
                for window in x._children(x.root):
                    if not (x.title(window) or "").endswith(name):
                        continue
                    area = x.client_area(window)
                    size = area[2:]
                    if size == (ws.WINDOW_SIZE, ws.WINDOW_SIZE):
                        found["drawing"] = area
                    elif size[0] > 1 and size[1] > 1:
                        found["console"] = area
                return found

            def placed():
                found = windows()
                if len(found) < 2:
                    return None
                drawing, shown = found["drawing"], found["console"]
                right = drawing[0] + drawing[2]
                beside = (right <= shown[0] <= right + MOST_BORDER and
                          abs(shown[1] - drawing[1]) <= MOST_BORDER)
                return found if beside else None

            try:
                found = ws.wait_for(START_SECONDS, placed,
                                    "the console beside the drawing window")
            except ws.Late:
                seen = windows()
                if "drawing" in seen and "console" not in seen:
                    print("skipped: Wine gave the console no window")
                    return SKIPPED
                print("FAIL: the console is not beside the drawing window: "
                      "%s" % seen)
                return 1
            print("the console (client area at %d, %d) is right of the "
                  "drawing window (client area %d, %d, %d x %d)" % (
                      found["console"][0], found["console"][1],
                      *found["drawing"]))
            return 0
        finally:
            ws.end_wine(prefix)
            process.wait(EXIT_SECONDS)


CYRILLIC_FOLDER = "конусни пресеци"


def title(exe, prefix):
    with tempfile.TemporaryDirectory() as base, ws.Xvfb() as xvfb:
        folder = os.path.join(base, CYRILLIC_FOLDER)
        os.mkdir(folder)
        local = os.path.join(folder, "conics.exe")
        shutil.copy(exe, local)
        path = "Z:" + local.replace("/", "\\")
        process = subprocess.Popen(
            ["wine", "start", "/wait", path], cwd=folder,
            env=ws.wine_env(prefix, xvfb.display), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x = xvfb.x
        try:
            def drawing():
                for window in x._children(x.root):
                    area = x.client_area(window)
                    if area[2:] == (ws.WINDOW_SIZE, ws.WINDOW_SIZE):
                        return x.unicode_title(window) or "(no title)"
                return None

            def shown():
                seen = drawing()
                return seen if seen == path else None

            try:
                ws.wait_for(START_SECONDS, shown,
                            "the drawing window titled with its path")
            except ws.Late:
                print("FAIL: the drawing window's title is %r, not %r"
                      % (drawing(), path))
                return 1
            print("the drawing window's title is %s" % path)
            return 0
        finally:
            ws.end_wine(prefix)
            process.wait(EXIT_SECONDS)


# What the terminal shows, without the cursor and erase sequences of
# Wine's console (which draws a space as "erase, move right").
ESCAPE_SEQUENCE = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")
PROMPT = b"PressEntertoclose."   # as shown, with the spaces left out
# What the first screen must show (spaces left out): what the program
# does, its example, how to open a console in the folder.
FIRST_SCREEN = [b"conics-figuredrawsaconicssceneasanSVGfigureforprint.",
                b"conics-figureelipsa10630-oelipsa.svg",
                b"typecmdinplaceoftheaddress", b"conics-figure--help"]


def letters(shown):
    return re.sub(rb"\s+", b"", ESCAPE_SEQUENCE.sub(b"", shown))


def figure(exe, prefix):
    folder = os.path.dirname(os.path.abspath(exe))
    master, slave = pty.openpty()
    process = subprocess.Popen(["wine", exe], cwd=folder, stdin=slave,
                               stdout=slave, stderr=slave,
                               env=ws.wine_env(prefix))
    os.close(slave)
    shown = b""
    failures = []

    def read_until(text, seconds):
        nonlocal shown
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if text in letters(shown):
                return True
            ready, _, _ = select.select([master], [], [], 0.1)
            if ready:
                try:
                    shown += os.read(master, 4096)
                except OSError:
                    return False
        return False

    try:
        prompted = read_until(PROMPT, START_SECONDS)
        text = letters(shown)
        if not prompted:
            failures.append("no prompt for Enter; the terminal shows %r"
                            % text[-300:])
        for said in FIRST_SCREEN:
            if said not in text:
                failures.append("the first screen lacks %r" % said)
        # A letter typed now is echoed only while the program reads.
        before = len(letters(shown))
        end = time.monotonic() + EXIT_SECONDS
        echoed = False
        while not echoed and process.poll() is None and \
                time.monotonic() < end:
            os.write(master, b"x")
            read_until(b"\0", 0.5)
            echoed = b"x" in letters(shown)[before:]
        if not echoed:
            failures.append("not reading its console after the prompt (%s)"
                            % ("ended with status %d" % process.returncode
                               if process.poll() is not None else
                               "no echo"))
        # Wine's console may still be busy with the output when the first
        # Enter comes: it is pressed again until the program ends.
        end = time.monotonic() + EXIT_SECONDS
        while process.poll() is None and time.monotonic() < end:
            os.write(master, b"\r")
            read_until(b"\0", 0.5)  # drains the echo
        if process.poll() is None:
            failures.append("still running %d s after Enter" % EXIT_SECONDS)
        elif process.returncode != 0:
            failures.append("status %d after Enter" % process.returncode)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        os.close(master)
        ws.end_wine(prefix)
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("conics-figure.exe with no arguments shows its first screen "
              "and waits for Enter")
    return 1 if failures else 0


def main(argv):
    cases = {"console": console, "title": title, "figure": figure}
    if len(argv) != 4 or argv[1] not in cases:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[3]) as f:
        prefix = f.read().strip()
    return cases[argv[1]](argv[2], prefix)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
