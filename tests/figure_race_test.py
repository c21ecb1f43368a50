#!/usr/bin/env python3
"""Races against conics-figure -o: one user runs the program while another
swaps a symbolic link under it, over and over. The program may write the
name it was given or refuse, but it must never replace what it refuses:
a read-only file keeps its mode and its bytes, a FIFO stays a FIFO, and a
writable file it writes through the link keeps its mode and holds either
its old bytes or the whole figure.

  figure_race_test.py FIGURE [RUNS]    RUNS of each race (default 200)

  read-only  in a sticky folder anyone may write (as /tmp), the other user
             makes and removes a link to the first user's read-only file,
             the name the first user writes
  fifo       the same with a link to the first user's FIFO
  flip       in the other user's own folder, a link that always exists is
             turned between the first user's writable file and their
             read-only file

Root only (the two users are made with setpriv); otherwise skipped with
status 77. Prints one line per race: the runs, what the program did, and
the replacements, which must be 0.
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile

SKIPPED = 77
ARGS = ["elipsa", "10", "6", "30"]
SECONDS = 30
VICTIM = 64001    # runs the program
ATTACKER = 64002  # swaps the link
OLD = b"the teacher's old figure\n"

# The other user's loop: each race's swap, until it is killed.
TOGGLERS = {
    # make the link, take it away
    "toggle": """
import os, sys
link, target = sys.argv[1], sys.argv[2]
while True:
    try:
        os.symlink(target, link)
    except OSError:
        pass
    try:
        os.unlink(link)
    except OSError:
        pass
""",
    # the link always there, pointing at one file, then at the other
    "flip": """
import os, sys
link, first, second = sys.argv[1], sys.argv[2], sys.argv[3]
fresh = link + ".new"
while True:
    for target in (first, second):
        try:
            os.symlink(target, fresh)
            os.rename(fresh, link)
        except OSError:
            pass
""",
}


def interpreter():
    """A Python the other user may run (this one may live in a folder that
    only its owner may enter)."""
    for candidate in ("/usr/bin/python3", sys.executable):
        if os.access(os.path.dirname(candidate), os.X_OK) and \
                subprocess.run(as_user(ATTACKER) + [candidate, "-c", ""],
                               capture_output=True).returncode == 0:
            return candidate
    return None


def as_user(uid):
    return ["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups"]


def write(path, data, mode, uid):
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)
    os.chown(path, uid, uid)


class Layout:
    """The first user's folder with a read-only file, a writable file and a
    FIFO; a sticky folder anyone may write; the other user's folder."""

    def __init__(self):
        self.base = tempfile.mkdtemp(prefix="conics-race-")
        os.chmod(self.base, 0o755)
        self.victim = os.path.join(self.base, "victim")
        self.shared = os.path.join(self.base, "shared")
        self.attacker = os.path.join(self.base, "attacker")
        for folder, mode, uid in ((self.victim, 0o755, VICTIM),
                                  (self.shared, 0o1777, 0),
                                  (self.attacker, 0o755, ATTACKER)):
            os.mkdir(folder)
            os.chmod(folder, mode)
            os.chown(folder, uid, uid)
        self.read_only = os.path.join(self.victim, "read-only.svg")
        self.writable = os.path.join(self.victim, "writable.svg")
        self.fifo = os.path.join(self.victim, "pipe")
        self.restore_read_only()
        write(self.writable, OLD, 0o644, VICTIM)
        os.mkfifo(self.fifo, 0o644)
        os.chown(self.fifo, VICTIM, VICTIM)
        self.fifo_inode = os.lstat(self.fifo).st_ino
        # A reader always there, so that a write into the FIFO never waits.
        self.reader = os.open(self.fifo, os.O_RDONLY | os.O_NONBLOCK)

    def restore_read_only(self):
        if os.path.lexists(self.read_only):
            os.unlink(self.read_only)
        write(self.read_only, OLD, 0o444, VICTIM)
        self.read_only_inode = os.lstat(self.read_only).st_ino

    def read_only_replaced(self):
        st = os.lstat(self.read_only)
        with open(self.read_only, "rb") as f:
            data = f.read()
        return (st.st_ino != self.read_only_inode or
                stat.S_IMODE(st.st_mode) != 0o444 or data != OLD)

    def writable_spoiled(self, figure):
        """The writable file not as the first user may find it after a
        write: its own mode, and its old bytes or the whole figure."""
        st = os.lstat(self.writable)
        with open(self.writable, "rb") as f:
            data = f.read()
        return (not stat.S_ISREG(st.st_mode) or st.st_uid != VICTIM or
                stat.S_IMODE(st.st_mode) != 0o644 or
                data not in (OLD, figure))

    def restore_writable(self):
        if os.path.lexists(self.writable):
            os.unlink(self.writable)
        write(self.writable, OLD, 0o644, VICTIM)

    def fifo_replaced(self):
        st = os.lstat(self.fifo)
        return not stat.S_ISFIFO(st.st_mode) or st.st_ino != self.fifo_inode

    def drain(self):
        try:
            while os.read(self.reader, 65536):
                pass
        except BlockingIOError:
            pass

    def close(self):
        os.close(self.reader)
        shutil.rmtree(self.base, ignore_errors=True)


