// Runs the real program under a private Xvfb: feeds its console, reads its
// console output, finds its window, reads the window's pixels, sends keys,
// resizes and exposes the window, and collects the exit status.
#ifndef CONICS_TESTS_WINDOW_HARNESS_H
#define CONICS_TESTS_WINDOW_HARNESS_H

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "x_pixels.h"

namespace window {

using Pixel = xpixels::Pixel;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // row by row from the top

    const Pixel &at(int x, int y) const { return pixels[y * width + x]; }
    // Pixels in the rectangle [x0, x1) x [y0, y1) that pass the test.
    int count(int x0, int y0, int x1, int y1,
              const std::function<bool(const Pixel &)> &test) const;
    void savePpm(const std::string &path) const;
};

// When the running test has failed so far, writes the picture to the
// test's temporary folder, named after the test, and prints where.
void keepPictureIfFailed(const Image &image);

// Colour tests for pixels that smoothing may have blended with black.
bool isBlack(const Pixel &p);
bool isWhite(const Pixel &p);
// Hue-like tests: the channel ratios of the colour, at any brightness
// above the noise.
bool looksRed(const Pixel &p);
bool looksGreen(const Pixel &p);
bool looksGrey(const Pixel &p); // r = g = b, not black, not white
bool looksOlive(const Pixel &p); // r = g, b = 0
bool looksYellow(const Pixel &p);

// The private X server, started once per test binary by the scripts'
// xvfb_session. Throws (the test fails with the reason) when Xvfb cannot be
// started.
const std::string &display();

// Model units to window pixels for the fixed camera: it sees 50 tan 30
// units above and below the centre, so a window h pixels high shows
// (h / 2) / (50 tan 30) pixels per unit, across as well as up (the aspect
// follows the window).
constexpr double VISIBLE_HALF_HEIGHT = 28.867513459481287; // 50 tan 30
constexpr double PIXELS_PER_UNIT = 250 / VISIBLE_HALF_HEIGHT; // 500 high
double pixelsPerUnit(int windowHeight);

// How long the tests wait for anything they wait for (a window, a picture,
// console lines, an exit) before they fail: far beyond what the program
// needs even on a machine whose every core is busy, so that only a program
// that does not do it runs into it.
constexpr double DEADLINE = 30; // seconds

class Program {
public:
    // How the program is started, beyond its console answers.
    struct Start {
        // The console input stays open after the answers (no end of
        // input), so the dialogue waits for more; see answer().
        bool keepInputOpen = false;
        // The display only as GLUT's "-display :N" on the command line,
        // with no DISPLAY in the environment.
        bool displayOnCommandLine = false;
        // Started without standard input or output, as `<&-` and `>&-`
        // start it.
        bool inputClosed = false;
        bool outputClosed = false;
    };

    // Starts the program with the answers already written to its console.
    explicit Program(const std::string &answers);
    Program(const std::string &answers, const Start &how);
    ~Program(); // kills the program if it still runs
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    const std::string &invocationName() const { return path_; }

    // More console input, and the end of it (for Start::keepInputOpen).
    void answer(const std::string &more);
    void endInput();

    // Waits until the program's window is mapped, drawn or not. False on
    // time-out.
    bool waitForMap(double seconds = DEADLINE);
    // Waits until the program's window is mapped and has drawn a frame
    // (a white pixel at the centre of the axes). False on time-out.
    bool waitForWindow(double seconds = DEADLINE);
    unsigned long windowId() const { return window_; }

    Image capture() const;
    // Captures until the test passes or the time runs out; returns the last
    // capture either way.
    Image waitForImage(const std::function<bool(const Image &)> &test,
                       double seconds = DEADLINE) const;

    void key(char c) const;             // key press and release
    void resize(int width, int height) const;
    void expose() const;                // a redraw that no key asked for
    void closeWindow() const;           // WM_DELETE_WINDOW, as a window manager does
    struct Geometry {
        int x, y, width, height;
    };
    Geometry geometry() const;          // relative to the root window
    std::string title() const;          // WM_NAME

    // Console output so far (waits up to the given time for more to come
    // when wantAtLeast is larger than what arrived).
    std::string output(std::size_t wantAtLeast = 0, double seconds = 0);
    // Console output so far, once it holds `text` (waits up to the given
    // time for it; what came by then otherwise).
    std::string outputHolding(const std::string &text,
                              double seconds = DEADLINE);
    // The reader of the console output goes away: the test closes its end
    // of the pipe, and output() returns what had arrived before.
    void stopReading();
    // Exit status, or -1 if it had not ended within the time, or
    // 128 + signal if a signal ended it.
    int waitExit(double seconds = DEADLINE);

private:
    std::string path_;
    pid_t pid_ = -1;
    int inFd_ = -1;
    int outFd_ = -1;
    std::string out_;
    unsigned long window_ = 0;
    int status_ = -2;
    void drain(double seconds);
};

// Where a model point lands before any pan, in pixel coordinates,
// unrounded (model y up is a smaller row); the 500 x 500 window unless a
// size is given.
double windowX(double modelX, int width = 500, int height = 500);
double windowY(double modelY, int height = 500);
// Pixels within `radius` of where the model point lands that pass the test,
// for a window of the image's size.
int countNear(const Image &image, double modelX, double modelY, int radius,
              bool (*test)(const Pixel &));

// A place in the scene and what its pixels look like there.
struct Sample {
    std::string what;
    double x, y; // model units
    bool (*test)(const Pixel &);
};
// Every sample has a passing pixel within `radius` of where it lands.
bool allShow(const Image &image, const std::vector<Sample> &samples,
             int radius);
// The same as expectations, one per sample that fails, named by it.
void expectAllShow(const Image &image, const std::vector<Sample> &samples,
                   int radius);

// Checks that the console output holds the dialogue's text and after it
// only copies of one frame's equation lines (the last copy may still be
// arriving). Returns the number of whole copies.
std::size_t expectDialogueThenFrames(const std::string &output,
                                     const std::string &dialogue,
                                     const std::string &frame);
// Waits for the dialogue and at least one frame's lines on the console and
// checks them as above, then presses "q" and expects the program to end
// with status 0.
void expectFramesThenQuit(Program &program, const std::string &dialogue,
                          const std::string &frame);

// Column centre (weighted by brightness) of the white pixels in one row,
// inside [x0, x1). NaN if the row has none there.
double whiteCentreInRow(const Image &image, int y, int x0, int x1);
// Row centre of the white pixels in one column.
double whiteCentreInColumn(const Image &image, int x, int y0, int y1);

} // namespace window

#endif
