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

namespace window {

struct Pixel {
    int r, g, b; // 0..255
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // row by row from the top

    const Pixel &at(int x, int y) const { return pixels[y * width + x]; }
    // Pixels in the rectangle [x0, x1) x [y0, y1) that pass the test.
    int count(int x0, int y0, int x1, int y1,
              const std::function<bool(const Pixel &)> &test) const;
    void savePpm(const std::string &path) const; // for looking at failures
};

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

// The private X server, started once per test binary with -displayfd.
// Fails the test (with the reason) when Xvfb cannot be started.
const std::string &display();

// Model units to window pixels for the fixed camera: 250 / (50 tan 30)
// pixels per unit in a 500-pixel-high window, origin at the centre.
constexpr double PIXELS_PER_UNIT = 8.660254037844386;

// Standard streams a program can be started without, as `<&-` and `>&-`
// start it: a bit set for Program's closedStreams.
constexpr int CLOSED_INPUT = 1;
constexpr int CLOSED_OUTPUT = 2;

class Program {
public:
    // Starts the program with the answers already written to its console.
    // closeInput ends the console input after them (EOF).
    explicit Program(const std::string &answers, bool closeInput = true,
                     const std::vector<std::string> &extraArgs = {},
                     bool useDisplayOption = false, int closedStreams = 0);
    ~Program(); // kills the program if it still runs
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    const std::string &invocationName() const { return path_; }

    // Waits until the program's window is mapped and has drawn a frame
    // (a white pixel at the centre of the axes). False on time-out.
    bool waitForWindow(double seconds = 20);
    unsigned long windowId() const { return window_; }

    Image capture() const;
    // Captures until the test passes or the time runs out; returns the last
    // capture either way.
    Image waitForImage(const std::function<bool(const Image &)> &test,
                       double seconds = 10) const;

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
    // The reader of the console output goes away: the test closes its end
    // of the pipe, and output() returns what had arrived before.
    void stopReading();
    // Exit status, or -1 if it had not ended within the time, or
    // 128 + signal if a signal ended it.
    int waitExit(double seconds = 10);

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

// Where a model point lands in the 500 x 500 window before any pan
// (pixel coordinates, unrounded; model y up is a smaller row).
double windowX(double modelX);
double windowY(double modelY);
// Pixels within `radius` of where the model point lands that pass the test.
int countNear(const Image &image, double modelX, double modelY, int radius,
              bool (*test)(const Pixel &));

// Checks that the console output holds the dialogue's text and after it
// only copies of one frame's equation lines (the last copy may still be
// arriving). Returns the number of whole copies.
std::size_t expectDialogueThenFrames(const std::string &output,
                                     const std::string &dialogue,
                                     const std::string &frame);

// Column centre (weighted by brightness) of the white pixels in one row,
// inside [x0, x1). NaN if the row has none there.
double whiteCentreInRow(const Image &image, int y, int x0, int x1);
// Row centre of the white pixels in one column.
double whiteCentreInColumn(const Image &image, int x, int y0, int y1);

} // namespace window

#endif
