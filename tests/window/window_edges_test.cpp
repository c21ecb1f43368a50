// The real program at its edges: started without stdout or stdin, a
// console reader that goes away, a parabola that opens to the left,
// --help and --version with no display, and a window that another X client
// destroys or unmaps.
// Before Xlib, whose macros (None, True, Bool) would clash with it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <X11/Xlib.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "dialogue_texts.h"
#include "window_harness.h"

namespace {

using window::Image;
using window::Program;

const std::string PARABOLA_4 = "3\n4\n0.5\n1\n";

bool axesAtCentre(const Image &i)
{
    return std::abs(window::whiteCentreInRow(i, 100, 0, i.width) -
                    i.width / 2.0) < 0.75;
}

// The parabola P = 4, f = 0.5: the olive reflected ray at y = -2.83,
// right of R = (1, -2.83).
bool parabolaShown(const Image &i)
{
    return window::countNear(i, 10, -std::sqrt(8.0), 2,
                             window::looksOlive) > 0;
}

// The y axis where one pan step to the right puts it (row 100 of a 500 x
// 500 window).
bool axisOneStepRight(const Image &i)
{
    return std::abs(window::whiteCentreInRow(i, 100, 0, i.width) -
                    (250 + window::PIXELS_PER_UNIT)) < 1;
}

// ---- standard streams ----

TEST(WindowEdges, StdoutClosedStillDrawsAndQuitExitsZero)
{
    Program::Start withoutOutput;
    withoutOutput.outputClosed = true;
    Program program(PARABOLA_4, withoutOutput);
    ASSERT_TRUE(program.waitForWindow());
    EXPECT_TRUE(parabolaShown(program.waitForImage(parabolaShown)));
    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
}

TEST(WindowEdges, StdinClosedChoosesNoCurveAndShowsTheAxes)
{
    Program::Start withoutInput;
    withoutInput.inputClosed = true;
    Program program("", withoutInput);
    ASSERT_TRUE(program.waitForWindow());
    EXPECT_TRUE(axesAtCentre(program.capture()));
    // The keys still reach the program: a pans one unit right.
    program.key('a');
    EXPECT_TRUE(axisOneStepRight(program.waitForImage(axisOneStepRight)));
    EXPECT_EQ(program.output(texts::MENU.size(), window::DEADLINE), texts::MENU);
    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
}

TEST(WindowEdges, ReaderGoneStillDrawsAndQuitExitsZero)
{
    Program program(PARABOLA_4);
    ASSERT_TRUE(program.waitForWindow());
    ASSERT_GE(program.output(texts::PARABOLA_4.size(), window::DEADLINE).size(),
              texts::PARABOLA_4.size());
    program.stopReading();
    // Each pan key redraws, and each redraw writes to the pipe nobody
    // reads. The picture still moves right: one unit, 8.66 pixels, a frame.
    // A frame's lines are written before its picture is shown, so each
    // picture shows that the write before it did not end the program, and
    // q's status 0 that the last one did not either.
    for (int frame = 1; frame <= 3; ++frame) {
        const double axis = 250 + frame * window::PIXELS_PER_UNIT;
        const auto moved = [axis](const Image &i) {
            return std::abs(window::whiteCentreInRow(i, 100, 0, i.width) -
                            axis) < 1;
        };
        program.key('a');
        EXPECT_TRUE(moved(program.waitForImage(moved)))
            << "no redraw " << frame << " after the reader went away";
    }
    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
}

// ---- the parabola opening to the left ----

TEST(WindowEdges, ParabolaWithNegativePReflectsToTheLeft)
{
    // P = -4, f = 0.5: focus (-2, 0), R = (-1, -2.83); the reflected ray
    // runs from R towards x = -1000, the incident one from F to R.
    const double ry = -std::sqrt(8.0);
    Program program("3\n-4\n0.5\n1\n");
    ASSERT_TRUE(program.waitForWindow());
    const auto olive = [&](const Image &i, double x) {
        return window::countNear(i, x, ry, 2, window::looksOlive);
    };
    const Image image = program.waitForImage(
        [&](const Image &i) { return olive(i, -10) > 0; });
    EXPECT_GT(olive(image, -10), 0) << "reflected ray at x = -10";
    EXPECT_GT(olive(image, -25), 0) << "reflected ray at x = -25";
    // Right of R only the yellow directrix x = 2 crosses the ray's row.
    for (double x : {0.5, 5.0, 10.0, 25.0})
        EXPECT_EQ(olive(image, x), 0) << "olive right of R at x = " << x;
    EXPECT_GT(window::countNear(image, -1.5, ry / 2, 2, window::looksOlive),
              0)
        << "incident ray midway from F to R";
    window::keepPictureIfFailed(image);
    const std::string frame = "Jednacina zraka --- y = -2.82843 * x - 5.65685\n"
                              "Jednacina zraka --- y = -2.82843\n";
    const std::string out = program.outputHolding(frame);
    EXPECT_NE(out.find(frame), std::string::npos) << out;
    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
}

// ---- --help and --version need no display ----

struct Finished {
    int status;
    std::string out;
};

Finished runWithoutDisplay(const std::string &args)
{
    // timeout: a program that opened a window after all would wait for q.
    const std::string command = "timeout 10 env -u DISPLAY '" CONICS_BINARY
                                "' " + args + " 2>&1 </dev/null";
    Finished run{-1, {}};
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(WindowEdges, HelpAndVersionWithNoDisplayExitZero)
{
    const Finished help = runWithoutDisplay("--help");
    EXPECT_EQ(help.status, 0);
    for (const char *part : {"Usage: conics", "--version", "Serbian",
                             "Elipsa", "q quits", "-display",
                             "man conics"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_EQ(runWithoutDisplay("-h").out, help.out);
    EXPECT_EQ(runWithoutDisplay("-display '' --help").out, help.out)
        << "answered before GLUT takes -display";

    const std::string version = "conics " CONICS_VERSION "\n";
    for (const char *option : {"--version", "-V"}) {
        const Finished run = runWithoutDisplay(option);
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.out, version) << option;
    }

    // Anything else still goes to GLUT, which needs the display.
    const Finished other = runWithoutDisplay("--helpme");
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.out.find("failed to open display"), std::string::npos)
        << other.out;
}

// ---- the window taken away by another client ----

class OtherClient {
public:
    OtherClient() : d_(XOpenDisplay(window::display().c_str())) {}
    ~OtherClient()
    {
        if (d_)
            XCloseDisplay(d_);
    }
    OtherClient(const OtherClient &) = delete;
    OtherClient &operator=(const OtherClient &) = delete;
    bool ok() const { return d_ != nullptr; }
    void destroy(unsigned long w)
    {
        XDestroyWindow(d_, w);
        XSync(d_, False);
    }
    void unmap(unsigned long w)
    {
        XUnmapWindow(d_, w);
        XSync(d_, False);
    }
    void map(unsigned long w)
    {
        XMapWindow(d_, w);
        XSync(d_, False);
    }

private:
    Display *d_;
};

TEST(WindowEdges, WindowDestroyedByAnotherClientEndsWithStatusOne)
{
    Program program("4\n");
    ASSERT_TRUE(program.waitForWindow());
    OtherClient other;
    ASSERT_TRUE(other.ok());
    other.destroy(program.windowId());
    EXPECT_EQ(program.waitExit(), 1);
}

TEST(WindowEdges, WindowUnmappedAndMappedAgainLivesOnAndQuits)
{
    // What minimising does: the window is hidden but still there.
    Program program("4\n");
    ASSERT_TRUE(program.waitForWindow());
    OtherClient other;
    ASSERT_TRUE(other.ok());
    other.unmap(program.windowId());
    other.map(program.windowId());
    // Mapped again, the window is drawn and a key still pans the scene:
    // the program lived through the unmap.
    EXPECT_TRUE(program.waitForWindow()) << "not drawn after mapping again";
    program.key('a');
    EXPECT_TRUE(axisOneStepRight(program.waitForImage(axisOneStepRight)))
        << "a key after the window was hidden did not pan";
    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
}

} // namespace
