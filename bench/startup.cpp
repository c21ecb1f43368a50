// Start-up: from process start (just before fork) to the first frame on
// screen, for the program with its console dialogue piped in, for the bare
// GLUT floor (an empty frame) and for the bare GLUT program drawing the
// program's first frame from its trace, all measured the same way, in
// turn, in one run. The
// probe is an ordinary X client: it waits for the new top-level window to
// be mapped, then reads pixels back until the centre shows the white axes
// and a corner is black, which neither program's window shows before its
// first buffer swap. Every program's console output goes to /dev/null.
//
// usage: conics-startup PROGRAM ANSWERS BARE BARE_FRAME TRACE RUNS WARMUP
// Prints milliseconds.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_common.h"
#include "x_pixels.h"

namespace {

constexpr double TIMEOUT = 30.0;       // seconds for one start-up
constexpr useconds_t POLL_PAUSE = 200; // microseconds between pixel reads
constexpr int CENTRE = 249; // top-left of the 2 x 2 pixels where axes cross
constexpr int CORNER = 4;   // top-left of 2 x 2 pixels nothing draws on
constexpr int BLOCK = 2;
constexpr int BRIGHT = 200; // each channel above: white, smoothed
constexpr int DARK = 40;    // each channel below: black

// Every pixel of the block passes the test; false when it cannot be read.
template <typename Test>
bool blockIs(Display *display, Window window, int x, int y, Test test)
{
    const std::vector<xpixels::Pixel> block =
        xpixels::read(display, window, x, y, BLOCK, BLOCK);
    if (block.empty())
        return false;
    for (const xpixels::Pixel &p : block)
        if (!test(p))
            return false;
    return true;
}

bool firstFrameShown(Display *display, Window window)
{
    return blockIs(display, window, CENTRE, CENTRE,
                   [](const xpixels::Pixel &p) {
                       return p.r > BRIGHT && p.g > BRIGHT && p.b > BRIGHT;
                   }) &&
           blockIs(display, window, CORNER, CORNER,
                   [](const xpixels::Pixel &p) {
                       return p.r < DARK && p.g < DARK && p.b < DARK;
                   });
}

void waitForEvents(Display *display, double seconds)
{
    const int fd = ConnectionNumber(display);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval wait{0, suseconds_t(seconds * 1e6)};
    select(fd + 1, &set, nullptr, nullptr, &wait);
}

class Probe {
public:
    Probe() : display_(xpixels::openDisplay(""))
    {
        XSelectInput(display_, DefaultRootWindow(display_),
                     SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~Probe() { XCloseDisplay(display_); }
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    // Seconds from just before the fork to the first frame on screen.
    double startUp(const std::vector<std::string> &command,
                   const std::string &answers)
    {
        std::vector<char *> argv;
        for (const std::string &word : command)
            argv.push_back(const_cast<char *>(word.c_str()));
        argv.push_back(nullptr);
        XSync(display_, True); // forget earlier windows' events
        int input[2];
        if (pipe(input) != 0)
            throw std::runtime_error("pipe failed");
        const double started = bench::steadyNow();
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(input[0], STDIN_FILENO);
            close(input[0]);
            close(input[1]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(input[0]);
        if (!answers.empty() &&
            write(input[1], answers.data(), answers.size()) < 0)
            throw std::runtime_error("cannot write the answers");
        close(input[1]);

        const Window window = waitForMap(pid, started);
        while (!firstFrameShown(display_, window)) {
            checkAlive(pid, started);
            usleep(POLL_PAUSE);
        }
        const double elapsed = bench::steadyNow() - started;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return elapsed;
    }

private:
    Display *display_;

    void checkAlive(pid_t pid, double started)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            throw std::runtime_error("the program ended before its frame");
        if (bench::steadyNow() - started > TIMEOUT) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            throw std::runtime_error("no frame within the time-out");
        }
    }

    Window waitForMap(pid_t pid, double started)
    {
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify)
                    return event.xmap.window;
            }
            checkAlive(pid, started);
            waitForEvents(display_, 1e-3);
        }
    }
};

} // namespace

int main(int argc, char **argv)
try {
    if (argc != 8)
        throw std::runtime_error("usage: conics-startup PROGRAM ANSWERS BARE "
                                 "BARE_FRAME TRACE RUNS WARMUP");
    const std::string answers = argv[2];
    const int runs = std::atoi(argv[6]);
    const int warmup = std::atoi(argv[7]);
    struct Series {
        const char *name;
        std::vector<std::string> command;
        std::string answers;
        std::vector<double> seconds;
    };
    std::vector<Series> series = {
        {"startup", {argv[1]}, answers, {}},
        {"startup_bare", {argv[3]}, "", {}},
        {"startup_bare_frame", {argv[4], argv[5]}, "", {}},
    };
    signal(SIGPIPE, SIG_IGN);

    Probe probe;
    for (int i = 0; i < warmup; ++i)
        for (Series &s : series)
            probe.startUp(s.command, s.answers);
    for (int i = 0; i < runs; ++i)
        // Rotate which goes first.
        for (std::size_t j = 0; j < series.size(); ++j) {
            Series &s = series[(std::size_t(i) + j) % series.size()];
            s.seconds.push_back(probe.startUp(s.command, s.answers));
        }
    for (const Series &s : series)
        std::cout << bench::formatSummary(s.name, bench::summarise(s.seconds),
                                          1e3)
                  << std::endl;
    return 0;
} catch (const std::exception &e) {
    std::cerr << argv[0] << ": " << e.what() << std::endl;
    return 1;
}
