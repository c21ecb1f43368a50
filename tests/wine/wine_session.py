"""Running conics.exe under Wine, and the Linux build beside it, on a private
Xvfb: the server and the programs come from tests/x_session.py (their
console and errors on pipes, waits that fail with a message); on top of it
a minimal Xlib through ctypes (find a window by its title, where its client
area lies on the screen, its pixels, the close request a window manager
sends) and a Wine prefix of their own."""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                os.pardir))
import x_session  # noqa: E402
from x_session import Late, wait_for  # noqa: E402,F401 (for the tests)

WINDOW_SIZE = 500                      # pixels, both ways
CENTRE = 250                           # window pixel of the model origin
PIXELS_PER_UNIT = 8.660254037844386    # 250 / (50 tan 30 degrees)
WINE_ENV = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}
WINDOWS_TITLE = "conics.exe"           # started as "conics.exe" in its folder
# How long a step may take before it counts as failed: far beyond what it
# needs even with every core of the machine busy.
PREFIX_SECONDS = 100                   # wineboot to set up a fresh prefix
WINESERVER_SECONDS = 60                # the Wine server to end
KEY_SECONDS = 20                       # xdotool to focus and type


def run(argv, seconds, what, **options):
    """subprocess.run with a deadline; past it the command is killed and
    RuntimeError names what did not finish."""
    try:
        return subprocess.run(argv, timeout=seconds, **options)
    except subprocess.TimeoutExpired:
        raise RuntimeError("%s did not finish within %d s" % (what, seconds))


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("rest", ctypes.c_char * 256)]


_CLIENT_MESSAGE = 33
_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class Image:
    """Pixels of a screen rectangle, rows from the top, as (r, g, b)."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def at(self, x, y):
        return self.rows[y][x]

    def save_ppm(self, path):
        with open(path, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            for row in self.rows:
                out.write(bytes(channel for pixel in row for channel in pixel))


class X11:
    """The few Xlib calls the tests need, through ctypes."""

    def __init__(self, display_name):
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XQueryTree.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
            ctypes.POINTER(ctypes.c_uint)]
        lib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                   ctypes.POINTER(ctypes.c_char_p)]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XGetWindowAttributes.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong,
            ctypes.POINTER(_XWindowAttributes)]
        lib.XTranslateCoordinates.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
            ctypes.c_int, ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
        lib.XGetImage.restype = ctypes.POINTER(_XImage)
        lib.XGetImage.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p,
                                    ctypes.c_int]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                   ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_XEvent)]
        lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
            ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.lib = lib
        self.display = lib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + display_name)
        self.root = lib.XDefaultRootWindow(self.display)

    def close(self):
        self.lib.XCloseDisplay(self.display)

    def _children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self.lib.XQueryTree(self.display, window, ctypes.byref(root),
                                   ctypes.byref(parent),
                                   ctypes.byref(children),
                                   ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.lib.XFree(children)
        return found

    def title(self, window):
        name = ctypes.c_char_p()
        if not self.lib.XFetchName(self.display, window, ctypes.byref(name)):
            return None
        text = name.value.decode(errors="replace")
        self.lib.XFree(name)
        return text

    def unicode_title(self, window):
        """The title as the window manager shows it (_NET_WM_NAME, UTF-8),
        or None."""
        atom = self.lib.XInternAtom(self.display, b"_NET_WM_NAME", False)
        utf8 = self.lib.XInternAtom(self.display, b"UTF8_STRING", False)
        kind, size = ctypes.c_ulong(), ctypes.c_int()
        count, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        if self.lib.XGetWindowProperty(
                self.display, window, atom, 0, 4096, False, utf8,
                ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                ctypes.byref(after), ctypes.byref(data)) != 0 or not data:
            return None
        text = ctypes.string_at(data, count.value).decode(errors="replace")
        self.lib.XFree(data)
        return text

    def find_window(self, title):
        """The top-level window with this exact title, or None."""
        for window in self._children(self.root):
            if self.title(window) == title:
                return window
        return None

    def client_area(self, window):
        """(x, y, width, height) of the window's inside, on the screen."""
        attributes = _XWindowAttributes()
        self.lib.XGetWindowAttributes(self.display, window,
                                      ctypes.byref(attributes))
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.lib.XTranslateCoordinates(self.display, window, self.root, 0, 0,
                                       ctypes.byref(x), ctypes.byref(y),
                                       ctypes.byref(child))
        return x.value, y.value, attributes.width, attributes.height

    def capture(self, x, y, width, height):
        """What the screen shows in that rectangle (24-bit TrueColor)."""
        image = self.lib.XGetImage(self.display, self.root, x, y, width,
                                   height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            info = image.contents
            stride = info.bytes_per_line
            data = ctypes.string_at(info.data, stride * height)
            rows = []
            for row in range(height):
                line = data[row * stride:row * stride + 4 * width]
                rows.append([(line[i + 2], line[i + 1], line[i])
                             for i in range(0, 4 * width, 4)])
        finally:
            self.lib.XDestroyImage(image)
        return Image(width, height, rows)

    def request_close(self, window):
        """WM_DELETE_WINDOW, the message a window manager sends on close."""
        event = _XEvent()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.lib.XInternAtom(
            self.display, b"WM_PROTOCOLS", False)
        event.client.format = 32
        event.client.data[0] = self.lib.XInternAtom(
            self.display, b"WM_DELETE_WINDOW", False)
        self.lib.XSendEvent(self.display, window, False, 0,
                            ctypes.byref(event))
        self.lib.XFlush(self.display)


class Xvfb(x_session.Xvfb):
    """x_session's private X server (640 x 640, 24 bits) with the Xlib
    calls below open on it as x."""

    def __enter__(self):
        super().__enter__()
        try:
            self.x = X11(self.display)
        except Exception:
            super().__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *rest):
        self.x.close()
        super().__exit__(*rest)


