#!/usr/bin/env python3
"""What conics-figure does to the target of -o, and to the terminal.

  figure_target_test.py targets FIGURE   a table of targets for -o: each
                                         case's status, what the target
                                         holds after, what stays untouched
  figure_target_test.py signals FIGURE [NAMED [RUNS]]
                                         every signal whose default ends the
                                         program, SIGKILL too, during a
                                         write (held back in fsync by
                                         strace), RUNS times (1): the
                                         program ends by that signal, no
                                         temporary file is left, the old
                                         file is whole; the same for NAMED,
                                         the build that names its temporary
                                         file (where SIGKILL alone may leave
                                         it); ulimit -f below the figure's
                                         size: a message and status 1
  figure_target_test.py terminal FIGURE CONICS
                                         --help and --version that cannot be
                                         written, in both programs; control
                                         characters of an argument escaped
                                         in the message

Every case prints one line, "ok" or "FAIL", with what the program did, so
the table can be read against any build of the program.
"""
import errno
import os
import selectors
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time

ARGS = ["elipsa", "10", "6", "30"]
SECONDS = 30
OLD = b"the teacher's old figure\n"

results = []


def report(name, ok, what):
    results.append(ok)
    print("%-4s %-34s %s" % ("ok" if ok else "FAIL", name, what))


def finish():
    failed = results.count(False)
    print("%d cases, %d failed" % (len(results), failed))
    sys.exit(1 if failed else 0)


def run(argv, **kw):
    return subprocess.run(argv, capture_output=True, timeout=SECONDS, **kw)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data, mode=0o644):
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def listing(folder):
    """Every name under the folder, links shown with their targets."""
    names = []
    for base, dirs, files in os.walk(folder):
        for name in sorted(dirs + files):
            path = os.path.join(base, name)
            shown = os.path.relpath(path, folder)
            if os.path.islink(path):
                shown += " -> " + os.readlink(path)
            names.append(shown)
    return sorted(names)


def said(r):
    return r.stderr.decode(errors="replace").strip()


def kind(path):
    mode = os.lstat(path).st_mode
    for test, name in ((stat.S_ISLNK, "link"), (stat.S_ISREG, "file"),
                       (stat.S_ISDIR, "folder"), (stat.S_ISFIFO, "fifo"),
                       (stat.S_ISCHR, "device"), (stat.S_ISSOCK, "socket")):
        if test(mode):
            return name
    return "other"


class Reader(threading.Thread):
    """Reads what arrives through a FIFO or a socket."""

    def __init__(self, opener):
        super().__init__(daemon=True)
        self.opener, self.data = opener, b""
        self.start()

    def run(self):
        try:
            stream = self.opener()
        except OSError:
            return  # the FIFO or socket was replaced by a file
        with stream:
            while True:
                chunk = stream.read(65536) if hasattr(stream, "read") \
                    else stream.recv(65536)
                if not chunk:
                    return
                self.data += chunk


def as_nobody():
    """The argv prefix that runs a command as an unprivileged user, or None
    (not root, or no setpriv)."""
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        return None
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


# --- the table of targets ---------------------------------------------------
#
# Each case gets a fresh private folder `d` and returns (argv prefix, target,
# a check that returns (ok, what happened) from the result and the figure).

def case_new_file(d):
    def check(r, svg):
        mask = os.umask(0)
        os.umask(mask)
        got = read(f"{d}/new.svg")
        mode = stat.S_IMODE(os.stat(f"{d}/new.svg").st_mode)
        return (r.returncode == 0 and got == svg and mode == 0o666 & ~mask
                and listing(d) == ["new.svg"],
                f"status {r.returncode}, {len(got)} bytes, mode {mode:o}")
    return [], f"{d}/new.svg", check


def case_existing_file(d):
    write(f"{d}/old.svg", OLD, 0o640)

    def check(r, svg):
        mode = stat.S_IMODE(os.stat(f"{d}/old.svg").st_mode)
        return (r.returncode == 0 and read(f"{d}/old.svg") == svg and
                mode == 0o640 and listing(d) == ["old.svg"],
                f"status {r.returncode}, replaced, mode {mode:o}, "
                f"folder {listing(d)}")
    return [], f"{d}/old.svg", check


