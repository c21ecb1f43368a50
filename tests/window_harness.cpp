// The private X server and the program under test, seen from outside: a
// console pipe each way, the window found by its title, its pixels read
// with XGetImage, keys and window-manager messages sent with XSendEvent.
#include "window_harness.h"

// Before Xlib, whose macros (None, True, Bool) would clash with it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace window {

namespace {

// Ties one shared Xvfb server to any number of Program objects. The first call of display() starts
// the server, and x() opens a single connection that the window queries and sent events go
// through. A Program forks the binary with its console on two pipes, and waitForWindow must
// succeed before the pixel, key and resize calls have a window to act on. Nothing here is pushed
// to the test: waits poll every POLL_SECONDS until a condition holds or time runs out, and the
// pipe is drained along the way so that the program does not block on a full one.
constexpr double POLL_SECONDS = 0.02;
constexpr double XVFB_START_SECONDS = 30;
constexpr int CHANNEL_NOISE = 24; // below this a channel counts as off
constexpr double WINDOW_CENTRE = 250; // pixel of the model origin

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void pause()
{
    std::this_thread::sleep_for(std::chrono::duration<double>(POLL_SECONDS));
}

// Above 0 only while there is a server child that still has to be killed and reaped.
pid_t xvfbPid = -1;
Display *connection = nullptr;

// Runs at exit. The connection is closed while the server still lives, because Xlib treats a lost
// server as a fatal I/O error.
void stopXvfb()
{
    if (connection)
        XCloseDisplay(connection);
    connection = nullptr;
    if (xvfbPid > 0) {
        kill(xvfbPid, SIGTERM);
        waitpid(xvfbPid, nullptr, 0);
    }
    xvfbPid = -1;
}

int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0; // a window that went away mid-query is not the test's fault
}

// Returns the display name, such as ":99", built from the number that Xvfb writes to a pipe.
// Throws when no number arrives.
std::string startXvfb()
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe for Xvfb failed");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork for Xvfb failed");
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        // With -displayfd the server picks a free display number itself and writes it, ended by a
        // newline, to the inherited descriptor. -noreset keeps it from resetting when its last
        // client leaves, as programs come and go between tests.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset",
               "-nolisten", "tcp", "-screen", "0", "1024x768x24",
               static_cast<char *>(nullptr));
        // Not exit(), which would run the handlers and flush the stdio buffers copied from the
        // test process.
        _exit(127);
    }
    // Without this the parent would hold a write end itself, and read could never report end of
    // file if Xvfb died.
    close(fds[1]);
    xvfbPid = pid;
    std::atexit(stopXvfb);

    std::string number;
    const auto start = Clock::now();
    while (secondsSince(start) < XVFB_START_SECONDS) {
        pollfd p{fds[0], POLLIN, 0};
        // The wait is cut into 100 ms slices so that the loop also gets to check the deadline and
        // whether the child has ended.
        if (poll(&p, 1, 100) > 0) {
            char c;
            const ssize_t n = read(fds[0], &c, 1);
            if (n <= 0)
                break;
            if (c == '\n')
                break;
            number += c;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            xvfbPid = -1;
            close(fds[0]);
            throw std::runtime_error(
                "Xvfb could not be started (is the xvfb package installed? "
                "exit status " +
                std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                ")");
        }
    }
    close(fds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not report a display in time");
    return ":" + number;
}

// Opens the connection on first use and keeps it for all later calls. The error handler replaces
// Xlib's default one, which would end the test process on an error such as a bad window id.
Display *x()
{
    if (!connection) {
        const std::string &name = display();
        connection = XOpenDisplay(name.c_str());
        if (!connection)
            throw std::runtime_error("cannot open X display " + name);
        XSetErrorHandler(ignoreXErrors);
    }
    return connection;
}

std::string windowName(Window w)
{
    char *name = nullptr;
    std::string result;
    if (XFetchName(x(), w, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

// Cuts one colour channel out of a raw pixel and scales it to 0..255, whatever the mask's position
// and width. With mask 0xf800 the mask shifts down to 0x1f, so a channel value of 31 gives 255 and
// 16 gives 16 * 255 / 31 = 131.
int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        pixel >>= 1;
        ++shift;
    }
    const unsigned long value = pixel & mask;
    return static_cast<int>(value * 255 / mask);
}

// Sends one synthetic key event straight to the window, so no input focus is needed. The keysym is
// looked up by name, which works for letters and digits, whose names are the characters
// themselves.
void sendKey(Window w, char c, int type)
{
    Display *d = x();
    const char text[2] = {c, 0};
    const KeySym sym = XStringToKeysym(text);
    XKeyEvent event{};
    event.type = type;
    event.display = d;
    event.window = w;
    event.root = DefaultRootWindow(d);
    event.subwindow = None;
    event.time = CurrentTime;
    event.x = event.y = 10;
    event.x_root = event.y_root = 10;
    event.same_screen = True;
    event.keycode = XKeysymToKeycode(d, sym);
    // 'a' and 'A' share a keycode; only the shift state tells the receiver which one was meant.
    event.state = (c >= 'A' && c <= 'Z') ? ShiftMask : 0;
    XSendEvent(d, w, True,
               type == KeyPress ? KeyPressMask : KeyReleaseMask,
               reinterpret_cast<XEvent *>(&event));
}

// Top-level windows titled `name`.
std::vector<Window> windowsNamed(const std::string &name)
{
    Display *d = x();
    std::vector<Window> found;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    // Looks at direct children of the root only. They come in stacking order, bottom first, so the
    // last match is the topmost window.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            if (windowName(children[i]) == name)
                found.push_back(children[i]);
        if (children)
            XFree(children);
    }
    return found;
}

} // namespace

