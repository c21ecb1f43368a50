// The real program in a real window: the dialogue's console, the window's
// place, size and title, the axes, panning per redraw, and the quit keys.
#include <cmath>

#include <gtest/gtest.h>

#include "dialogue_texts.h"
#include "window_harness.h"

namespace {

using window::Image;
using window::PIXELS_PER_UNIT;
using window::Program;

using texts::MENU;

constexpr int PROBE = 100;       // a row (and a column) away from the other axis
constexpr double TOLERANCE = 0.75; // pixels

// Where the y axis crosses row PROBE, and the x axis column PROBE.
double yAxisColumn(const Image &image)
{
    return window::whiteCentreInRow(image, PROBE, 0, image.width);
}
double xAxisRow(const Image &image)
{
    return window::whiteCentreInColumn(image, PROBE, 0, image.height);
}

TEST(WindowSpine, NoCurveGivesTheMenuOnlyAndWhiteAxesOnBlack)
{
    Program program("4\n");
    ASSERT_TRUE(program.waitForWindow()) << "no window with the axes";
    const Image image = program.capture();
    ASSERT_EQ(image.width, 500);
    ASSERT_EQ(image.height, 500);

    EXPECT_NEAR(yAxisColumn(image), 250, TOLERANCE);
    EXPECT_NEAR(xAxisRow(image), 250, TOLERANCE);
    EXPECT_TRUE(window::isWhite(image.at(250, 100)));
    EXPECT_TRUE(window::isWhite(image.at(100, 250)));
    // Nothing but the axes: everything more than 3 pixels from them is black.
    int stray = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            if (std::abs(x - 250) > 3 && std::abs(y - 250) > 3 &&
                !window::isBlack(image.at(x, y)))
                ++stray;
    EXPECT_EQ(stray, 0);

    // A frame's lines would be written before its picture is shown: once a
    // second frame, asked for by a pan key, is on screen, the console holds
    // all that two frames wrote, and that is nothing.
    program.key('a');
    const Image moved = program.waitForImage([](const Image &i) {
        return std::abs(yAxisColumn(i) - (250 + PIXELS_PER_UNIT)) <
               TOLERANCE;
    });
    EXPECT_NEAR(yAxisColumn(moved), 250 + PIXELS_PER_UNIT, TOLERANCE)
        << "no second frame";
    EXPECT_EQ(program.output(), MENU);
}

TEST(WindowSpine, WindowIs500By500AtTheOriginTitledWithTheInvocationName)
{
    Program program("0\n");
    ASSERT_TRUE(program.waitForWindow());
    const Program::Geometry g = program.geometry();
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 500);
    EXPECT_EQ(g.height, 500);
    EXPECT_EQ(program.title(), program.invocationName());
}

TEST(WindowSpine, GlutTakesItsOwnDisplayOptionAndTheTitleStaysTheName)
{
    Program::Start start;
    start.displayOnCommandLine = true; // no DISPLAY in the environment
    Program program("4\n", start);
    ASSERT_TRUE(program.waitForWindow());
    EXPECT_EQ(program.title(), program.invocationName());
}

TEST(WindowSpine, EachRedrawAppliesTheLastPanStepAgainUntilAResize)
{
    Program program("x\n");
    ASSERT_TRUE(program.waitForWindow());
    const double start = yAxisColumn(program.capture());
    ASSERT_NEAR(start, 250, TOLERANCE);

    auto waitForYAxisAt = [&](double expected) {
        const Image image = program.waitForImage([&](const Image &i) {
            return std::abs(yAxisColumn(i) - expected) < TOLERANCE / 2;
        });
        return yAxisColumn(image);
    };

    // Each wait below is for the picture after one more event, and only
    // after it has come is the next event sent. Where an event must not
    // redraw, the next one turns the other way, so that a redraw too many
    // would never pass through the picture waited for.
    program.key('a');
    EXPECT_NEAR(waitForYAxisAt(start + PIXELS_PER_UNIT),
                start + PIXELS_PER_UNIT, TOLERANCE)
        << "a moves the scene one unit right";

    // x is not a key of the program: no redraw, so no second step right.
    // Had it redrawn, d would bring the axis back to one step right of the
    // start, never to the start.
    program.key('x');
    program.key('d');
    EXPECT_NEAR(waitForYAxisAt(start), start, TOLERANCE)
        << "x redrew, or d did not move the scene one unit left";

    program.expose(); // a redraw nobody asked for applies the step again
    EXPECT_NEAR(waitForYAxisAt(start - PIXELS_PER_UNIT),
                start - PIXELS_PER_UNIT, TOLERANCE);
    program.key('D');
    EXPECT_NEAR(waitForYAxisAt(start - 2 * PIXELS_PER_UNIT),
                start - 2 * PIXELS_PER_UNIT, TOLERANCE);

    // A resize restarts the offset. With "e" as the last step every redraw
    // after the reshape keeps the y axis centred, however many there are.
    program.key('e');
    const double away = start - 2 * PIXELS_PER_UNIT * 50 / 51;
    EXPECT_NEAR(waitForYAxisAt(away), away, TOLERANCE);
    program.resize(400, 400);
    const Image small = program.waitForImage([](const Image &i) {
        return i.width == 400 && std::abs(yAxisColumn(i) - 200) < TOLERANCE;
    });
    EXPECT_EQ(small.width, 400);
    EXPECT_NEAR(yAxisColumn(small), 200, TOLERANCE);
    program.resize(500, 500);
    const Image back = program.waitForImage([&](const Image &i) {
        return i.width == 500 && std::abs(yAxisColumn(i) - start) < TOLERANCE;
    });
    EXPECT_NEAR(yAxisColumn(back), start, TOLERANCE);

    program.key('d'); // one unit left of the centre
    EXPECT_NEAR(waitForYAxisAt(start - PIXELS_PER_UNIT),
                start - PIXELS_PER_UNIT, TOLERANCE);

    const double row = xAxisRow(program.capture());
    program.key('s'); // up on the screen: a smaller row
    const Image up = program.waitForImage([&](const Image &i) {
        return std::abs(xAxisRow(i) - (row - PIXELS_PER_UNIT)) <
               TOLERANCE / 2;
    });
    EXPECT_NEAR(xAxisRow(up), row - PIXELS_PER_UNIT, TOLERANCE);
    EXPECT_NEAR(yAxisColumn(up), start - PIXELS_PER_UNIT, TOLERANCE)
        << "s moves only up";

    program.key('Q');
    EXPECT_EQ(program.waitExit(), 0);
}

TEST(WindowSpine, EMovesTheSceneAwaySoTheAxesStayCentred)
{
    Program program("4\n");
    ASSERT_TRUE(program.waitForWindow());
    program.key('e');
    program.key('a'); // a later step replaces e; e's frame kept the centre
    const Image image = program.waitForImage([](const Image &i) {
        return std::abs(yAxisColumn(i) - 250) > 3;
    });
    // One unit right, seen from 51 units away instead of 50.
    EXPECT_NEAR(yAxisColumn(image), 250 + PIXELS_PER_UNIT * 50 / 51, 1.0);
    EXPECT_NEAR(xAxisRow(image), 250, TOLERANCE);
}

TEST(WindowSpine, QuitKeysEndTheProgramWithStatusZero)
{
    for (char quit : {'q', 'Q'}) {
        Program program("4\n");
        ASSERT_TRUE(program.waitForWindow());
        program.key(quit);
        EXPECT_EQ(program.waitExit(), 0) << "key " << quit;
    }
}

} // namespace
