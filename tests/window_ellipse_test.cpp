// The ellipse with semi-axes 10 and 6 and the ray at 30 degrees in the real
// window: red from the focus (-8, 0) to P = (8.66, 3) and on to (8, 0),
// green along the tangent on both sides of P, the grey outline, the white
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

constexpr int REACH = 2;       // pixels around a sample point
constexpr double PI = 3.14159265358979323846;

// The geometry of 10, 6 at 30 degrees.
constexpr double A = 10, B = 6;
constexpr double C = 8;                         // sqrt(100 - 36)
const double P_X = A * std::cos(PI / 6);        // 8.660
const double P_Y = B * std::sin(PI / 6);        // 3.000
const double SLOPE = -(B * B) / (A * A) * (P_X / P_Y); // -1.039
// Unit vector along the tangent, pointing down and to the right.
const double T_X = 1 / std::hypot(1, SLOPE);
const double T_Y = SLOPE / std::hypot(1, SLOPE);

const std::string &DIALOGUE = texts::ELLIPSE_10_6;
// kI = 3 / 16.66, nI = 8 kI; kR = 3 / 0.66, nR = -8 kR (with P in floats).
const std::string EQUATIONS =
    "Jednacina zraka --- y = 0.180069 * x + 1.44055\n"
    "Jednacina zraka --- y = 4.54369 * x + -36.3495\n";

int column(double x) { return int(std::lround(window::windowX(x))); }
int row(double y) { return int(std::lround(window::windowY(y))); }

int near(const Image &image, double x, double y, bool (*test)(const Pixel &))
{
    return window::countNear(image, x, y, REACH, test);
}

struct Sample {
    std::string what;
    double x, y;
    bool (*test)(const Pixel &);
};

std::vector<Sample> samples()
{
    std::vector<Sample> s;
    for (double f : {0.25, 0.5, 0.75})
        s.push_back({"incident ray at " + std::to_string(f),
                     -C + f * (P_X + C), f * P_Y, window::looksRed});
    for (double f : {0.3, 0.5})
        s.push_back({"reflected ray at " + std::to_string(f),
                     P_X + f * (C - P_X), P_Y * (1 - f), window::looksRed});
    for (double d : {-10.0, -6.0, 6.0, 10.0})
        s.push_back({"tangent " + std::to_string(d) + " units from P",
                     P_X + d * T_X, P_Y + d * T_Y, window::looksGreen});
    for (double degrees : {60.0, 135.0, 225.0, 300.0})
        s.push_back({"outline at " + std::to_string(degrees) + " degrees",
                     A * std::cos(degrees * PI / 180),
                     B * std::sin(degrees * PI / 180), window::looksGrey});
    return s;
}

bool allSamplesShow(const Image &image)
{
    for (const Sample &s : samples())
        if (near(image, s.x, s.y, s.test) == 0)
            return false;
    return true;
}

TEST(WindowEllipse, RayTangentAndOutlineInTheirColoursUnderTheWhiteAxes)
{
    Program program("1\n10 6\n30\n");
    ASSERT_TRUE(program.waitForWindow());
    const Image image = program.waitForImage(allSamplesShow);
    for (const Sample &s : samples())
        EXPECT_GT(near(image, s.x, s.y, s.test), 0) << s.what;

    // The axes lie on top where the scene meets them: the outline's four
    // crossings, the tangent's crossing of the x axis, the right focus.
    const struct {
        const char *what;
        double x, y;
    } crossings[] = {
        {"outline at (10, 0)", A, 0},   {"outline at (-10, 0)", -A, 0},
        {"outline at (0, 6)", 0, B},    {"outline at (0, -6)", 0, -B},
        {"tangent on the x axis", P_X - P_Y / SLOPE, 0},
        {"right focus", C, 0},
    };
    for (const auto &c : crossings) {
        const int x = column(c.x);
        const int y = row(c.y);
        EXPECT_TRUE(window::isWhite(image.at(x, y))) << c.what;
    }

    if (::testing::Test::HasFailure())
        image.savePpm("window_ellipse_failure.ppm");

    // The dialogue, then the two lines of each redraw.
    const std::string out =
        program.output(DIALOGUE.size() + EQUATIONS.size(), 5);
    EXPECT_GE(window::expectDialogueThenFrames(out, DIALOGUE, EQUATIONS), 1u);

    program.key('q');
    EXPECT_EQ(program.waitExit(), 0);
}

} // namespace
