#!/usr/bin/env python3
"""The languages under Wine.

  language_test.py conics EXE LINUX_PROGRAM PREFIX_FILE
      conics.exe --jezik CODE with the README's sessions piped, in every
      language: the console text (CRLF read as LF) is the worked
      transcript's (tests/expected/sessions) and the Linux program's with
      the same --jezik. On a terminal, which Wine makes the program's
      console, the dialogue shows in its letters: Cyrillic, and English.
  language_test.py figure EXE LINUX_FIGURE PREFIX_FILE
      conics-figure.exe --jezik CODE: the README's figures, the help and a
      refusal, on pipes, byte for byte the Linux program's; on a terminal
      the help and the message in their letters.
"""
import os
import pty
import re
import select
import subprocess
import sys
import time

import wine_session as ws
from figure_wine import exe_folder, linux, wine

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                os.pardir))
from worked_sessions import LANGUAGES, sessions  # noqa: E402

START_SECONDS = 60   # Wine's first start in a fresh prefix, to a frame
SHOWN_SECONDS = 60   # for a terminal to show what is waited for
# What the terminal shows, without the cursor and erase sequences of
# Wine's console (which draws a space as "erase, move right").
ESCAPE_SEQUENCE = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")
# A terminal that shows UTF-8, as Linux terminals do.
TERMINAL_LOCALE = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


def letters(shown):
    return re.sub(rb"\s+", b"", ESCAPE_SEQUENCE.sub(b"", shown))


KEEP_SECONDS = 0.5    # between two Enters while an answer is waited for


def on_terminal(command, env, cwd, steps):
    """Runs the command on a terminal of its own; each step (typed, wanted)
    types `typed`, then waits until every text of `wanted` shows (spaces
    aside). Typed text ends with Enter, pressed again every KEEP_SECONDS
    while the step waits: Wine's console may read the terminal as it was
    before it took it over, when Enter was not yet Enter (an empty answer is
    skipped by the dialogue's reading). Returns what did not show, and the
    terminal's text."""
    master, slave = pty.openpty()
    process = subprocess.Popen(command, cwd=cwd, stdin=slave, stdout=slave,
                               stderr=slave, env=dict(env, **TERMINAL_LOCALE))
    os.close(slave)
    shown = b""
    missing = []
    try:
        for typed, wanted in steps:
            if typed:
                os.write(master, typed)
            missing = list(wanted)
            end = time.monotonic() + SHOWN_SECONDS
            enter = time.monotonic() + KEEP_SECONDS
            while missing and time.monotonic() < end:
                ready, _, _ = select.select([master], [], [], 0.1)
                if ready:
                    try:
                        shown += os.read(master, 4096)
                    except OSError:
                        break
                missing = [w for w in wanted
                           if letters(w.encode()) not in letters(shown)]
                if typed and time.monotonic() > enter:
                    os.write(master, b"\r")
                    enter = time.monotonic() + KEEP_SECONDS
            if missing:
                break
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        os.close(master)
    return missing, ESCAPE_SEQUENCE.sub(b"", shown).decode(errors="replace")