def case_symlink(d):
    os.mkdir(f"{d}/shared")
    write(f"{d}/shared/real.svg", OLD, 0o664)
    os.symlink("shared/real.svg", f"{d}/link.svg")

    def check(r, svg):
        mode = stat.S_IMODE(os.stat(f"{d}/shared/real.svg").st_mode)
        ok = (r.returncode == 0 and kind(f"{d}/link.svg") == "link" and
              read(f"{d}/shared/real.svg") == svg and mode == 0o664 and
              listing(d) == ["link.svg -> shared/real.svg", "shared",
                             "shared/real.svg"])
        return ok, (f"status {r.returncode}, link.svg is a {kind(d + '/link.svg')}"
                    f", real.svg {'replaced' if read(d + '/shared/real.svg') == svg else 'untouched'}"
                    f", mode {mode:o}")
    return [], f"{d}/link.svg", check


def case_dangling_symlink(d):
    os.mkdir(f"{d}/shared")
    os.symlink("shared/later.svg", f"{d}/link.svg")

    def check(r, svg):
        made = os.path.exists(f"{d}/shared/later.svg")
        ok = (r.returncode == 0 and kind(f"{d}/link.svg") == "link" and
              made and read(f"{d}/shared/later.svg") == svg and
              listing(d) == ["link.svg -> shared/later.svg", "shared",
                             "shared/later.svg"])
        return ok, (f"status {r.returncode}, link.svg is a "
                    f"{kind(d + '/link.svg')}, later.svg "
                    f"{'made' if made else 'not made'}")
    return [], f"{d}/link.svg", check


def case_fifo(d):
    os.mkfifo(f"{d}/pipe")
    reader = Reader(lambda: open(f"{d}/pipe", "rb"))

    def check(r, svg):
        if kind(f"{d}/pipe") == "fifo":
            # A reader still waiting for a writer: the program never came.
            try:
                os.close(os.open(f"{d}/pipe", os.O_WRONLY | os.O_NONBLOCK))
            except OSError:
                pass
        reader.join(SECONDS)
        return (r.returncode == 0 and reader.data == svg and
                kind(f"{d}/pipe") == "fifo" and listing(d) == ["pipe"],
                f"status {r.returncode}, the reader got {len(reader.data)} "
                f"bytes, pipe is a {kind(d + '/pipe')}")
    return [], f"{d}/pipe", check


def case_socket(d):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(f"{d}/sock")
    server.listen(1)

    def accepted():
        connection = server.accept()[0]
        server.close()
        return connection
    reader = Reader(accepted)

    def check(r, svg):
        reader.join(SECONDS)
        return (r.returncode == 0 and reader.data == svg and
                kind(f"{d}/sock") == "socket",
                f"status {r.returncode}, the listener got {len(reader.data)} "
                f"bytes, sock is a {kind(d + '/sock')}")
    return [], f"{d}/sock", check


def case_device_node(d):
    """A copy of /dev/null, made in the private folder (root only)."""
    if os.geteuid() != 0:
        return None
    null = os.stat("/dev/null").st_rdev
    os.mknod(f"{d}/null", 0o666 | stat.S_IFCHR, null)

    def check(r, svg):
        node = os.lstat(f"{d}/null")
        return (r.returncode == 0 and stat.S_ISCHR(node.st_mode) and
                node.st_rdev == null and listing(d) == ["null"],
                f"status {r.returncode}, null is a {kind(d + '/null')}")
    return [], f"{d}/null", check


def case_standard_output(d):
    """What /dev/stdout is, made in the private folder: a link to the
    program's own descriptor 1 (a pipe here). The system's /dev/stdout is
    not used, so that a build that replaces its target harms nothing."""
    os.symlink("/proc/self/fd/1", f"{d}/stdout")

    def check(r, svg):
        return (r.returncode == 0 and r.stdout == svg and
                os.readlink(f"{d}/stdout") == "/proc/self/fd/1",
                f"status {r.returncode}, {len(r.stdout)} bytes on stdout, "
                f"stdout is a {kind(d + '/stdout')}")
    return [], f"{d}/stdout", check


