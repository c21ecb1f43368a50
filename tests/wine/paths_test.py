#!/usr/bin/env python3
"""conics-figure.exe -o with names as Windows has them, under Wine: \\\\?\\
names short and long, a full name past MAX_PATH, a drive-relative name on
another drive than the current folder's, the device names, a file another
program holds open; then the program ended while it writes (Ctrl+C,
SIGTERM, SIGKILL). A name is written, or refused with a message that
gives the reason in words (never an error number), and no temporary file
is ever left.

  paths_test.py EXE LINUX_FIGURE PREFIX_FILE [RUNS]   RUNS of each end (5)
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from figure_wine import command_line, exe_folder, linux, report, wine
from wine_session import end_wine, wine_env

ARGS = ["elipsa", "10", "6", "30"]
OLD = b"old\n"
SECONDS = 60
TEMPORARY = ".conics-figure-"
RAW_NUMBER = re.compile(r"greska Windows-a|\b\d{2,}\b")
DEVICE = "je ime uredjaja u Windows-u"
# Device names: written into (no file is made) or refused for being one.
DEVICES = ["NUL", "CON", "con.svg", "LPT1", "CONIN$", "PRN.svg.svg",
           "aux.svg", "COM1.svg"]
LONG_PART = "d" * 100     # three of them pass MAX_PATH (260)
DRIVES = "yxwvu"          # one is mapped to a folder on another file system
OTHER_FILE_SYSTEM = "/dev/shm"


def windows_name(path):
    """The Linux path as Wine's drive Z: shows it."""
    return "Z:" + path.replace("/", "\\")


def message(r):
    return r.stderr.decode("utf-8", errors="replace").replace("\r\n", "\n")


def temporaries(*folders):
    return [os.path.join(f, n) for f in folders if os.path.isdir(f)
            for n in os.listdir(f) if n.startswith(TEMPORARY)]


class Rows:
    def __init__(self):
        self.failures, self.shown = [], []

    def row(self, name, ok, what):
        self.shown.append("%-4s %-34s %s" % ("ok" if ok else "FAIL", name,
                                              what))
        if not ok:
            self.failures.append(name + ": " + what)


def written(rows, name, r, path, svg, folders):
    data = open(path, "rb").read() if os.path.exists(path) else None
    left = temporaries(*folders)
    rows.row(name, r.returncode == 0 and data == svg and not left,
             "status %d, %s, said %r%s" % (
                 r.returncode, "written" if data == svg else "not written",
                 message(r), ", left %s" % left if left else ""))