def conics(exe, linux_program, prefix):
    failures = []
    with ws.Xvfb() as xvfb:
        for code in LANGUAGES:
            found, prefix_text = sessions(code)
            args = ["--jezik", code]
            for s in found:
                two_lines = (lambda text, p=prefix_text:
                             text.replace("\r\n", "\n").count(p) >= 2)
                texts = {}
                for who, start in (
                        ("Linux", lambda: ws.linux_program(
                            linux_program, s.answers, xvfb.display, args)),
                        ("Windows", lambda: ws.windows_program(
                            exe, s.answers, prefix, xvfb.display, args))):
                    program = start()
                    try:
                        program.wait_console("the first frame's lines",
                                             two_lines, START_SECONDS)
                    except ws.Late as late:
                        failures.append("%s %s %s: %s" % (who, code, s.name,
                                                          late))
                    finally:
                        if who == "Windows":
                            ws.end_wine(prefix)
                        program.finish()
                    text = program.console().replace("\r\n", "\n")
                    first = text.find(prefix_text)
                    end = text.find("\n", text.find("\n", first) + 1) + 1
                    texts[who] = text[:end]
                    if program.errors().strip() and who == "Linux":
                        failures.append("Linux %s: stderr %r"
                                        % (code, program.errors()))
                for who, text in texts.items():
                    if text != s.output:
                        failures.append("%s --jezik %s, %s: %r, the worked "
                                        "transcript %r" % (who, code, s.name,
                                                           text, s.output))
        # On a terminal (the program's console): the dialogue in letters.
        env = ws.wine_env(prefix, xvfb.display)
        folder = os.path.dirname(os.path.abspath(exe))
        for code in ("sr-Cyrl", "en"):
            s = sessions(code)[0][0]
            lines = s.transcript.split("\n")
            missing, shown = on_terminal(
                ws.windows_command(exe, ["--jezik", code]), env, folder,
                [(b"", lines[:4]), (b"1\r", [lines[5].split(":")[0]])])
            ws.end_wine(prefix)
            if missing:
                failures.append("the terminal does not show %r (--jezik %s); "
                                "it shows %r" % (missing, code, shown[-400:]))
    return report(failures, "conics.exe --jezik: the README's sessions as "
                  "their worked transcripts and the Linux program's, in %s; "
                  "Cyrillic and English on its console" % ", ".join(LANGUAGES))


FIGURES = [["elipsa", "10", "6", "30"], ["hiperbola", "3", "4", "0.5", "1"],
           ["parabola", "4", "0.5"]]


def figure(exe, linux_figure, prefix):
    failures = []
    with exe_folder(exe, "conics-figure-language-") as (work, local):
        for code in LANGUAGES:
            for args in FIGURES + [["--help"], ["elipsa", "6", "10", "30"],
                                   ["--jezik", "xx"]]:
                given = (["--jezik", code] + args if args[0] != "--jezik"
                         else args)
                w, l = wine(local, given, prefix, work), linux(linux_figure,
                                                              given)
                out = w.stdout if args[0] not in ("--help",) else \
                    w.stdout.replace(b"\r\n", b"\n")
                if (w.returncode, out, w.stderr.replace(b"\r\n", b"\n")) != \
                        (l.returncode, l.stdout, l.stderr):
                    failures.append("%s: status %d, %d bytes, said %r; the "
                                    "Linux program: status %d, %d bytes, "
                                    "said %r" % (" ".join(given), w.returncode,
                                                 len(out), w.stderr,
                                                 l.returncode, len(l.stdout),
                                                 l.stderr))
        env = ws.wine_env(prefix)
        for args, wanted in (
                (["--jezik", "sr-Cyrl", "--help"],
                 ["Употреба:", "conics-figure [ОПЦИЈЕ] елипса A B УГАО",
                  "Излазни статус: 0 успех"]),
                (["--jezik", "sr-Cyrl", "елипса", "6", "10", "30"],
                 ["conics-figure: елипса: B не сме бити веће од A"]),
                (["--jezik", "sr", "--help"],
                 ["Crta scenu programa conics kao SVG sliku za štampu"]),
                (["--language", "en", "ellipse", "6"],
                 ["conics-figure: ellipse: B is missing (usage: ellipse A B "
                  "ANGLE)"])):
            missing, shown = on_terminal(["wine", local] + args, env, work,
                                         [(b"", wanted)])
            ws.end_wine(prefix)
            if missing:
                failures.append("the terminal does not show %r (%s); it "
                                "shows %r" % (missing, " ".join(args),
                                              shown[-400:]))
    return report(failures, "conics-figure.exe --jezik: figures, help and "
                  "messages as the Linux program's in %s; Cyrillic and Latin "
                  "letters on its console" % ", ".join(LANGUAGES))


def report(failures, summary):
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print(summary)
    return 1 if failures else 0


def main(argv):
    if len(argv) != 5 or argv[1] not in ("conics", "figure"):
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[4]) as f:
        prefix = f.read().strip()
    return (conics if argv[1] == "conics" else figure)(argv[2], argv[3],
                                                        prefix)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
