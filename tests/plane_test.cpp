// The plane module: cutting a line at a box, as the figure's frame and the
// web layer's viewport use it, and GLU's two camera matrices, worked out
// on paper.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "geometry/plane.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const Box TEN = {0, 0, 10, 10}; // the square 0..10 by 0..10

struct ClipRow {
    const char *what;
    Point2d start, direction;
    double from, to;           // the range given
    bool kept;                 // whether any part is in the box
    double keptFrom, keptTo;   // the range left, when kept
};

const ClipRow CLIP_ROWS[] = {
    {"segment inside stays whole", {2, 2}, {6, 6}, 0, 1, true, 0, 1},
    {"segment out through the right side", {5, 5}, {10, 0}, 0, 1, true, 0,
     0.5},
    {"segment in through the bottom", {5, -5}, {0, 10}, 0, 1, true, 0.5, 1},
    {"whole line along the diagonal", {5, 5}, {1, 1}, -INF, INF, true, -5, 5},
    {"whole line on the left edge", {0, 5}, {0, 1}, -INF, INF, true, -5, 5},
    {"corner touched at one point", {10, 10}, {1, 1}, 0, 1, true, 0, 0},
    {"parallel line left of the box", {-1, 5}, {0, 1}, -INF, INF, false, 0,
     0},
    {"segment that stops short", {12, 5}, {1, 0}, 0, 1, false, 0, 0},
    {"line past the corner", {11, 0}, {1, 1}, -INF, INF, false, 0, 0},
    {"parallel at a distance not a number", {NaN, 5}, {0, 1}, -INF, INF,
     false, 0, 0},
};

TEST(PlaneClip, KeepsThePartOfTheLineInsideTheBox)
{
    for (const ClipRow &row : CLIP_ROWS) {
        SCOPED_TRACE(row.what);
        double from = row.from, to = row.to;
        EXPECT_EQ(clipToBox(TEN, row.start, row.direction, from, to),
                  row.kept);
        if (row.kept) {
            EXPECT_DOUBLE_EQ(from, row.keptFrom);
            EXPECT_DOUBLE_EQ(to, row.keptTo);
        }
    }
}

// 90 degrees, twice as wide as high, near 1, far 3: f = 1 / tan(45°) = 1,
// depth 1 - 3 = -2.
TEST(PlaneMatrices, PerspectiveIsGluPerspective)
{
    const Matrix4 m = perspectiveMatrix(90.0, 2.0, 1.0, 3.0);
    const double expected[16] = {0.5, 0, 0, 0, 0, 1, 0, 0,
                                 0, 0, -2, -1, 0, 0, -3, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-15) << "element " << i;
}

// From (1, 2, 3) towards (4, 6, 3) with z up: forward (0.6, 0.8, 0), side
// forward x up = (0.8, -0.6, 0), up side x forward = (0, 0, 1). The rows
// are side, up and -forward; the last column is GLU's translation's.
TEST(PlaneMatrices, LookAtRowsAreSideUpAndBackward)
{
    const Matrix4 m = lookAtRotation(1, 2, 3, 4, 6, 3, 0, 0, 1);
    const double expected[16] = {0.8, 0, -0.6, 0, -0.6, 0, -0.8, 0,
                                 0, 1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-15) << "element " << i;
}

// The program's own camera, at (0, 0, 50) looking at the origin, y up,
// needs no rotation at all.
TEST(PlaneMatrices, TheProgramsCameraIsNotRotated)
{
    const Matrix4 m = lookAtRotation(0, 0, 50, 0, 0, 0, 0, 1, 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << "element " << i;
}

} // namespace
