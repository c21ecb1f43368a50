// What a person can do to the window: hammer the keys, close it, shrink
// it to nothing, or end the console input early. The program must keep
// answering and end with status 0 when asked to.
#include <cmath>

#include <gtest/gtest.h>

#include "dialogue_texts.h"
#include "window_harness.h"

namespace {

using window::Image;
using window::Program;

constexpr int BURST = 400; // key presses

bool axesAtCentre(const Image &i)
{
    return std::abs(window::whiteCentreInRow(i, 100, 0, i.width) -
                    i.width / 2.0) < 0.75 &&
           std::abs(window::whiteCentreInColumn(i, 100, 0, i.height) -
                    i.height / 2.0) < 0.75;
}

TEST(WindowRobustness, KeyBurstLeavesTheProgramAnsweringAndQStillQuits)
{
    Program program("4\n");
    ASSERT_TRUE(program.waitForWindow());
    const char keys[] = "adswexz1 AD?SWE\t";
    for (int i = 0; i < BURST; ++i)
        program.key(keys[i % (sizeof keys - 1)]);
    // Redraws merge as they come, so where the axes are during the burst is
    // not fixed. What follows it is: the last pan key was E, which keeps
    // the axes centred from a reshape on. The window is shrunk to a pixel,
    // so that no picture from before survives, and grown again; the program
    // reads the two reshapes only after every key of the burst, so axes
    // back in the centre show that it took the whole burst and still
    // answers.
    static_assert(BURST % (sizeof keys - 1) == 0, "the burst ends on E, tab");
    program.resize(1, 1);
    program.resize(500, 500);
    const Image back = program.waitForImage(
        [](const Image &i) { return i.width == 500 && axesAtCentre(i); });
    EXPECT_TRUE(axesAtCentre(back)) << "no redraw after the burst";
    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
}

TEST(WindowRobustness, ClosingTheWindowEndsWithStatusZero)
{
    Program program("4\n");
    ASSERT_TRUE(program.waitForWindow());
    program.closeWindow();
    EXPECT_EQ(program.waitExit(), 0);
}

TEST(WindowRobustness, ShrinkingToOnePixelAndBackDrawsAgain)
{
    Program program("0\n");
    ASSERT_TRUE(program.waitForWindow());
    program.resize(1, 1);
    const Image tiny =
        program.waitForImage([](const Image &i) { return i.width == 1; });
    EXPECT_EQ(tiny.width, 1);
    // The program reads the second reshape after the first: the axes drawn
    // again show that 1 x 1 did not end it.
    program.resize(500, 500);
    const Image back = program.waitForImage(
        [](const Image &i) { return i.width == 500 && axesAtCentre(i); });
    EXPECT_TRUE(axesAtCentre(back));
    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
}

TEST(WindowRobustness, ConsoleClosedAtOnceStillGivesTheWindowWithAxes)
{
    Program program("");
    ASSERT_TRUE(program.waitForWindow());
    EXPECT_TRUE(axesAtCentre(program.capture()));
    // The end of the input does not end the program: a key still pans.
    const auto panned = [](const Image &i) {
        return std::abs(window::whiteCentreInRow(i, 100, 0, i.width) -
                        (250 + window::PIXELS_PER_UNIT)) < 1;
    };
    program.key('a');
    EXPECT_TRUE(panned(program.waitForImage(panned))) << "a did not pan";
    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
}

TEST(WindowRobustness, ConsoleClosedMidDialogueDrawsWhatTheAnswersChose)
{
    // The angle never comes: it stays 0, so P = (10, 0), the tangent is the
    // vertical x = 10, and both rays lie on the x axis.
    Program program("1\n10 6");
    ASSERT_TRUE(program.waitForWindow());
    const double angle = 45 * 3.14159265358979323846 / 180;
    const Image image = program.waitForImage([&](const Image &i) {
        return window::countNear(i, 10, 5, 1, window::looksGreen) > 0 &&
               window::countNear(i, 10 * std::cos(angle), 6 * std::sin(angle),
                                 2, window::looksGrey) > 0;
    });
    EXPECT_GT(window::countNear(image, 10, 5, 1, window::looksGreen), 0)
        << "tangent above P";
    EXPECT_GT(window::countNear(image, 10, -20, 1, window::looksGreen), 0)
        << "tangent below P";
    EXPECT_GT(window::countNear(image, 10 * std::cos(angle),
                                6 * std::sin(angle), 2, window::looksGrey),
              0)
        << "outline";
    const std::string &dialogue = texts::ELLIPSE_10_6;
    const std::string frame = "Jednacina zraka --- y = 0 * x + 0\n"
                              "Jednacina zraka --- y = 0 * x + -0\n";
    window::keepPictureIfFailed(image);
    window::expectFramesThenQuit(program, dialogue, frame);
}

} // namespace
