"""The real program on a private X server, for the Python tests (the figure's
caption against the console, the Windows build under Wine): the server from
scripts/lib.sh's xvfb_session, the program with its answers on standard
input and its console and errors read from pipes as they come, and waits
that end at a deadline with a message saying what did not come."""
import os
import select
import subprocess
import threading
import time

LIB_SH = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                      "scripts", "lib.sh")
# start_xvfb gives up after its own 20 s; this only guards against a shell
# that hangs.
XVFB_SECONDS = 30
# For a server, or a program's console, to close once it is asked to end.
STOP_SECONDS = 30
POLL_SECONDS = 0.02    # how often wait_for asks
SHOWN_CHARACTERS = 2000  # of a console, in a message


class Late(Exception):
    """A wait ran past its deadline; the text says what did not come."""


def wait_for(seconds, test, what, step=POLL_SECONDS):
    """Calls test until it gives something true, and returns that; raises
    Late saying that `what` did not come once the time is up."""
    end = time.monotonic() + seconds
    while True:
        result = test()
        if result:
            return result
        if time.monotonic() > end:
            raise Late("%s did not come within %g s" % (what, seconds))
        time.sleep(step)


def read_line(fd, seconds):
    """One line from a pipe, without its end; None if no whole line came
    within the time (or the pipe closed first)."""
    end = time.monotonic() + seconds
    data = b""
    while not data.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return None
        chunk = os.read(fd, 64)
        if not chunk:
            return None
        data += chunk
    return data.decode().strip()


class Xvfb:
    """A private X server for the time of a with block; display is its name
    (":N"). The shell keeps it until this side closes the shell's standard
    input, so it goes with this process however that ends."""

    def __init__(self, screen="640x640x24"):
        self.screen = screen

    def __enter__(self):
        self._shell = subprocess.Popen(
            ["bash", "-c", '. "$0" && xvfb_session "$1"', LIB_SH,
             self.screen],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE)
        line = read_line(self._shell.stdout.fileno(), XVFB_SECONDS)
        if not line or not line.startswith(":"):
            self._shell.kill()
            said = self._shell.communicate()[1].decode(errors="replace")
            raise Late("no private X server from xvfb_session in %s: %s"
                       % (LIB_SH, said.strip() or "no display within %d s"
                          % XVFB_SECONDS))
        self.display = line
        return self

    def __exit__(self, *_):
        self._shell.stdin.close()
        try:
            self._shell.wait(STOP_SECONDS)
        except subprocess.TimeoutExpired:
            self._shell.kill()
            self._shell.wait()
        self._shell.stdout.close()
        self._shell.stderr.close()


class Program:
    """A program started with its answers on standard input (then closed)
    and DISPLAY set to the given display, its console and errors read from
    pipes by threads of their own, so that it never waits on a full pipe."""

    def __init__(self, argv, answers, display=None, env=None, cwd=None):
        env = dict(os.environ if env is None else env)
        if display is not None:
            env["DISPLAY"] = display
        self.name = os.path.basename(argv[0])
        self._changed = threading.Condition()
        self._read = {"console": bytearray(), "errors": bytearray()}
        self._open = set(self._read)
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, env=env, cwd=cwd)
        self._readers = [
            threading.Thread(target=self._collect, args=(which, pipe),
                             daemon=True)
            for which, pipe in (("console", self.process.stdout),
                                ("errors", self.process.stderr))]
        for reader in self._readers:
            reader.start()
        try:
            self.process.stdin.write(answers.encode())
            self.process.stdin.close()
        except BrokenPipeError:  # it ended before reading them
            pass

    def _collect(self, which, pipe):
        fd = pipe.fileno()
        while True:
            chunk = os.read(fd, 65536)
            with self._changed:
                if chunk:
                    self._read[which] += chunk
                else:
                    self._open.discard(which)
                self._changed.notify_all()
            if not chunk:
                return

    def console(self):
        """Its standard output so far."""
        with self._changed:
            return self._read["console"].decode(errors="replace")

    def errors(self):
        """Its standard error so far."""
        with self._changed:
            return self._read["errors"].decode(errors="replace")

    def _shown(self):
        text = self.console()
        if len(text) > SHOWN_CHARACTERS:
            text = "..." + text[-SHOWN_CHARACTERS:]
        said = self.errors()
        return "it wrote %r%s" % (text, ", said %r" % said if said else "")

    def wait_console(self, what, test, seconds):
        """Waits until test(the console so far) holds and returns that
        console; raises Late naming `what` when the time runs out or the
        console closes first."""
        end = time.monotonic() + seconds
        with self._changed:
            while True:
                text = self.console()
                if test(text):
                    return text
                if "console" not in self._open:
                    raise Late("%s closed its console before %s (%s); %s"
                               % (self.name, what, self._status(),
                                  self._shown()))
                left = end - time.monotonic()
                if left <= 0:
                    raise Late("%s did not write %s within %g s; %s"
                               % (self.name, what, seconds, self._shown()))
                self._changed.wait(left)

    def _status(self):
        status = self.process.poll()
        return "still running" if status is None else "status %d" % status

    def wait_exit(self, seconds):
        """Its exit status once it ends; raises Late if it runs on past the
        time."""
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Late("%s did not end within %g s" % (self.name, seconds))

    def finish(self, seconds=STOP_SECONDS):
        """Kills it if it still runs, and waits until its console and errors
        are closed (by it and by anything it started), so that console()
        and errors() are whole; raises Late if they stay open."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        end = time.monotonic() + seconds
        for reader in self._readers:
            reader.join(max(0, end - time.monotonic()))
        if any(reader.is_alive() for reader in self._readers):
            raise Late("%s's console stayed open %g s after it ended"
                       % (self.name, seconds))
        self.process.stdout.close()
        self.process.stderr.close()
