#!/usr/bin/env python3
"""-o FILE: the same bytes as standard output, an old file replaced in one
step with its permissions kept, and the errors of a file that cannot be
written.

  figure_output_test.py FIGURE
"""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from figure_common import check, finish, run_figure  # noqa: E402


def output(figure):
    workdir = tempfile.mkdtemp()
    try:
        args = ["elipsa", "10", "6", "30"]
        stdout = run_figure(figure, args).stdout
        target = os.path.join(workdir, "elipsa.svg")
        with open(target, "w") as out:
            out.write("old\n")
        os.chmod(target, 0o600)
        old_mode = os.stat(target).st_mode
        for call in (["-o", target] + args, args + ["-o", target]):
            r = run_figure(figure, call)
            check(r.returncode == 0 and not r.stdout and not r.stderr,
                  f"{call}: status {r.returncode}, {r.stderr}")
            with open(target, "rb") as written:
                check(written.read() == stdout,
                      f"{call}: the file differs from standard output")
        check(os.stat(target).st_mode == old_mode,
              "the replaced file has other permissions")
        check(run_figure(figure, ["-o", "-"] + args).stdout == stdout,
              "-o - does not write to standard output")
        check(sorted(os.listdir(workdir)) == ["elipsa.svg"],
              f"left {os.listdir(workdir)}")
        missing = os.path.join(workdir, "no-such-folder", "x.svg")
        r = run_figure(figure, ["-o", missing] + args)
        check(r.returncode == 1 and
              r.stderr.decode().startswith("conics-figure: ne mogu da upisem"),
              f"unwritable -o: status {r.returncode}, {r.stderr}")
        folder = os.path.join(workdir, "folder")
        os.mkdir(folder)
        r = run_figure(figure, ["-o", folder] + args)
        check(r.returncode == 1 and os.path.isdir(folder) and
              sorted(os.listdir(workdir)) == ["elipsa.svg", "folder"],
              f"-o onto a folder: status {r.returncode}, "
              f"left {os.listdir(workdir)}")
    finally:
        shutil.rmtree(workdir)
    finish("-o FILE: same bytes as standard output, replaced in one step")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    output(sys.argv[1])


if __name__ == "__main__":
    main()
