"""conics-figure.exe under Wine beside the Linux conics-figure, for the tests
that compare them: their command line, a folder of its own holding a copy
of the .exe, the two programs run with their output captured, and the
closing report."""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

from wine_session import wine_env

SECONDS = 60  # for one run of either program


def command_line(argv, usage):
    """EXE, LINUX_FIGURE and the Wine prefix named in PREFIX_FILE; None
    (with the usage shown) for any other command line."""
    if len(argv) != 4:
        print(usage, file=sys.stderr)
        return None
    exe, figure, prefix_file = argv[1:]
    with open(prefix_file) as f:
        return exe, figure, f.read().strip()


@contextlib.contextmanager
def exe_folder(exe, name):
    """A new folder (its name starting with name) and the path of the copy
    of exe in it; the folder is removed afterwards."""
    work = tempfile.mkdtemp(prefix=name)
    try:
        local = os.path.join(work, "conics-figure.exe")
        shutil.copy(exe, local)
        yield work, local
    finally:
        shutil.rmtree(work, ignore_errors=True)


def wine(exe, args, prefix, cwd):
    return subprocess.run(["wine", exe] + args, env=wine_env(prefix),
                          cwd=cwd, capture_output=True, timeout=SECONDS)


def linux(program, args, cwd=None):
    return subprocess.run([program] + args, capture_output=True, cwd=cwd,
                          timeout=SECONDS)


def report(failures, summary):
    """Each failure as a FAIL line, or the summary when there is none; the
    test's exit status."""
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print(summary)
    return 1 if failures else 0
