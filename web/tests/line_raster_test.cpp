// The screen-space geometry of wide and stippled lines, case by case: where
// the dashes fall, the rectangle of a wide line, the cut at the near plane
// and at the edges of the view. Runs under node; prints "N passed, N
// failed" and fails when any case does.
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "check.h"
#include "line_raster.h"

namespace {

// The tolerance is absolute, which suits the small pixel and fraction values compared here. A NaN
// on either side makes the comparison false, so a case expecting a number fails on it.
bool close(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

using Dashes = std::vector<std::pair<double, double>>;

// Collects what forEachDash hands its callback, in the order of the calls. Each pair is the start
// and end of a dash as fractions of the way from a to b, not as pixels.
Dashes dashes(WindowPoint a, WindowPoint b, int factor, unsigned short pattern,
              double from, double to)
{
    Dashes found;
    forEachDash(a, b, factor, pattern, from, to,
                [&](double f, double t) { found.push_back({f, t}); });
    return found;
}

// The sizes are compared first because the loop indexes b by a's length. Order matters too: the
// same dashes reported in another order are a difference.
bool same(const Dashes &a, const Dashes &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!close(a[i].first, b[i].first) || !close(a[i].second, b[i].second))
            return false;
    return true;
}

// The expected fractions are pixels over the length along the longer axis. Pattern 0x00FF has 8
// bits set, each repeated 3 times, so 24 px on and 24 px off: over 100 px that gives 0 to 0.24,
// 0.48 to 0.72, and a last dash cut short at 1. Over 60 px the same 24 px is 0.4.
void dashCases()
{
    struct Case {
        const char *what;
        WindowPoint a, b;
        int factor;
        unsigned short pattern;
        double from, to;
        Dashes expected;
    };
    const Case cases[] = {
        {"0x00FF by 3 along 100 px: 24 on, 24 off from the start",
         {0, 0}, {100, 0}, 3, 0x00FF, 0, 1,
         {{0, 0.24}, {0.48, 0.72}, {0.96, 1}}},
        {"counted along the major axis: 60 px in x, 30 in y",
         {0, 0}, {60, 30}, 3, 0x00FF, 0, 1, {{0, 0.4}, {0.8, 1}}},
        {"the same backwards: the pattern starts at the first vertex",
         {60, 30}, {0, 0}, 3, 0x00FF, 0, 1, {{0, 0.4}, {0.8, 1}}},
        {"cut off in front: the phase stays that of the first vertex",
         {0, 0}, {100, 0}, 3, 0x00FF, 0.3, 1, {{0.48, 0.72}, {0.96, 1}}},
        {"cut inside a dash: the dash starts at the cut",
         {0, 0}, {100, 0}, 3, 0x00FF, 0.1, 0.5, {{0.1, 0.24}, {0.48, 0.5}}},
        {"a solid pattern is one dash", {0, 0}, {10, 5}, 1, 0xFFFF, 0, 1,
         {{0, 1}}},
        {"bit 0 first: 0xFF00 starts with a gap", {0, 0}, {0, 32}, 2, 0xFF00,
         0, 1, {{0.5, 1}}},
        {"a segment of no length has no dashes", {5, 5}, {5, 5}, 3, 0x00FF,
         0, 1, {}},
    };
    for (const Case &c : cases)
        check(same(dashes(c.a, c.b, c.factor, c.pattern, c.from, c.to),
                   c.expected),
              c.what);
}

// The corners go round the rectangle: c[0] and c[1] on one side of the line, c[2] and c[3] back
// along the other. For (3, 4), of length 5, the unit normal is (-4/5, 3/5), and half of the 2 px
// width leaves it at (-0.8, 0.6).
void wideLineCases()
{
    WindowPoint c[4];
    check(wideLineCorners({0, 0}, {10, 0}, 2, c) && close(c[0].y, 1) &&
              close(c[1].x, 10) && close(c[2].y, -1) && close(c[3].x, 0),
          "2 px wide horizontal line: 1 px on each side");
    check(wideLineCorners({0, 0}, {3, 4}, 2, c) && close(c[0].x, -0.8) &&
              close(c[0].y, 0.6),
          "slanted line: the sides are perpendicular to it");
    check(!wideLineCorners({1, 1}, {1, 1}, 2, c), "no length, no rectangle");
}

void clipCases()
{
    ClipPoint front = {0, 0, 0, 1};
    // The end behind is moved in place. z + w goes from 1 to -2, so it is 0 a third of the way
    // along: z = -3 / 3 = -1, while w stays 1.
    ClipPoint behind = {0, 0, -3, 1}; // z + w = -2
    check(clipToNearPlane(front, behind) && close(behind.z, -1) &&
              close(behind.w, 1),
          "a segment through the near plane ends on it");
    ClipPoint b1 = {0, 0, -3, 1}, b2 = {1, 1, -5, 2};
    check(!clipToNearPlane(b1, b2), "wholly behind the near plane: nothing");

    const Viewport view = {0, 0, 100, 100};
    double from, to;
    // The line is 300 px long and enters the view after 100 px and leaves after 200 px, hence 1/3
    // and 2/3.
    check(visibleRange({-100, 50}, {200, 50}, view, 0, from, to) &&
              close(from, 1.0 / 3) && close(to, 2.0 / 3),
          "a line across the view: its middle third");
    check(!visibleRange({-100, 150}, {200, 150}, view, 10, from, to),
          "a line above the view: nothing");
    check(!visibleRange({NAN, 0}, {1, 1}, view, 10, from, to),
          "not a number: nothing");
    // With w = 2 the division by w still gives 0, the middle of the range on both axes.
    const WindowPoint centre = toWindow({0, 0, 0, 2}, {0, 0, 500, 500});
    check(close(centre.x, 250) && close(centre.y, 250),
          "the origin of clip space is the viewport's centre");
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 1};
    const ClipPoint moved = toClip(shift, identity, 1, 1, 1);
    check(close(moved.x, 3) && close(moved.y, 4) && close(moved.z, 5) &&
              close(moved.w, 1),
          "column-major translation");
}

} // namespace