def wine_env(prefix, display=None):
    """The environment Wine runs in: the prefix, quiet, no offer to install
    Mono or Gecko, and the given X server or none at all (a prefix is set
    up, and a console program runs, without one)."""
    env = dict(os.environ, WINEPREFIX=prefix, **WINE_ENV)
    if display is None:
        env.pop("DISPLAY", None)
    else:
        env["DISPLAY"] = display
    return env


def windows_command(exe, args=()):
    """conics.exe started from its folder as a Windows user would, through
    cmd so that the Windows environment has no DISPLAY: freeglut reads that
    as a Windows display name, and Wine copies the X server's there."""
    return ["wine", "cmd", "/c", "set DISPLAY=&& " + os.path.basename(exe)] \
        + list(args)


def windows_program(exe, answers, prefix, display, args=()):
    """conics.exe with its answers on a pipe (see windows_command)."""
    return x_session.Program(windows_command(exe, args), answers,
                             env=wine_env(prefix, display),
                             cwd=os.path.dirname(os.path.abspath(exe)))


def linux_program(path, answers, display, args=()):
    return x_session.Program([path] + list(args), answers, display)


def make_prefix():
    """A fresh Wine prefix in a temporary folder (about 700 MB)."""
    prefix = tempfile.mkdtemp(prefix="conics-wine-")
    env = wine_env(prefix)
    run(["wine", "wineboot", "-i"], PREFIX_SECONDS,
        "wineboot -i in a fresh prefix", env=env, check=True,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    run(["wineserver", "-w"], WINESERVER_SECONDS,
        "the Wine server after wineboot", env=env, check=True)
    return prefix


def end_wine(prefix):
    """Ends the prefix's Wine server and whatever still runs in it."""
    env = wine_env(prefix)
    run(["wineserver", "-k"], WINESERVER_SECONDS, "wineserver -k", env=env,
        stderr=subprocess.DEVNULL)
    run(["wineserver", "-w"], WINESERVER_SECONDS,
        "the Wine server's end after wineserver -k", env=env,
        stderr=subprocess.DEVNULL)


def remove_prefix(prefix):
    end_wine(prefix)
    shutil.rmtree(prefix, ignore_errors=True)


def is_white(pixel):
    return all(channel > 230 for channel in pixel)


def first_frame(x11, title, seconds):
    """Waits for the window and its first frame (the white centre of the
    axes); returns the window and its client area, or raises Late."""
    def drawn():
        window = x11.find_window(title)
        if not window:
            return None
        area = x11.client_area(window)
        if area[2:] != (WINDOW_SIZE, WINDOW_SIZE):
            return None
        centre = x11.capture(area[0] + CENTRE, area[1] + CENTRE, 1, 1)
        return (window, area) if is_white(centre.at(0, 0)) else None
    return wait_for(seconds, drawn, "the first frame of a window %r" % title,
                    step=0.01)


def focus_and_key(display, window, key):
    env = dict(os.environ, DISPLAY=display)
    run(["xdotool", "windowfocus", "--sync", str(window)], KEY_SECONDS,
        "xdotool's focus on window %d" % window, env=env, check=True)
    run(["xdotool", "key", key], KEY_SECONDS, "xdotool's key " + key,
        env=env, check=True)