// The rectangle is clipped to the image, so one that lies partly or wholly outside is allowed and
// the outside part counts nothing.
int Image::count(int x0, int y0, int x1, int y1,
                 const std::function<bool(const Pixel &)> &test) const
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            n += test(at(x, y)) ? 1 : 0;
    return n;
}

// Writes a binary PPM. If the file cannot be opened it returns silently, leaving the test result
// as it was.
void Image::savePpm(const std::string &path) const
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (const Pixel &p : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p.r),
                                      static_cast<unsigned char>(p.g),
                                      static_cast<unsigned char>(p.b)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

bool isBlack(const Pixel &p)
{
    return p.r < CHANNEL_NOISE && p.g < CHANNEL_NOISE && p.b < CHANNEL_NOISE;
}

bool isWhite(const Pixel &p)
{
    return p.r > 230 && p.g > 230 && p.b > 230;
}

namespace {
bool on(int v) { return v >= CHANNEL_NOISE; }
bool off(int v) { return v < CHANNEL_NOISE; }
bool near(int a, int b) { return std::abs(a - b) <= 12; }
} // namespace

// Only the channels' on/off pattern matters, so a red dimmed by smoothing to (40, 0, 0) still
// passes, while (200, 30, 0) fails because 30 is above the noise.
bool looksRed(const Pixel &p) { return on(p.r) && off(p.g) && off(p.b); }
bool looksGreen(const Pixel &p) { return off(p.r) && on(p.g) && off(p.b); }
// Neighbouring channels may differ by up to 12. The limit of 200 keeps white out.
bool looksGrey(const Pixel &p)
{
    return on(p.r) && near(p.r, p.g) && near(p.g, p.b) && p.r < 200;
}
bool looksOlive(const Pixel &p)
{
    return on(p.r) && near(p.r, p.g) && off(p.b) && p.r < 200;
}
// The lower limit of 200 on red and green separates this from looksOlive, which needs red below
// 200; no pixel passes both.
bool looksYellow(const Pixel &p)
{
    return p.r > 200 && p.g > 200 && off(p.b);
}

// The static is initialised by the first call. If startXvfb throws, it stays uninitialised and the
// next call tries again.
const std::string &display()
{
    static const std::string name = startXvfb();
    return name;
}

// The binary's path serves as argv[0] and also as the title by which the window is later found, so
// the two must agree.
Program::Program(const std::string &answers, bool closeInput,
                 const std::vector<std::string> &extraArgs,
                 bool useDisplayOption, int closedStreams)
    : path_(CONICS_BINARY)
{
    // Must come before the fork, so that the server is started by the test process and not by the
    // child.
    const std::string &screen = display();
    // The window of a program that ended just before may linger for a
    // moment, and its id may be handed out again: wait until it is gone.
    const auto start = Clock::now();
    // Gives up after 5 seconds and starts the program anyway.
    while (!windowsNamed(path_).empty() && secondsSince(start) < 5)
        pause();
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        throw std::runtime_error("pipe for the program failed");
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork for the program failed");
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        // If the child kept this write end, its own standard input would never reach end of file.
        close(in[1]);
        close(out[0]);
        close(out[1]);
        // As from a shell: the test itself ignores SIGPIPE, and that
        // would be inherited.
        signal(SIGPIPE, SIG_DFL);
        // Really closes the descriptor, which is not the same as end of file: reads on it fail. It
        // has to follow the dup2 calls, which would open it again.
        if (closedStreams & CLOSED_INPUT)
            close(STDIN_FILENO);
        if (closedStreams & CLOSED_OUTPUT)
            close(STDOUT_FILENO);
        std::vector<std::string> args{path_};
        if (useDisplayOption) {
            // With the variable gone, the command line is the only place that names the server.
            unsetenv("DISPLAY");
            args.push_back("-display");
            args.push_back(screen);
        } else {
            setenv("DISPLAY", screen.c_str(), 1);
        }
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        // argv points into the strings of args, so args must be complete first: adding to it later
        // could move the strings and leave dangling pointers.
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path_.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    inFd_ = in[1];
    outFd_ = out[0];
    // Lets drain read until nothing is left and then return instead of blocking.
    fcntl(outFd_, F_SETFL, fcntl(outFd_, F_GETFL) | O_NONBLOCK);
    // Writing to a program that has already ended then fails with an error instead of killing the
    // test process.
    signal(SIGPIPE, SIG_IGN);
    if (!answers.empty() &&
        write(inFd_, answers.data(), answers.size()) !=
            static_cast<ssize_t>(answers.size()))
        throw std::runtime_error("could not write the answers");
    if (closeInput) {
        close(inFd_);
        inFd_ = -1;
    }
}

