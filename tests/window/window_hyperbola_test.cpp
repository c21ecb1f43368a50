// The hyperbola x^2/9 - y^2/16 = 1 in the real window, struck at half the
// focal distance above the axis: green incident and reflected rays, the
// dashed line back to the right focus, grey branches and asymptotes, the
// white axes over all of them, and the two ray equations on the console
// after the dialogue.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue_texts.h"
#include "window_harness.h"

namespace {

using window::Image;
using window::Pixel;
using window::PIXELS_PER_UNIT;
using window::Program;

const std::string ANSWERS = "2\n3 4\n0.5\n1\n";
const std::string &DIALOGUE = texts::HYPERBOLA_3_4;
const std::string EQUATIONS = "Jednacina zraka --- x = 0.584903 * y + -5\n"
                              "Jednacina zraka --- x = -3.4151 * y + 5\n";

constexpr double CENTRE = 250; // window pixel of the model origin
constexpr int NEAR = 1;        // pixels around a sample point

// The scene for a = 3, b = 4, f = 0.5: c = 5, Q = (-x1, 2.5).
constexpr double A = 3, B = 4, C = 5, Y1 = 2.5;
const double X1 = A * std::sqrt(Y1 * Y1 / (B * B) + 1);

struct Point {
    double x, y; // model units
};

Point along(Point from, Point to, double t)
{
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
}

double column(double x) { return window::windowX(x); }
double row(double y) { return window::windowY(y); }

int near(const Image &image, Point p, bool (*test)(const Pixel &),
         int radius = NEAR)
{
    return window::countNear(image, p.x, p.y, radius, test);
}

// The right branch at height y (the left one is its mirror image).
Point branch(double y) { return {A * std::sqrt(y * y / (B * B) + 1), y}; }

const Point F1{-C, 0}, F2{C, 0}, Q{-X1, Y1};
const Point REFLECTED_END{Q.x + (Q.x - F2.x), Q.y + (Q.y - F2.y)};

// The axes lie on top where the scene meets them: the vertices, where the
// rectangle's sides cross too, and the foci, where the incident ray starts
// and the dashed line ends.
const std::vector<window::Sample> AXES_ON_TOP = {
    {"right vertex and side", A, 0, window::isWhite},
    {"left vertex and side", -A, 0, window::isWhite},
    {"right focus, end of the dashed line", C, 0, window::isWhite},
    {"left focus, start of the incident ray", -C, 0, window::isWhite},
};

TEST(WindowHyperbola, RaysDashedLineBranchesAndAsymptotes)
{
    Program program(ANSWERS);
    ASSERT_TRUE(program.waitForWindow()) << "no window with the axes";
    const Image image = program.waitForImage([](const Image &i) {
        return near(i, along(F1, Q, 0.5), window::looksGreen) > 0;
    });
    ASSERT_EQ(image.width, 500);
    ASSERT_EQ(image.height, 500);

    for (const double t : {0.25, 0.5, 0.75})
        EXPECT_GT(near(image, along(F1, Q, t), window::looksGreen), 0)
            << "incident ray at " << t;
    // The reflected ray goes on from Q away from F2, as far as F2 is from
    // Q, and no farther.
    for (const double t : {0.1, 0.5, 0.9})
        EXPECT_GT(near(image, along(Q, REFLECTED_END, t), window::looksGreen),
                  0)
            << "reflected ray at " << t;
    EXPECT_EQ(near(image, along(Q, REFLECTED_END, 1.15), window::looksGreen,
                   2),
              0)
        << "the reflected ray stops";

    // The dashed line, column by column from Q to F2: 8 bits on, 8 off,
    // 3 pixels each, so stretches of about 24 pixels. The white y axis is
    // drawn over it and is left out.
    struct Run {
        bool lit;
        int first, last;
    };
    std::vector<Run> runs;
    const int from = int(std::ceil(column(Q.x))) + 2;
    const int to = int(std::floor(column(F2.x))) - 2;
    for (int x = from; x <= to; ++x) {
        if (std::abs(x - CENTRE) <= 3)
            continue;
        const double t = (x - column(Q.x)) / (column(F2.x) - column(Q.x));
        const int y = int(std::lround(row(along(Q, F2, t).y)));
        const bool lit =
            image.count(x, y - NEAR, x + 1, y + NEAR + 1, window::looksGreen) >
            0;
        if (runs.empty() || runs.back().lit != lit)
            runs.push_back({lit, x, x});
        else
            runs.back().last = x;
    }
    std::string seen;
    for (const Run &r : runs)
        seen += (r.lit ? " lit " : " dark ") + std::to_string(r.first) + "-" +
                std::to_string(r.last);
    ASSERT_GE(runs.size(), 3u) << seen;
    EXPECT_TRUE(runs.front().lit) << "the pattern starts lit at Q:" << seen;
    bool dashed = false;
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        const int span = runs[i].last - runs[i].first + 1;
        dashed = dashed || (!runs[i].lit && span >= 18 && span <= 30 &&
                            runs[i - 1].last - runs[i - 1].first >= 14 &&
                            runs[i + 1].last - runs[i + 1].first >= 14);
    }
    EXPECT_TRUE(dashed) << "a dark stretch of about 24 pixels between two "
                           "lit ones:"
                        << seen;

    for (const double y : {-10.0, -6.0, 6.0, 10.0}) {
        const Point right = branch(y);
        EXPECT_GT(near(image, right, window::looksGrey), 0)
            << "right branch at y " << y;
        EXPECT_GT(near(image, {-right.x, y}, window::looksGrey), 0)
            << "left branch at y " << y;
    }
    // Slopes 4/3 and -4/3, between the branches (below the axis, clear of
    // the rays) and out beyond them.
    for (const double x : {-6.0, -1.5, 6.0}) {
        const Point rising{x, B / A * x};
        EXPECT_GT(near(image, rising, window::looksGrey), 0)
            << "rising asymptote at x " << x;
        const Point falling{-x, B / A * x};
        EXPECT_GT(near(image, falling, window::looksGrey), 0)
            << "falling asymptote at x " << -x;
    }
    window::expectAllShow(image, AXES_ON_TOP, 0);
    window::keepPictureIfFailed(image);
}

TEST(WindowHyperbola, EveryRedrawWritesTheTwoEquationsAfterTheDialogue)
{
    Program program(ANSWERS);
    ASSERT_TRUE(program.waitForWindow());
    const std::string first =
        program.output(DIALOGUE.size() + EQUATIONS.size(), window::DEADLINE);
    ASSERT_GE(first.size(), DIALOGUE.size() + EQUATIONS.size()) << first;
    auto frames = [&](const std::string &out) {
        return window::expectDialogueThenFrames(out, DIALOGUE, EQUATIONS);
    };
    const size_t before = frames(first);
    EXPECT_GE(before, 1u);

    program.expose();
    const std::string later =
        program.output(first.size() + EQUATIONS.size(), window::DEADLINE);
    EXPECT_GT(frames(later), before) << "a redraw writes the lines again";
}

} // namespace