def refused_untouched(r, d, name, want_message):
    st = os.stat(f"{d}/{name}")
    ok = (r.returncode == 1 and read(f"{d}/{name}") == OLD and
          want_message in said(r) and listing(d) == [name])
    return ok, (f"status {r.returncode}, "
                f"{'untouched' if read(d + '/' + name) == OLD else 'replaced'}"
                f", owner {st.st_uid}, mode {stat.S_IMODE(st.st_mode):o}, "
                f"said {said(r)!r}")


def case_read_only_file(d):
    """A mode-444 file, as cp refuses it: by a user who may not write it (as
    root, the file is root's and the user is nobody, in a folder anyone may
    write, so that a rename could replace it)."""
    prefix = as_nobody()
    if os.geteuid() == 0 and prefix is None:
        return None
    os.chmod(d, 0o777)
    write(f"{d}/ro.svg", OLD, 0o444)
    return (prefix or [], f"{d}/ro.svg",
            lambda r, svg: refused_untouched(r, d, "ro.svg", "samo za citanje"))


def case_owner_kept(d):
    """Root replacing a file of nobody's keeps it nobody's."""
    if os.geteuid() != 0:
        return None
    write(f"{d}/theirs.svg", OLD, 0o640)
    nobody = int(run(["id", "-u", "nobody"]).stdout)
    nogroup = int(run(["id", "-g", "nobody"]).stdout)
    os.chown(f"{d}/theirs.svg", nobody, nogroup)

    def check(r, svg):
        st = os.stat(f"{d}/theirs.svg")
        return (r.returncode == 0 and read(f"{d}/theirs.svg") == svg and
                (st.st_uid, st.st_gid) == (nobody, nogroup) and
                stat.S_IMODE(st.st_mode) == 0o640,
                f"status {r.returncode}, owner {st.st_uid}:{st.st_gid}, mode "
                f"{stat.S_IMODE(st.st_mode):o}")
    return [], f"{d}/theirs.svg", check


def case_hard_link(d):
    """Not followed, as the manual page says: the name given is replaced,
    the other name keeps the old figure."""
    write(f"{d}/a.svg", OLD)
    os.link(f"{d}/a.svg", f"{d}/b.svg")

    def check(r, svg):
        return (r.returncode == 0 and read(f"{d}/a.svg") == svg and
                read(f"{d}/b.svg") == OLD,
                f"status {r.returncode}, a.svg "
                f"{'replaced' if read(d + '/a.svg') == svg else 'old'}, b.svg "
                f"{'old' if read(d + '/b.svg') == OLD else 'replaced'}")
    return [], f"{d}/a.svg", check


def case_folder(d):
    os.mkdir(f"{d}/slike")
    write(f"{d}/slike/x.svg", OLD)

    def check(r, svg):
        return (r.returncode == 1 and "to je folder" in said(r) and
                listing(d) == ["slike", "slike/x.svg"] and
                read(f"{d}/slike/x.svg") == OLD,
                f"status {r.returncode}, folder {listing(d)}, said {said(r)!r}")
    return [], f"{d}/slike", check


def case_missing_folder(d):
    def check(r, svg):
        return (r.returncode == 1 and "nema foldera" in said(r) and
                listing(d) == [],
                f"status {r.returncode}, folder {listing(d)}, said {said(r)!r}")
    return [], f"{d}/nema/x.svg", check


DEEP_NAME = "f" * 250   # one folder's name: the longest most systems allow
DEEP_LEVELS = 20        # so the folder's absolute path passes 4096