Program::~Program()
{
    if (inFd_ >= 0)
        close(inFd_);
    // -2 means waitExit has not reaped the child, so the pid is still its own. After reaping, the
    // system may give the number to another process, which must not be killed.
    if (status_ == -2 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0)
        close(outFd_);
}

bool Program::waitForWindow(double seconds)
{
    Display *d = x();
    const auto start = Clock::now();
    while (secondsSince(start) < seconds) {
        drain(0);
        if (!window_) {
            const std::vector<Window> found = windowsNamed(path_);
            if (!found.empty())
                window_ = found.back();
        }
        if (window_) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, window_, &a) &&
                a.map_state == IsViewable) {
                // A mapped window may not have been drawn yet. The white axes cross at the centre,
                // so a white pixel in the 4 x 4 square there (248 to 251 in a 500-pixel window)
                // shows that a frame has arrived.
                const Image image = capture();
                if (image.width > 0 &&
                    image.count(image.width / 2 - 2, image.height / 2 - 2,
                                image.width / 2 + 2, image.height / 2 + 2,
                                isWhite) > 0)
                    return true;
            }
        }
        pause();
    }
    return false;
}

// Returns an image of width 0 when there is no window yet, it is not viewable or the read fails.
// Callers test the width before using pixels.
Image Program::capture() const
{
    Image image;
    if (!window_)
        return image;
    Display *d = x();
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window_, &a) || a.map_state != IsViewable)
        return image;
    XImage *xi = XGetImage(d, window_, 0, 0, a.width, a.height, AllPlanes,
                           ZPixmap);
    if (!xi)
        return image;
    image.width = a.width;
    image.height = a.height;
    image.pixels.resize(std::size_t(a.width) * a.height);
    for (int yy = 0; yy < a.height; ++yy)
        for (int xx = 0; xx < a.width; ++xx) {
            const unsigned long p = XGetPixel(xi, xx, yy);
            image.pixels[std::size_t(yy) * a.width + xx] = {
                channel(p, xi->red_mask), channel(p, xi->green_mask),
                channel(p, xi->blue_mask)};
        }
    XDestroyImage(xi);
    return image;
}

Image Program::waitForImage(const std::function<bool(const Image &)> &test,
                            double seconds) const
{
    const auto start = Clock::now();
    Image image = capture();
    // The width check comes first, so the test is never called with an empty image.
    while (!(image.width > 0 && test(image)) &&
           secondsSince(start) < seconds) {
        pause();
        image = capture();
    }
    return image;
}

void Program::key(char c) const
{
    sendKey(window_, c, KeyPress);
    sendKey(window_, c, KeyRelease);
    // No reply is awaited, so without the flush the events could stay in Xlib's buffer. The call
    // returns before the program has handled the key; wait for its effect with waitForImage or
    // waitExit.
    XFlush(x());
}

void Program::resize(int width, int height) const
{
    XResizeWindow(x(), window_, width, height);
    XFlush(x());
}

void Program::expose() const
{
    // A width and height of 0 reach to the window's far edges, and True asks the server for Expose
    // events.
    XClearArea(x(), window_, 0, 0, 0, 0, True);
    XFlush(x());
}