def name_rows(rows, local, prefix, work, svg):
    # \\?\ names: a short one, and one whose folder passes MAX_PATH.
    r = wine(local, ["-o", "\\\\?\\" + windows_name(work) + "\\q.svg"] +
             ARGS, prefix, work)
    written(rows, "\\\\?\\ name", r, os.path.join(work, "q.svg"), svg,
            [work])
    deep = os.path.join(work, LONG_PART, LONG_PART, LONG_PART)
    os.makedirs(deep)
    r = wine(local, ["-o", "\\\\?\\" + windows_name(deep) + "\\x.svg"] +
             ARGS, prefix, work)
    written(rows, "\\\\?\\ name past MAX_PATH", r,
            os.path.join(deep, "x.svg"), svg, [deep])
    with open(os.path.join(deep, "y.svg"), "wb") as old:
        old.write(OLD)
    r = wine(local, ["-o", windows_name(deep) + "\\y.svg"] + ARGS, prefix,
             work)
    written(rows, "full name past MAX_PATH", r, os.path.join(deep, "y.svg"),
            svg, [deep])

    # Y:rel.svg from a current folder on Z:, Y: on another file system.
    if os.path.isdir(OTHER_FILE_SYSTEM):
        other = tempfile.mkdtemp(prefix="conics-drive-",
                                 dir=OTHER_FILE_SYSTEM)
        devices = os.path.join(prefix, "dosdevices")
        drive = [d for d in DRIVES if not os.path.lexists(
            os.path.join(devices, d + ":"))][0]
        link = os.path.join(devices, drive + ":")
        try:
            os.symlink(other, link)
            r = wine(local, ["-o", drive.upper() + ":rel.svg"] + ARGS, prefix,
                     work)
            written(rows, "%s:rel.svg from Z:" % drive.upper(), r,
                    os.path.join(other, "rel.svg"), svg, [other, work])
        finally:
            os.remove(link)
            shutil.rmtree(other, ignore_errors=True)

    # Wine's COM1 (AUX too) is the machine's first serial port: not here.
    serial = os.path.join(prefix, "dosdevices", "com1")
    port = os.readlink(serial) if os.path.islink(serial) else None
    if port:
        os.remove(serial)
        os.symlink("/dev/null", serial)
    try:
        device_rows(rows, local, prefix, work)
    finally:
        if port:
            os.remove(serial)
            os.symlink(port, serial)

    # A file that another program (cmd, appending to it) holds open.
    held = os.path.join(work, "held.svg")
    with open(held, "wb") as old:
        old.write(OLD)
    holder = subprocess.Popen(["wine", "cmd", "/c", "more >> held.svg"],
                              cwd=work, env=wine_env(prefix),
                              stdin=subprocess.PIPE,
                              stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        holding = wait_until(SECONDS, lambda: holds(holder.pid, held))
        r = wine(local, ["-o", "held.svg"] + ARGS, prefix, work)
    finally:
        holder.stdin.close()
        holder.wait(SECONDS)
    said = message(r)
    rows.row("a file another program holds open",
             holding and r.returncode == 1 and
             "datoteku je otvorio drugi program" in said and
             open(held, "rb").read() == OLD and not temporaries(work),
             "%sstatus %d, said %r" % ("" if holding else
                                       "(the holder never opened it) ",
                                       r.returncode, said))


def device_rows(rows, local, prefix, work):
    for name in DEVICES:
        folder = tempfile.mkdtemp(dir=work)
        r = wine(local, ["-o", name] + ARGS, prefix, folder)
        said = message(r)
        made = os.listdir(folder)
        ok = (not made and not RAW_NUMBER.search(said) and
              (r.returncode == 0 and not said or
               r.returncode == 1 and DEVICE in said))
        rows.row("device " + name, ok, "status %d, said %r%s" % (
            r.returncode, said, ", made %s" % made if made else ""))


def wait_until(seconds, test):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return True
        time.sleep(0.05)
    return False


def holds(pid, path):
    """Whether a process of that process group has the file open."""
    for other in os.listdir("/proc"):
        if not other.isdigit():
            continue
        try:
            if os.getpgid(int(other)) != os.getpgid(pid):
                continue
            for fd in os.listdir(f"/proc/{other}/fd"):
                if os.readlink(f"/proc/{other}/fd/{fd}") == path:
                    return True
        except OSError:
            continue
    return False


DELAY_MICROSECONDS = 1000000  # the flush held back, long enough to end it


def writing(strace, folder):
    """The Windows program that strace started, once it holds a temporary
    file of the folder open (Wine's server holds it too: not that one)."""
    try:
        with open(f"/proc/{strace}/task/{strace}/children") as f:
            children = f.read().split()
    except OSError:
        return None
    for pid in children:
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                held = os.readlink(f"/proc/{pid}/fd/{fd}")
                if held.startswith(folder + "/" + TEMPORARY):
                    return int(pid)
        except OSError:
            continue
    return None


def end_rows(rows, local, prefix, work, runs, svg):
    """The program ended while it writes: held back in the flush of its
    temporary file by strace, then sent the signal (SIGINT is Ctrl+C for
    Wine's console)."""
    if not shutil.which("strace"):
        rows.row("ended while it writes", False, "no strace")
        return
    for name in ("SIGINT", "SIGTERM", "SIGKILL"):
        number = getattr(signal, name)
        hit = left = broken = 0
        for _ in range(runs):
            folder = tempfile.mkdtemp(dir=work)
            target = os.path.join(folder, "old.svg")
            with open(target, "wb") as old:
                old.write(OLD)
            process = subprocess.Popen(
                ["strace", "-o", "/dev/null", "-e", "trace=fsync",
                 "-e", f"inject=fsync:delay_enter={DELAY_MICROSECONDS}",
                 "wine", local, "-o", "old.svg"] + ARGS, cwd=folder,
                env=wine_env(prefix), stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            end = time.monotonic() + SECONDS
            pid = None
            while pid is None and process.poll() is None and \
                    time.monotonic() < end:
                pid = writing(process.pid, folder)
            if pid:
                os.kill(pid, number)
                hit += 1
            process.wait(SECONDS)
            # what Wine's server may still be closing
            wait_until(5, lambda: not temporaries(folder))
            left += bool(temporaries(folder))
            # Whole old, or whole new when the end came after the move.
            data = open(target, "rb").read()
            broken += data != OLD and data != svg
        rows.row(name + " while it writes", hit == runs and left == 0 and
                 broken == 0,
                 "%d runs, %d ended in the write, %d left a temporary file, "
                 "the file %s" % (runs, hit, left, "whole" if not broken else
                                  "broken %d times" % broken))


def main(argv):
    runs = int(argv.pop()) if len(argv) == 5 else 5
    given = command_line(argv, __doc__)
    if given is None:
        return 2
    exe, figure, prefix = given
    svg = linux(figure, ARGS).stdout
    rows = Rows()
    with exe_folder(exe, "conics-paths-wine-") as (work, local):
        try:
            name_rows(rows, local, prefix, work, svg)
            end_rows(rows, local, prefix, work, runs, svg)
        finally:
            # The programs ended by force: the prefix's server starts
            # afresh for the next test.
            end_wine(prefix)
    for line in rows.shown:
        print(line)
    return report(rows.failures, "conics-figure.exe takes Windows names as "
                  "Windows has them and leaves no temporary file: %d rows"
                  % len(rows.shown))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
