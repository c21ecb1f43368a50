#!/usr/bin/env python3
"""Start-up to the first frame, under Wine and on Linux: the time from
starting the program with the ellipse's answers on its console to the
first frame in its window (the white centre of the axes), on a private
Xvfb. Prints figures; passes or fails nothing.

  windows_startup.py EXE LINUX_PROGRAM [RUNS]
"""
import os
import statistics
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "wine"))
import wine_session as ws  # noqa: E402

ANSWERS = "1\n10 6\n30\n"
START_SECONDS = 60
EXIT_SECONDS = 15


def one_start(xvfb, start, title):
    """Seconds from the start to the first frame; the program is ended."""
    program = start()
    try:
        window, _ = ws.first_frame(xvfb.x, title, START_SECONDS)
        seconds = time.monotonic() - program.started
        ws.focus_and_key(xvfb.display, window, "q")
        try:
            program.wait_exit(EXIT_SECONDS)
        except ws.Late:
            pass  # the time to the frame is measured; finish() ends it
        return seconds
    finally:
        program.finish()


def figures(label, times):
    print("%-34s median %6.0f ms  min %6.0f  max %6.0f  (%d runs)"
          % (label, 1000 * statistics.median(times), 1000 * min(times),
             1000 * max(times), len(times)))


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    exe, linux = os.path.abspath(argv[1]), argv[2]
    runs = int(argv[3]) if len(argv) == 4 else 5
    title = "Z:" + exe.replace("/", "\\")
    with ws.Xvfb() as xvfb:
        began = time.monotonic()
        prefix = ws.make_prefix()
        made = time.monotonic() - began
        try:
            env = ws.wine_env(prefix, xvfb.display)

            def wine():
                return ws.x_session.Program(["wine", exe], ANSWERS, env=env)

            def wine_cold():
                ws.end_wine(prefix)   # no Wine server running yet
                return wine()

            def native():
                return ws.linux_program(linux, ANSWERS, xvfb.display)

            print("fresh Wine prefix (wineboot -i): %.1f s" % made)
            figures("wine conics.exe, no wineserver",
                    [one_start(xvfb, wine_cold, title) for _ in range(runs)])
            figures("wine conics.exe, wineserver up",
                    [one_start(xvfb, wine, title) for _ in range(runs)])
            figures("Linux conics",
                    [one_start(xvfb, native, linux) for _ in range(runs)])
        finally:
            ws.remove_prefix(prefix)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