def deep_folder(d):
    """A folder under d whose absolute path is longer than any path the
    system takes whole; a descriptor of it (a path that long cannot be
    given to chdir)."""
    fd = os.open(d, os.O_RDONLY | os.O_DIRECTORY)
    for _ in range(DEEP_LEVELS):
        os.mkdir(DEEP_NAME, dir_fd=fd)
        inner = os.open(DEEP_NAME, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
        os.close(fd)
        fd = inner
    return fd


def in_deep_folder(fd, name):
    path = f"/proc/self/fd/{fd}/{name}"
    return os.path.exists(path), (read(path) if os.path.exists(path)
                                  else None), path


def case_deep_existing(d):
    """An existing file in a folder whose absolute path passes 4096
    characters, named from that folder (the kernel takes it so)."""
    fd = deep_folder(d)
    with open(os.open("x.svg", os.O_WRONLY | os.O_CREAT, 0o640, dir_fd=fd),
              "wb") as f:
        f.write(OLD)
    os.chmod(f"/proc/self/fd/{fd}/x.svg", 0o640)

    def check(r, svg):
        exists, data, path = in_deep_folder(fd, "x.svg")
        mode = stat.S_IMODE(os.stat(path).st_mode) if exists else 0
        names = os.listdir(f"/proc/self/fd/{fd}")
        os.close(fd)
        return (r.returncode == 0 and data == svg and mode == 0o640 and
                names == ["x.svg"],
                f"status {r.returncode}, {'replaced' if data == svg else 'not replaced'}"
                f", mode {mode:o}, folder {names}, said {said(r)!r}")
    return [], "x.svg", check, fd


def case_deep_new(d):
    fd = deep_folder(d)

    def check(r, svg):
        exists, data, _ = in_deep_folder(fd, "new.svg")
        names = os.listdir(f"/proc/self/fd/{fd}")
        os.close(fd)
        return (r.returncode == 0 and data == svg and names == ["new.svg"],
                f"status {r.returncode}, folder {names}, said {said(r)!r}")
    return [], "new.svg", check, fd


def link_chain(d, count):
    """l1 -> l2 -> ... -> l<count> -> end.svg, which does not exist."""
    for i in range(1, count):
        os.symlink(f"l{i + 1}", f"{d}/l{i}")
    os.symlink("end.svg", f"{d}/l{count}")


def case_chain_of_40(d):
    """As many links in a row as the kernel follows: the file they end in
    is made."""
    link_chain(d, 40)

    def check(r, svg):
        made = os.path.exists(f"{d}/end.svg")
        return (r.returncode == 0 and made and read(f"{d}/end.svg") == svg
                and len(listing(d)) == 41,
                f"status {r.returncode}, end.svg "
                f"{'made' if made else 'not made'}, said {said(r)!r}")
    return [], f"{d}/l1", check


def case_chain_of_41(d):
    """One link more than the kernel follows: refused as the kernel refuses
    it, and nothing made."""
    link_chain(d, 41)

    def check(r, svg):
        try:
            os.close(os.open(f"{d}/l1", os.O_WRONLY | os.O_CREAT, 0o644))
            kernel = "opens it"
        except OSError as e:
            kernel = os.strerror(e.errno)
        return (r.returncode == 1 and "previse simbolickih linkova" in
                said(r) and not os.path.lexists(f"{d}/end.svg") and
                kernel == os.strerror(errno.ELOOP),
                f"status {r.returncode}, the kernel: {kernel}, "
                f"said {said(r)!r}")
    return [], f"{d}/l1", check


def case_read_only_folder(d):
    """A file the user may write, in a folder they may not: refused, and
    the message names the folder as the cause (the shell's > would write
    into the file)."""
    prefix = as_nobody()
    if os.geteuid() == 0 and prefix is None:
        return None
    os.mkdir(f"{d}/closed")
    write(f"{d}/closed/x.svg", OLD, 0o666)
    os.chmod(f"{d}/closed", 0o555)

    def check(r, svg):
        ok = (r.returncode == 1 and read(f"{d}/closed/x.svg") == OLD and
              "u folderu '" + d + "/closed'" in said(r) and
              listing(d) == ["closed", "closed/x.svg"])
        os.chmod(f"{d}/closed", 0o755)
        return ok, f"status {r.returncode}, said {said(r)!r}"
    return prefix or [], f"{d}/closed/x.svg", check


def case_sticky_others(d):
    """Another user's file, writable by all, in a sticky folder anyone may
    write (as /tmp): only its owner may replace it, so it is refused, and
    the message says why."""
    prefix = as_nobody()
    if prefix is None:
        return None
    os.mkdir(f"{d}/shared")
    os.chmod(f"{d}/shared", 0o1777)
    write(f"{d}/shared/x.svg", OLD, 0o666)

    def check(r, svg):
        return (r.returncode == 1 and read(f"{d}/shared/x.svg") == OLD and
                "drugog korisnika u zajednickom folderu" in said(r) and
                listing(d) == ["shared", "shared/x.svg"],
                f"status {r.returncode}, said {said(r)!r}")
    return prefix, f"{d}/shared/x.svg", check


def case_file_as_folder(d):
    write(f"{d}/x.svg", OLD)

    def check(r, svg):
        return (r.returncode == 1 and read(f"{d}/x.svg") == OLD and
                f"'{d}/x.svg' nije folder" in said(r) and
                listing(d) == ["x.svg"],
                f"status {r.returncode}, said {said(r)!r}")
    return [], f"{d}/x.svg/y.svg", check


TARGETS = [
    ("a new file", case_new_file),
    ("an existing file (mode 640)", case_existing_file),
    ("a symlink to another folder", case_symlink),
    ("a dangling symlink", case_dangling_symlink),
    ("a FIFO", case_fifo),
    ("a socket", case_socket),
    ("a copy of the null device", case_device_node),
    ("a link to /proc/self/fd/1 (a pipe)", case_standard_output),
    ("a read-only file", case_read_only_file),
    ("another user's file (root)", case_owner_kept),
    ("a hard link", case_hard_link),
    ("a folder", case_folder),
    ("a missing folder", case_missing_folder),
    ("a file named as a folder", case_file_as_folder),
    ("another's file in a sticky folder", case_sticky_others),
    ("a writable file, read-only folder", case_read_only_folder),
    ("a file, folder path over 4096", case_deep_existing),
    ("a new file, folder path over 4096", case_deep_new),
    ("a dangling chain of 40 links", case_chain_of_40),
    ("a chain of 41 links", case_chain_of_41),
]


def targets(figure):
    figure = os.path.abspath(figure)
    svg = run([figure] + ARGS).stdout
    for name, make in TARGETS:
        d = tempfile.mkdtemp(prefix="conics-target-")
        try:
            os.chmod(d, 0o755)
            made = make(d)
            if made is None:
                print("skip %-34s needs root (and setpriv)" % name)
                continue
            prefix, target, check = made[:3]
            folder = made[3] if len(made) > 3 else None
            r = run(prefix + [figure, "-o", target] + ARGS,
                    preexec_fn=(lambda: os.fchdir(folder)) if folder
                    else None)
            report(name, *check(r, svg))
        finally:
            shutil.rmtree(d, ignore_errors=True)
    finish()


# --- signals during a write -----------------------------------------------

DELAY_MICROSECONDS = 1000000  # the fsync held back, long enough to signal
WORKERS = 8                  # runs side by side


def tracee(strace_pid, program):
    """The program strace started, once it runs: the child running that
    program (strace starts short-lived children of its own first)."""
    try:
        with open(f"/proc/{strace_pid}/task/{strace_pid}/children") as f:
            children = f.read().split()
    except OSError:
        return None
    for child in children:
        try:
            if os.readlink(f"/proc/{child}/exe") == program:
                return int(child)
        except OSError:
            pass
    return None


def wait_for(seconds, test):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = test()
        if result:
            return result
        time.sleep(0.005)
    return None


def ending_signals():
    """Every signal whose default action ends the program, with its name."""
    names = ["SIGHUP", "SIGINT", "SIGQUIT", "SIGILL", "SIGTRAP", "SIGABRT",
             "SIGBUS", "SIGFPE", "SIGKILL", "SIGUSR1", "SIGSEGV", "SIGUSR2",
             "SIGPIPE", "SIGALRM", "SIGTERM", "SIGSTKFLT", "SIGXCPU",
             "SIGXFSZ", "SIGVTALRM", "SIGPROF", "SIGIO", "SIGPWR", "SIGSYS"]
    found = [(n, int(getattr(signal, n))) for n in names if hasattr(signal, n)]
    low, high = int(signal.SIGRTMIN), int(signal.SIGRTMAX)
    found += [("SIGRTMIN+%d" % (n - low), n) for n in range(low, high + 1)]
    return found


def writing_temporary(pid, d):
    """True once the program holds a file of the folder other than the old
    one open: its temporary file, named or not."""
    try:
        held = [os.readlink(f"/proc/{pid}/fd/{fd}")
                for fd in os.listdir(f"/proc/{pid}/fd")]
    except OSError:
        return False
    return any(t.startswith(d + "/") and t != d + "/old.svg" for t in held)


# A sanitizer build catches these itself to report them; the table is
# about the program's own handling.
SANITIZER_SIGNALS = "handle_segv=0:handle_sigbus=0:handle_sigfpe=0"


def own_signals():
    env = dict(os.environ)
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
        env[name] = ":".join(filter(None, [env.get(name),
                                           SANITIZER_SIGNALS]))
    return env


def signal_run(figure, number):
    """One run of the program killed by the signal while it writes (held
    back in fsync by strace): (killed by it, names left, old file whole),
    or None when the write never began."""
    d = tempfile.mkdtemp(prefix="conics-signal-")
    try:
        write(f"{d}/old.svg", OLD)
        log = f"{d}/../{os.path.basename(d)}.strace"
        # Every signal at its default, however this test was started (a
        # shell starts a job in the background with SIGINT ignored).
        process = subprocess.Popen(
            ["env", "--default-signal", "strace", "-o", log, "-e",
             "trace=fsync", "-e",
             f"inject=fsync:delay_enter={DELAY_MICROSECONDS}",
             figure, "-o", f"{d}/old.svg"] + ARGS,
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            env=own_signals())
        program = os.path.realpath(figure)
        pid = wait_for(SECONDS, lambda: tracee(process.pid, program))
        began = pid and wait_for(SECONDS, lambda: writing_temporary(pid, d))
        if not began:
            process.kill()
            process.wait()
            return None
        os.kill(pid, number)
        process.communicate(timeout=SECONDS)
        left = sorted(os.listdir(d))
        whole = read(f"{d}/old.svg") == OLD if "old.svg" in left else False
        return process.returncode == -number, left, whole
    finally:
        shutil.rmtree(d, ignore_errors=True)
        if os.path.exists(f"{d}.strace"):
            os.remove(f"{d}.strace")


def signal_table(figure, runs, may_leave=()):
    """Each ending signal RUNS times: one line each with the runs, those
    that ended by the signal, and the runs that left a name beside the old
    file. A signal in may_leave may leave one (it cannot be caught)."""
    import concurrent.futures
    import resource
    # No core files from the signals that dump one; the programs inherit
    # this (the runs start from threads, where no preexec_fn is safe).
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    table = ending_signals()
    jobs = [(name, number) for name, number in table for _ in range(runs)]
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        outcomes = list(pool.map(lambda job: signal_run(figure, job[1]),
                                 jobs))
    for name, number in table:
        mine = [o for (n, _), o in zip(jobs, outcomes) if n == name]
        began = [o for o in mine if o is not None]
        ended = sum(1 for killed, _, _ in began if killed)
        left = sum(1 for _, names, _ in began if names != ["old.svg"])
        broken = sum(1 for _, _, whole in began if not whole)
        ok = (len(began) == runs and ended == runs and broken == 0 and
              (left == 0 or name in may_leave))
        report(name, ok, f"{runs} runs, {ended} ended by it, {left} left a "
               f"temporary file, old file {'whole' if not broken else 'changed %d times' % broken}"
               + ("" if len(began) == runs else
                  f", {runs - len(began)} never began to write"))


def size_limit(figure):
    """ulimit -f below the figure's size: a message and status 1, for -o
    and for standard output, and the old file whole."""
    import resource

    def limited():
        resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
    d = tempfile.mkdtemp(prefix="conics-limit-")
    try:
        write(f"{d}/old.svg", OLD)
        r = subprocess.run([figure, "-o", f"{d}/old.svg"] + ARGS,
                           capture_output=True, timeout=SECONDS,
                           preexec_fn=limited)
        report("-o past ulimit -f", r.returncode == 1 and
               "ulimit -f" in said(r) and listing(d) == ["old.svg"] and
               read(f"{d}/old.svg") == OLD,
               f"status {r.returncode}, folder {listing(d)}, said {said(r)!r}")
        with open(f"{d}/out.svg", "wb") as out:
            r = subprocess.run([figure] + ARGS, stdout=out,
                               stderr=subprocess.PIPE, timeout=SECONDS,
                               preexec_fn=limited)
        report("standard output past ulimit -f", r.returncode == 1 and
               "standardni izlaz" in said(r) and "ulimit -f" in said(r),
               f"status {r.returncode}, said {said(r)!r}")
    finally:
        shutil.rmtree(d, ignore_errors=True)


def signals(figure, named=None, runs=1):
    """The signal table for the program, and for its build that names its
    temporary file as where the system has no unnamed files; then the file
    size limit."""
    if not shutil.which("strace"):
        print("skip signals: no strace")
        return finish()
    print(f"{figure}:")
    signal_table(figure, runs)
    if named:
        print(f"{named} (a named temporary file):")
        signal_table(named, runs, may_leave=("SIGKILL",))
    size_limit(figure)
    finish()


# --- what reaches the terminal ----------------------------------------------

ESCAPES = [
    # arguments, what the message must quote, bytes it must not contain
    (["elipsa", "\x1b]0;PWNED\x07", "6", "30"], "'\\e]0;PWNED\\x07'",
     [b"\x1b", b"\x07"]),
    (["krug\r\n\t"], "'krug\\x0d\\x0a\\x09'", [b"\r", b"\n\t"]),
    (["\u009b31mkrug"], "'\\u009b31mkrug'", ["\u009b".encode()]),
    (["круг"], "nepoznata kriva 'круг'", []),
    (["--boja\x7f"], "'--boja\\x7f'", [b"\x7f"]),
]


def terminal(figure, conics):
    with open("/dev/full", "wb") as full:
        for program in (figure, conics):
            for option in ("--help", "--version"):
                r = subprocess.run([program, option], stdout=full,
                                   stderr=subprocess.PIPE, timeout=SECONDS)
                lines = r.stderr.decode().splitlines()
                name = os.path.basename(program)
                report(f"{name} {option} >/dev/full",
                       r.returncode == 1 and len(lines) == 1 and
                       lines[0].startswith(name + ": ") and
                       "disk je pun" in lines[0],
                       f"status {r.returncode}, said {lines}")
    for args, shown, hidden in ESCAPES:
        r = subprocess.run([figure.encode()] +
                           [a.encode("utf-8", "surrogateescape") for a in args],
                           capture_output=True, timeout=SECONDS)
        text = r.stderr.decode(errors="replace")
        ok = (r.returncode == 2 and shown in text and
              not [h for h in hidden if h in r.stderr.rstrip(b"\n")])
        report("message for %r" % " ".join(args), ok,
               f"status {r.returncode}, said {r.stderr!r}")
    # Lone bytes that are not UTF-8 are shown as their values.
    r = subprocess.run([figure.encode(), b"\x9b\xffkrug"], capture_output=True,
                       timeout=SECONDS)
    report("message for bytes 9b ff", r.returncode == 2 and
           b"'\\x9b\\xffkrug'" in r.stderr and b"\x9b" not in r.stderr,
           f"status {r.returncode}, said {r.stderr!r}")
    finish()


def main():
    command = sys.argv[1]
    if command == "targets":
        targets(sys.argv[2])
    elif command == "signals":
        rest = sys.argv[3:]
        runs = int(rest.pop()) if rest and rest[-1].isdigit() else 1
        signals(sys.argv[2], rest[0] if rest else None, runs)
    elif command == "terminal":
        terminal(sys.argv[2], sys.argv[3])
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
