// The ellipse with semi-axes 10 and 6 and the ray at 30 degrees in the real
// window: red from the focus (-8, 0) to P = (8.66, 3) and on to (8, 0),
// green along the tangent on both sides of P, the grey outline, the white
// axes over all of them; and the two equation lines on the console after
// the dialogue. The same scene in wide and tall windows, and the window
// while the dialogue still waits for the angle.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue_texts.h"
#include "window_harness.h"

namespace {

using window::Image;
using window::Pixel;
using window::Program;
using window::Sample;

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

const std::string ANSWERS = "1\n10 6\n30\n";
const std::string &DIALOGUE = texts::ELLIPSE_10_6;
// kI = 3 / 16.66, nI = 8 kI; kR = 3 / 0.66, nR = -8 kR (with P in floats).
const std::string EQUATIONS =
    "Jednacina zraka --- y = 0.180069 * x + 1.44055\n"
    "Jednacina zraka --- y = 4.54369 * x + -36.3495\n";

std::vector<Sample> scene()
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

// The axes lie on top where the scene meets them: the outline's four
// crossings, the tangent's crossing of the x axis, the right focus.
const std::vector<Sample> AXES_ON_TOP = {
    {"outline at (10, 0)", A, 0, window::isWhite},
    {"outline at (-10, 0)", -A, 0, window::isWhite},
    {"outline at (0, 6)", 0, B, window::isWhite},
    {"outline at (0, -6)", 0, -B, window::isWhite},
    {"tangent on the x axis", P_X - P_Y / SLOPE, 0, window::isWhite},
    {"right focus", C, 0, window::isWhite},
};

bool sceneShows(const Image &image)
{
    return window::allShow(image, scene(), REACH);
}

TEST(WindowEllipse, RayTangentAndOutlineInTheirColoursUnderTheWhiteAxes)
{
    Program program(ANSWERS);
    ASSERT_TRUE(program.waitForWindow());
    const Image image = program.waitForImage(sceneShows);
    window::expectAllShow(image, scene(), REACH);
    window::expectAllShow(image, AXES_ON_TOP, 0);
    window::keepPictureIfFailed(image);
    window::expectFramesThenQuit(program, DIALOGUE, EQUATIONS);
}

TEST(WindowEllipse, InWideAndTallWindowsTheSceneKeepsItsShape)
{
    // The scale follows the height and the centre the middle of the
    // window: every sample lands where the window's own size puts it.
    Program program(ANSWERS);
    ASSERT_TRUE(program.waitForWindow());
    for (const auto &size : {std::make_pair(700, 400), std::make_pair(400, 700)}) {
        const int width = size.first, height = size.second;
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        program.resize(width, height);
        const Image image = program.waitForImage([&](const Image &i) {
            return i.width == width && i.height == height && sceneShows(i);
        });
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        window::expectAllShow(image, scene(), REACH);
        window::expectAllShow(image, AXES_ON_TOP, 0);
        window::keepPictureIfFailed(image);
    }
}

TEST(WindowEllipse, WhileTheDialogueWaitsTheWindowIsThereAndStaysBlack)
{
    Program::Start start;
    start.keepInputOpen = true;
    Program program("1\n10 6\n", start); // the angle is still to come
    ASSERT_TRUE(program.waitForMap()) << "no window while the dialogue waits";
    EXPECT_EQ(program.output(DIALOGUE.size(), window::DEADLINE), DIALOGUE);

    // Nothing services the window yet: it is black, and a redraw asked of
    // it now draws nothing.
    const auto black = [](const Image &i) {
        return i.count(0, 0, i.width, i.height, [](const Pixel &p) {
                   return !window::isBlack(p);
               }) == 0;
    };
    const Image first = program.capture();
    ASSERT_EQ(first.width, 500);
    EXPECT_TRUE(black(first)) << "drawn before the dialogue ended";
    window::keepPictureIfFailed(first);
    program.expose();

    // A frame drawn for that expose before the angle came would have
    // written the lines of the angle 0 right after the dialogue. Once the
    // angle has come, the console must hold the dialogue and then only
    // frames at 30 degrees.
    program.answer("30\n");
    program.endInput();
    ASSERT_TRUE(program.waitForWindow()) << "no frame after the last answer";
    window::expectAllShow(program.waitForImage(sceneShows), scene(), REACH);
    window::expectFramesThenQuit(program, DIALOGUE, EQUATIONS);
}

} // namespace
