// What the hyperbola scene draws and writes, computed without GL: the
// branch points, the asymptote slope, the foci, the reflection point, the
// shift of the reflected ray and the two ray lines.
#ifndef CONICS_GEOMETRY_HYPERBOLA_GEOMETRY_H
#define CONICS_GEOMETRY_HYPERBOLA_GEOMETRY_H

#include <cstdint>

#include "geometry/plane.h"
#include "geometry/ray_lines.h"

constexpr float HYPERBOLA_BRANCH_Y_FROM = -20.0f; // first height, units
constexpr float HYPERBOLA_BRANCH_Y_TO = 20.0f;    // heights stay below this
constexpr double HYPERBOLA_BRANCH_Y_STEP = 0.01;  // added in double, as float

// x >= 0 on the right branch of x^2/a^2 - y^2/b^2 = 1 at height y; the
// left branch is its mirror image.
float hyperbolaBranchAbscissa(float a, float b, float y);

// Calls emit(Point2) for (x, y) and then (-x, y) at each height y from -20
// up to 20 in steps of 0.01.
template <class Emit>
void forEachHyperbolaBranchPoint(float a, float b, Emit emit)
{
    for (float y = HYPERBOLA_BRANCH_Y_FROM; y < HYPERBOLA_BRANCH_Y_TO;
         y = static_cast<float>(y + HYPERBOLA_BRANCH_Y_STEP)) {
        const float x = hyperbolaBranchAbscissa(a, b, y);
        emit(Point2{x, y});
        emit(Point2{-x, y});
    }
}

struct HyperbolaGeometry {
    float m;      // slope b / a of the asymptotes
    float c;      // focal distance: F1 = (-c, 0), F2 = (c, 0)
    float y1;     // height f * c of the reflection point from the axis
    float x1;     // distance of the reflection point from the y axis
    Point2 q;     // reflection point Q = (-x1, +-y1) on the left branch:
                  // below the axis when raySide is -1, else above it
    float shiftX; // second translation of the reflected ray: -2c - (x1 - c)
};

HyperbolaGeometry hyperbolaGeometry(float a, float b, float rayFraction,
                                    std::int32_t raySide);

// The incident ray through F1 and Q, the reflected ray (and its dashed
// extension) through Q and F2: x = slope * y + offset.
RayLines hyperbolaRayLines(const HyperbolaGeometry &g);

#endif