// The program's camera on a 500 x 500 viewport: 8.66 pixels a unit, so the
// canvas shows 28.87 units each way, and 4 pixels more is 0.46 units.
void cullingCases()
{
    float projection[16], modelview[16];
    const Matrix4 p = perspectiveMatrix(60, 1, 1, 1000);
    // Every fifth entry of a 4 x 4 matrix stored in one row of 16 is on its diagonal, so this
    // leaves the modelview an identity until the eye's distance is set below.
    for (int i = 0; i < 16; ++i) {
        projection[i] = float(p[i]);
        modelview[i] = i % 5 == 0 ? 1.0f : 0.0f;
    }
    modelview[14] = -50; // the eye 50 units in front of the plane
    // The last argument is the margin in pixels. At 8.66 px a unit, 29.2 lies 252.9 px from the
    // centre, inside 250 + 4, while 29.5 lies 255.5 px away and is culled.
    const PointCulling culling(modelview, projection, {0, 0, 500, 500}, 4);
    const struct {
        const char *what;
        double x, y, z;
        bool shows;
    } rows[] = {
        {"the origin", 0, 0, 0, true},
        {"at the right edge", 28.8, 0, 0, true},
        {"within the margin", 29.2, 0, 0, true},
        {"past the margin", 29.5, 0, 0, false},
        {"below the canvas", 0, -40, 0, false},
        {"a tangent point far out", -25000, 3, 0, false},
        {"behind the eye", 0, 0, 60, false},
        {"not a number: left to GL", std::nan(""), 0, 0, true},
    };
    for (const auto &row : rows)
        check(culling.shows(row.x, row.y, row.z) == row.shows, row.what);
    // A default-built culling has no matrices to judge by, so it must let even a point at 1e30
    // through.
    check(PointCulling().shows(1e30, 0, 0), "no culling: every point shows");
}

int main()
{
    dashCases();
    wideLineCases();
    clipCases();
    cullingCases();
    return checkSummary();
}
