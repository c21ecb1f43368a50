// The parabola y^2 = 8 x (P = 4, f = 0.5) in the real window: olive rays
// from F = (2, 0) to R = (1, -2.83) and on to x = 1000, the yellow
// directrix x = -2, the grey curve, black beyond the directrix, the white
// axes over all of them; and the two equation lines on the console after
// the dialogue.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue_texts.h"
#include "window_harness.h"

namespace {

using window::Image;
using window::PIXELS_PER_UNIT;
using window::Pixel;
using window::Program;
using window::Sample;

constexpr int REACH = 2;       // pixels around a sample point
constexpr double FOCUS = 2;    // h = P / 2
const double R_X = 1;          // h f
const double R_Y = -std::sqrt(8.0);

const std::string &DIALOGUE = texts::PARABOLA_4;
const std::string EQUATIONS =
    "Jednacina zraka --- y = 2.82843 * x - 5.65685\n"
    "Jednacina zraka --- y = -2.82843\n";

int column(double x) { return int(std::lround(window::windowX(x))); }
int row(double y) { return int(std::lround(window::windowY(y))); }

bool notBlack(const Pixel &p) { return !window::isBlack(p); }

const std::vector<Sample> SAMPLES = {
    {"incident ray, midway from F to R", (FOCUS + R_X) / 2, R_Y / 2,
     window::looksOlive},
    {"incident ray, near R", R_X + 0.2 * (FOCUS - R_X), 0.8 * R_Y,
     window::looksOlive},
    {"reflected ray at x = 10", 10, R_Y, window::looksOlive},
    {"reflected ray at x = 25", 25, R_Y, window::looksOlive},
    {"directrix above the axis", -FOCUS, 10, window::looksYellow},
    {"directrix below the axis", -FOCUS, -20, window::looksYellow},
    {"curve at (8, 8)", 8, 8, window::looksGrey},
    {"curve at (8, -8)", 8, -8, window::looksGrey},
    {"curve at (2, 4)", 2, 4, window::looksGrey},
};

// The axes lie on top where the scene meets them: the directrix, and the
// focus where the incident ray starts.
const std::vector<Sample> AXES_ON_TOP = {
    {"directrix on the x axis", -FOCUS, 0, window::isWhite},
    {"focus and ray start", FOCUS, 0, window::isWhite},
};

TEST(WindowParabola, RaysDirectrixAndCurveInTheirColoursBlackBeyond)
{
    Program program("3\n4\n0.5\n1\n");
    ASSERT_TRUE(program.waitForWindow());
    const Image image = program.waitForImage(
        [](const Image &i) { return window::allShow(i, SAMPLES, REACH); });
    window::expectAllShow(image, SAMPLES, REACH);
    window::expectAllShow(image, AXES_ON_TOP, 0);

    // The directrix is a thin line at x = -2: black a few pixels either side.
    for (double y : {10.0, -20.0}) {
        const double gap = 5 / PIXELS_PER_UNIT; // units
        EXPECT_EQ(window::countNear(image, -FOCUS - gap, y, REACH, notBlack),
                  0)
            << "left of the directrix at y = " << y;
        EXPECT_EQ(window::countNear(image, -FOCUS + gap, y, REACH, notBlack),
                  0)
            << "right of the directrix at y = " << y;
    }
    // Beyond the directrix nothing is drawn but the x axis.
    const int left = 0, right = column(-FOCUS) - 4;
    const int axisTop = row(0) - 4, axisBottom = row(0) + 5;
    EXPECT_EQ(image.count(left, 0, right, axisTop, notBlack), 0);
    EXPECT_EQ(image.count(left, axisBottom, right, image.height, notBlack),
              0);

    window::keepPictureIfFailed(image);
    window::expectFramesThenQuit(program, DIALOGUE, EQUATIONS);
}

} // namespace