def race(figure, layout, name, runs):
    """Runs one race; returns (replacements, written, refused, statuses)."""
    if name == "flip":
        link = os.path.join(layout.attacker, "figure.svg")
        toggler = as_user(ATTACKER) + [PYTHON, "-c",
                                       TOGGLERS["flip"], link,
                                       layout.writable, layout.read_only]
        whole = subprocess.run([figure] + ARGS, capture_output=True,
                               check=True, timeout=SECONDS).stdout

        def replaced():
            return (layout.read_only_replaced() or
                    layout.writable_spoiled(whole))
    else:
        link = os.path.join(layout.shared, "figure.svg")
        target = layout.read_only if name == "read-only" else layout.fifo
        toggler = as_user(ATTACKER) + [PYTHON, "-c",
                                       TOGGLERS["toggle"], link, target]
        replaced = (layout.read_only_replaced if name == "read-only"
                    else layout.fifo_replaced)
    swapping = subprocess.Popen(toggler)
    replacements = written = refused = 0
    other, said = {}, {}
    try:
        for _ in range(runs):
            r = subprocess.run(as_user(VICTIM) + [figure, "-o", link] + ARGS,
                               capture_output=True, timeout=SECONDS)
            if r.returncode == 0:
                written += 1
            elif r.returncode == 1:
                refused += 1
                reason = r.stderr.decode(errors="replace").strip()
                reason = reason.replace(link, "LINK")
                said[reason] = said.get(reason, 0) + 1
            else:
                other[r.returncode] = other.get(r.returncode, 0) + 1
            layout.drain()
            if replaced():
                replacements += 1
                if name == "fifo":
                    os.unlink(layout.fifo)
                    os.mkfifo(layout.fifo, 0o644)
                    os.chown(layout.fifo, VICTIM, VICTIM)
                    layout.fifo_inode = os.lstat(layout.fifo).st_ino
                    os.close(layout.reader)
                    layout.reader = os.open(layout.fifo,
                                            os.O_RDONLY | os.O_NONBLOCK)
                else:
                    layout.restore_read_only()
                    layout.restore_writable()
            # A file the first user made under the link's name would stop
            # the swapping (the sticky folder keeps it theirs): it goes.
            try:
                if stat.S_ISREG(os.lstat(link).st_mode):
                    os.unlink(link)
            except FileNotFoundError:
                pass
    finally:
        swapping.kill()
        swapping.wait()
    return replacements, written, refused, other, said


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    figure = os.path.abspath(argv[1])
    runs = int(argv[2]) if len(argv) == 3 else 200
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        print("skipped: the races need root and setpriv for the two users")
        return SKIPPED
    global PYTHON
    PYTHON = interpreter()
    if PYTHON is None:
        print("FAIL: no Python that the other user may run")
        return 1
    failed = False
    for name in ("read-only", "fifo", "flip"):
        layout = Layout()
        try:
            replacements, written, refused, other, said = race(
                figure, layout, name, runs)
        finally:
            layout.close()
        ok = replacements == 0 and not other
        failed |= not ok
        print("%-4s %-10s %5d runs: %5d written, %5d refused%s, %d "
              "replacements" % ("ok" if ok else "FAIL", name, runs, written,
                                refused,
                                "".join(", %d with status %d" % (n, s)
                                        for s, n in sorted(other.items())),
                                replacements))
        for reason, count in sorted(said.items(), key=lambda i: -i[1]):
            print("     %5d times: %s" % (count, reason))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
