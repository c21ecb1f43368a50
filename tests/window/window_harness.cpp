// The private X server and the program under test, seen from outside: a
// console pipe each way, the window found by its title, its pixels read
// over X, keys and window-manager messages sent with XSendEvent.
//
// The same steps as tests/x_session.py and web/tests/harness.cjs: the
// server from scripts/lib.sh's xvfb_session, the program with its answers
// and console on pipes, waits that end at a deadline. This layer differs
// where the window tests need it: it holds an Xlib connection of its own
// for the window's pixels and events, and forks the program itself so it
// can start it with standard input or output closed or with -display; the
// program's errors go to the test's own output.
#include "window_harness.h"

// Before Xlib, whose macros (None, True, Bool) would clash with it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace window {

namespace {

// Runs the program under test on a private X server and lets a test wait for, read and steer its
// window. The server starts when the display name is first asked for, and later programs share it
// and one X connection. A Program forks the binary and feeds it answers; a wait then finds the
// window, which capture, keys and resizing need. Waits poll at this interval until a condition
// holds or a deadline passes, and those for the map, the console and the exit also empty the
// output pipe, so that a full pipe does not block the program. The pixel checks convert model
// points to window pixels.
constexpr double POLL_SECONDS = 0.02;
constexpr int CHANNEL_NOISE = 24; // below this a channel counts as off

using Clock = std::chrono::steady_clock;

// A steady clock does not jump when the system time is set, so deadlines hold.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void pause()
{
    std::this_thread::sleep_for(std::chrono::duration<double>(POLL_SECONDS));
}

// The scripts' xvfb_session, in a bash of its own: it prints the display,
// then keeps the server until its standard input closes. The write end of
// that pipe is held here alone, so the server goes with this process
// however it ends (an abort under ASan as well).
const char START_XVFB[] = ". \"$0\" && xvfb_session 1024x768x24";

// Minus one and null mean not started or already stopped; stopXvfb restores them, so a second call
// does nothing.
pid_t xvfbShell = -1;
int xvfbLifeline = -1;
Display *connection = nullptr;

void stopXvfb()
{
    // The connection goes first, while the server still runs, because Xlib treats a lost server as
    // fatal.
    if (connection)
        XCloseDisplay(connection);
    connection = nullptr;
    // This close makes the shell end, so it must come before waitpid, which would otherwise block.
    if (xvfbLifeline >= 0)
        close(xvfbLifeline);
    xvfbLifeline = -1;
    if (xvfbShell > 0)
        waitpid(xvfbShell, nullptr, 0);
    xvfbShell = -1;
}

std::string startXvfb()
{
    int display[2], lifeline[2];
    // Close-on-exec keeps programs started later from inheriting the lifeline, which would hold
    // the server up after this process ends. dup2 clears the flag on the two copies bash needs.
    if (pipe2(display, O_CLOEXEC) != 0 || pipe2(lifeline, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe for Xvfb failed");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork for Xvfb failed");
    if (pid == 0) {
        dup2(display[1], STDOUT_FILENO);
        dup2(lifeline[0], STDIN_FILENO);
        execl("/bin/bash", "bash", "-c", START_XVFB, CONICS_SCRIPTS_LIB,
              static_cast<char *>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // If the parent kept this write end, it would wait forever for a line from a shell that has
    // given up.
    close(display[1]);
    close(lifeline[0]);
    xvfbShell = pid;
    xvfbLifeline = lifeline[1];
    // Registered before the wait below, so a shell that delivers no display is also cleaned up at
    // exit.
    std::atexit(stopXvfb);

    // start_xvfb gives up after 20 s, saying why on standard error; then
    // bash ends and the pipe closes.
    std::string line;
    char c;
    while (read(display[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(display[0]);
    if (line.empty() || line[0] != ':')
        throw std::runtime_error(
            "Xvfb could not be started by xvfb_session in " CONICS_SCRIPTS_LIB
            " (is the xvfb package installed?)");
    return line;
}

Display *x()
{
    if (!connection)
        connection = xpixels::openDisplay(display());
    return connection;
}

std::string windowName(Window w)
{
    char *name = nullptr;
    std::string result;
    // XFetchName allocates the name, hence XFree. A window without a title gives an empty string.
    if (XFetchName(x(), w, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

// The key that types c, and whether it needs Shift (a US layout, as Xvfb
// has). Letters and digits are keysyms of their own name; the few others
// the tests type are named here.
KeySym keySymOf(char c)
{
    switch (c) {
    case ' ': return XK_space;
    case '?': return XK_question;
    case '\t': return XK_Tab;
    default: {
        // A character whose keysym has a longer name, such as '-', gives NoSymbol here, and
        // sendKey throws.
        const char text[2] = {c, 0};
        return XStringToKeysym(text);
    }
    }
}

bool needsShift(char c)
{
    return (c >= 'A' && c <= 'Z') || c == '?';
}

void sendKey(Window w, char c, int type)
{
    Display *d = x();
    const KeySym sym = keySymOf(c);
    if (sym == NoSymbol)
        throw std::runtime_error(std::string("no key types '") + c + "'");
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
    // No Shift key is really held down, so the event itself must carry the modifier.
    event.state = needsShift(c) ? ShiftMask : 0;
    XSendEvent(d, w, True,
               type == KeyPress ? KeyPressMask : KeyReleaseMask,
               reinterpret_cast<XEvent *>(&event));
}

// A white pixel where the axes cross: the window has drawn a frame.
bool axesCrossAtCentre(const Image &i)
{
    // The end is excluded, so this is a 4 x 4 block: pixels 248 to 251 each way in a 500 x 500
    // window.
    return i.count(i.width / 2 - 2, i.height / 2 - 2, i.width / 2 + 2,
                   i.height / 2 + 2, isWhite) > 0;
}

// Top-level windows titled `name`.
std::vector<Window> windowsNamed(const std::string &name)
{
    Display *d = x();
    std::vector<Window> found;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    // Only direct children of the root are searched. They come in stacking order, bottom first, so
    // the last match is the topmost.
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

// The end coordinates are excluded and the rectangle is clipped to the image: x from -2 to 3
// covers columns 0 to 2. An empty image gives 0.
int Image::count(int x0, int y0, int x1, int y1,
                 const std::function<bool(const Pixel &)> &test) const
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            n += test(at(x, y)) ? 1 : 0;
    return n;
}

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

void keepPictureIfFailed(const Image &image)
{
    // Looks at the failures of the current test so far, so the call belongs after the expectations
    // on the image.
    if (!::testing::Test::HasFailure())
        return;
    const ::testing::TestInfo *test =
        ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after suite and test, so a second call in one test replaces the first picture.
    const std::string path = ::testing::TempDir() + "conics_" +
                             test->test_suite_name() + "." + test->name() +
                             ".ppm";
    image.savePpm(path);
    std::cout << "window picture: " << path << std::endl;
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

// Dim colours count too: (30, 0, 0) is red, as long as the other channels stay below the noise
// limit.
bool looksRed(const Pixel &p) { return on(p.r) && off(p.g) && off(p.b); }
bool looksGreen(const Pixel &p) { return off(p.r) && on(p.g) && off(p.b); }
bool looksGrey(const Pixel &p)
{
    // The upper limit keeps white out: (128, 128, 128) passes, (255, 255, 255) does not.
    return on(p.r) && near(p.r, p.g) && near(p.g, p.b) && p.r < 200;
}
bool looksOlive(const Pixel &p)
{
    // Equal red and green without blue, such as (128, 128, 0). The limit of 200 separates it from
    // yellow.
    return on(p.r) && near(p.r, p.g) && off(p.b) && p.r < 200;
}
bool looksYellow(const Pixel &p)
{
    return p.r > 200 && p.g > 200 && off(p.b);
}

const std::string &display()
{
    // A function static is set once, at the first call; if startXvfb throws, the next call tries
    // again.
    static const std::string name = startXvfb();
    return name;
}

Program::Program(const std::string &answers) : Program(answers, Start{}) {}

Program::Program(const std::string &answers, const Start &how)
    : path_(CONICS_BINARY)
{
    const std::string &screen = display();
    // The window of a program that ended just before may linger for a
    // moment, and its id may be handed out again: wait until it is gone.
    const auto start = Clock::now();
    while (!windowsNamed(path_).empty()) {
        if (secondsSince(start) > DEADLINE)
            throw std::runtime_error(
                "the window of the program that ran before is still there");
        pause();
    }
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        throw std::runtime_error("pipe for the program failed");
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork for the program failed");
    if (pid_ == 0) {
        // After the copies are made the originals are closed. If the child kept in[1], its own
        // standard input would not come to an end.
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        // As from a shell: the test itself ignores SIGPIPE, and that
        // would be inherited.
        signal(SIGPIPE, SIG_DFL);
        // Closed only after the dup2 calls, which would open these descriptors again.
        if (how.inputClosed)
            close(STDIN_FILENO);
        if (how.outputClosed)
            close(STDOUT_FILENO);
        std::vector<std::string> args{path_};
        // DISPLAY is removed, so the program can learn of the screen only from -display.
        if (how.displayOnCommandLine) {
            unsetenv("DISPLAY");
            args.push_back("-display");
            args.push_back(screen);
        } else {
            setenv("DISPLAY", screen.c_str(), 1);
        }
        // The pointers lead into args, so args must not change after this; execv needs the null at
        // the end.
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
    // drain reads until nothing is left, which on a blocking pipe would hang while the program is
    // silent.
    fcntl(outFd_, F_SETFL, fcntl(outFd_, F_GETFL) | O_NONBLOCK);
    // Must precede the first write: if the program has already ended, the write then fails and
    // answer throws, instead of the signal killing the test.
    signal(SIGPIPE, SIG_IGN);
    answer(answers);
    if (!how.keepInputOpen)
        endInput();
}

void Program::answer(const std::string &more)
{
    // Empty text is accepted even after endInput. A write that takes only part of the text counts
    // as failed.
    if (!more.empty() &&
        (inFd_ < 0 || write(inFd_, more.data(), more.size()) !=
                          static_cast<ssize_t>(more.size())))
        throw std::runtime_error("could not write the answers");
}

void Program::endInput()
{
    if (inFd_ >= 0)
        close(inFd_);
    inFd_ = -1;
}

Program::~Program()
{
    if (inFd_ >= 0)
        close(inFd_);
    // Status -2 means not yet waited for. Once waitExit has collected the program, its id may
    // belong to another process and must not be killed.
    if (status_ == -2 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0)
        close(outFd_);
}

bool Program::waitForMap(double seconds)
{
    Display *d = x();
    const auto start = Clock::now();
    while (secondsSince(start) < seconds) {
        drain(0);
        // Looked up once and then kept, so a window that is unmapped and mapped again is still the
        // same one.
        if (!window_) {
            const std::vector<Window> found = windowsNamed(path_);
            if (!found.empty())
                window_ = found.back();
        }
        XWindowAttributes a;
        if (window_ && XGetWindowAttributes(d, window_, &a) &&
            a.map_state == IsViewable)
            return true;
        pause();
    }
    return false;
}

bool Program::waitForWindow(double seconds)
{
    const auto start = Clock::now();
    // Both waits share one deadline: if mapping takes 3 of 10 seconds, 7 remain. The image is
    // tested again because waitForImage also returns one that failed.
    return waitForMap(seconds) &&
           axesCrossAtCentre(waitForImage(axesCrossAtCentre,
                                          seconds - secondsSince(start)));
}

Image Program::capture() const
{
    Image image;
    if (!window_)
        return image;
    Display *d = x();
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window_, &a) || a.map_state != IsViewable)
        return image;
    image.pixels = xpixels::read(d, window_, 0, 0, a.width, a.height);
    // The size is set only when pixels were read, so a width of 0 tells waitForImage that there is
    // no picture yet.
    if (!image.pixels.empty()) {
        image.width = a.width;
        image.height = a.height;
    }
    return image;
}

Image Program::waitForImage(const std::function<bool(const Image &)> &test,
                            double seconds) const
{
    const auto start = Clock::now();
    // Captures at least once, even with no time left. At the deadline the last picture is
    // returned, so the caller must check it.
    Image image = capture();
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
    XFlush(x());
}

void Program::resize(int width, int height) const
{
    // The program redraws some time later, so callers wait for an image of the new size.
    XResizeWindow(x(), window_, width, height);
    XFlush(x());
}

void Program::expose() const
{
    // Zero width and height reach to the far edges; True makes the server send an Expose event.
    XClearArea(x(), window_, 0, 0, 0, 0, True);
    XFlush(x());
}

void Program::closeWindow() const
{
    Display *d = x();
    XEvent event{};
    // The message a window manager sends to ask for closing; the window itself is left for the
    // program to deal with.
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(
        XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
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
    // The attributes hold a position relative to the parent, so the window's corner is translated
    // to root coordinates instead.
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
    // Saves what has been written so far. After the close, drain returns at once and output gives
    // only this saved text.
    drain(0);
    close(outFd_);
    outFd_ = -1;
}

void Program::drain(double seconds)
{
    if (outFd_ < 0)
        return;
    const auto start = Clock::now();
    // Runs once even for 0 seconds. The inner read stops at -1 when the pipe is empty and at 0
    // when its writer is gone.
    do {
        char buffer[4096];
        ssize_t n;
        while ((n = read(outFd_, buffer, sizeof buffer)) > 0)
            out_.append(buffer, std::size_t(n));
        if (seconds > 0)
            pause();
    } while (secondsSince(start) < seconds);
}

std::string Program::output(std::size_t wantAtLeast, double seconds)
{
    const auto start = Clock::now();
    drain(0);
    // The result is all output since the start: it may be longer than asked for, or shorter when
    // the deadline passes.
    while (out_.size() < wantAtLeast && secondsSince(start) < seconds) {
        pause();
        drain(0);
    }
    return out_;
}

std::string Program::outputHolding(const std::string &text, double seconds)
{
    const auto start = Clock::now();
    drain(0);
    while (out_.find(text) == std::string::npos &&
           secondsSince(start) < seconds) {
        pause();
        drain(0);
    }
    return out_;
}

int Program::waitExit(double seconds)
{
    // The status is kept, because a process can be collected only once.
    if (status_ != -2)
        return status_;
    const auto start = Clock::now();
    do {
        drain(0);
        int status;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Death by a signal gives 128 plus its number, 139 for signal 11. A timeout returns -1
            // instead.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status)
                                        : 128 + WTERMSIG(status);
            drain(0);
            return status_;
        }
        pause();
    } while (secondsSince(start) < seconds);
    return -1;
}

double pixelsPerUnit(int windowHeight)
{
    return windowHeight / 2.0 / VISIBLE_HALF_HEIGHT;
}

double windowX(double modelX, int width, int height)
{
    // The width moves the centre but not the scale: in a 700 x 400 window x = 10 lands at 350 +
    // 69.3 = 419.3.
    return width / 2.0 + modelX * pixelsPerUnit(height);
}

double windowY(double modelY, int height)
{
    // Model y grows upwards and window y downwards: y = 3 lands at 250 - 26 = 224 when the height
    // is 500.
    return height / 2.0 - modelY * pixelsPerUnit(height);
}

int countNear(const Image &image, double modelX, double modelY, int radius,
              bool (*test)(const Pixel &))
{
    const int x =
        int(std::lround(windowX(modelX, image.width, image.height)));
    const int y = int(std::lround(windowY(modelY, image.height)));
    // The added 1 makes up for the excluded end: radius 2 is a 5 x 5 square, radius 0 a single
    // pixel.
    return image.count(x - radius, y - radius, x + radius + 1,
                       y + radius + 1, test);
}

bool allShow(const Image &image, const std::vector<Sample> &samples,
             int radius)
{
    // One matching pixel is enough for a sample. No failure is recorded, so this can be polled.
    for (const Sample &s : samples)
        if (countNear(image, s.x, s.y, radius, s.test) == 0)
            return false;
    return true;
}

void expectAllShow(const Image &image, const std::vector<Sample> &samples,
                   int radius)
{
    for (const Sample &s : samples)
        EXPECT_GT(countNear(image, s.x, s.y, radius, s.test), 0) << s.what;
}

std::size_t expectDialogueThenFrames(const std::string &output,
                                     const std::string &dialogue,
                                     const std::string &frame)
{
    EXPECT_EQ(output.substr(0, dialogue.size()), dialogue);
    // substr throws when it starts beyond the end, so output shorter than the dialogue stops here.
    if (output.size() < dialogue.size())
        return 0;
    const std::string rest = output.substr(dialogue.size());
    std::size_t count = 0;
    // Takes whole frames only: 100 characters with frames of 40 give 2 and leave 20. The frame
    // must not be empty, or this loop would not end.
    for (; (count + 1) * frame.size() <= rest.size(); ++count)
        EXPECT_EQ(rest.substr(count * frame.size(), frame.size()), frame)
            << "frame " << count;
    const std::string partial = rest.substr(count * frame.size());
    // Output may be read in the middle of a frame, so the remainder need only match a frame's
    // beginning.
    EXPECT_EQ(frame.compare(0, partial.size(), partial), 0)
        << "frame " << count << " cut short: " << partial;
    return count;
}

void expectFramesThenQuit(Program &program, const std::string &dialogue,
                          const std::string &frame)
{
    const std::string out =
        program.output(dialogue.size() + frame.size(), DEADLINE);
    EXPECT_GE(expectDialogueThenFrames(out, dialogue, frame), 1u);
    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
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
        // The lowest channel says how white a pixel is: (200, 0, 0) gives 0, so pure colours carry
        // no weight.
        const int w = std::min({p.r, p.g, p.b});
        if (w >= CHANNEL_NOISE) {
            // Half a pixel is added to reach the pixel's centre: equal white at 249 and 250 gives
            // 250.0, the middle of 500.
            sum += w * (i + 0.5);
            weight += w;
        }
    }
    // Without white the result is NAN, for which a check that the distance is below a limit is
    // false.
    return weight > 0 ? sum / weight : NAN;
}

} // namespace

double whiteCentreInRow(const Image &image, int y, int x0, int x1)
{
    return whiteCentre(image, true, y, x0, x1);
}

double whiteCentreInColumn(const Image &image, int x, int y0, int y1)
{
    return whiteCentre(image, false, x, y0, y1);
}

} // namespace window