void Program::closeWindow() const
{
    Display *d = x();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(
        XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window.
    XSendEvent(d, window_, False, NoEventMask, &event);
    XFlush(d);
}

Program::Geometry Program::geometry() const
{
    Display *d = x();
    XWindowAttributes a{};
    XGetWindowAttributes(d, window_, &a);
    int rx = 0, ry = 0;
    Window child;
    // The x and y attributes are relative to the parent window, so the window's own origin is
    // translated to root coordinates instead.
    XTranslateCoordinates(d, window_, DefaultRootWindow(d), 0, 0, &rx, &ry,
                          &child);
    return {rx, ry, a.width, a.height};
}

std::string Program::title() const
{
    return windowName(window_);
}

void Program::stopReading()
{
    // Takes what has already arrived before the descriptor goes. Later drains see -1 and return at
    // once, so output() and waitExit() still work.
    drain(0);
    close(outFd_);
    outFd_ = -1;
}

// Appends to out_ until read reports end of file or nothing available. With 0 seconds it makes
// exactly one pass.
void Program::drain(double seconds)
{
    if (outFd_ < 0)
        return;
    const auto start = Clock::now();
    do {
        char buffer[4096];
        ssize_t n;
        while ((n = read(outFd_, buffer, sizeof buffer)) > 0)
            out_.append(buffer, std::size_t(n));
        if (seconds > 0)
            pause();
    } while (secondsSince(start) < seconds);
}

// Returns everything gathered since the start, not just what is new.
std::string Program::output(std::size_t wantAtLeast, double seconds)
{
    const auto start = Clock::now();
    drain(0);
    while (out_.size() < wantAtLeast && secondsSince(start) < seconds) {
        pause();
        drain(0);
    }
    return out_;
}

// The child can be reaped only once, so its status is kept and later calls return it. On time-out
// status_ stays -2, which leaves a later call or the destructor free to reap it.
int Program::waitExit(double seconds)
{
    if (status_ != -2)
        return status_;
    const auto start = Clock::now();
    do {
        drain(0);
        int status;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // A program ended by SIGKILL (9) gives 137, as in a shell.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status)
                                        : 128 + WTERMSIG(status);
            // Collects what was written between the last drain and the end.
            drain(0);
            return status_;
        }
        pause();
    } while (secondsSince(start) < seconds);
    return -1;
}

// For example, model x = 8 lands at 250 + 8 * 8.66 = 319.28.
double windowX(double modelX)
{
    return WINDOW_CENTRE + modelX * PIXELS_PER_UNIT;
}

double windowY(double modelY)
{
    return WINDOW_CENTRE - modelY * PIXELS_PER_UNIT;
}

int countNear(const Image &image, double modelX, double modelY, int radius,
              bool (*test)(const Pixel &))
{
    const int x = int(std::lround(windowX(modelX)));
    const int y = int(std::lround(windowY(modelY)));
    // The upper bounds of count are exclusive, hence the + 1: radius 2 around column 319 covers
    // 317 to 321, a square of 25 pixels.
    return image.count(x - radius, y - radius, x + radius + 1,
                       y + radius + 1, test);
}

// The checks are non-fatal, so a mismatch is recorded and the count still returned. The frame must
// not be empty, or the loop would not end. With a 40-character frame and 100 characters after the
// dialogue, two copies are compared whole and the last 20 characters must match the frame's
// beginning.
std::size_t expectDialogueThenFrames(const std::string &output,
                                     const std::string &dialogue,
                                     const std::string &frame)
{
    EXPECT_EQ(output.substr(0, dialogue.size()), dialogue);
    if (output.size() < dialogue.size())
        return 0;
    const std::string rest = output.substr(dialogue.size());
    std::size_t count = 0;
    for (; (count + 1) * frame.size() <= rest.size(); ++count)
        EXPECT_EQ(rest.substr(count * frame.size(), frame.size()), frame)
            << "frame " << count;
    const std::string partial = rest.substr(count * frame.size());
    EXPECT_EQ(frame.compare(0, partial.size(), partial), 0)
        << "frame " << count << " cut short: " << partial;
    return count;
}

namespace {

// Brightness-weighted centre of the white-ish pixels from `from` to `to`
// along a row (alongRow) or a column, at the fixed coordinate `at`.
double whiteCentre(const Image &image, bool alongRow, int at, int from,
                   int to)
{
    const int limit = alongRow ? image.width : image.height;
    double sum = 0, weight = 0;
    for (int i = std::max(0, from); i < std::min(limit, to); ++i) {
        const Pixel &p = alongRow ? image.at(i, at) : image.at(at, i);
        // The smallest channel measures whiteness: pure red or green gives 0 and is left out, so
        // coloured lines do not pull the centre.
        const int w = std::min({p.r, p.g, p.b});
        if (w >= CHANNEL_NOISE) {
            // The + 0.5 takes the middle of the pixel: equally bright columns 249 and 250 give
            // (249.5 + 250.5) / 2 = 250.
            sum += w * (i + 0.5);
            weight += w;
        }
    }
    // Every comparison with NaN is false, so a wait for a position goes on and EXPECT_NEAR fails
    // when no axis is found.
    return weight > 0 ? sum / weight : NAN;
}

} // namespace

// The range is clipped to the image, but y is not and must be a valid row.
double whiteCentreInRow(const Image &image, int y, int x0, int x1)
{
    return whiteCentre(image, true, y, x0, x1);
}

double whiteCentreInColumn(const Image &image, int x, int y0, int y1)
{
    return whiteCentre(image, false, x, y0, y1);
}

} // namespace window
