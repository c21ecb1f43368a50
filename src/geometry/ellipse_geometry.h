// What the ellipse scene draws and writes, computed without GL: the outline
// points, the foci, the reflection point and its tangent, the tangent's
// point runs, and the two ray lines.
#ifndef CONICS_GEOMETRY_ELLIPSE_GEOMETRY_H
#define CONICS_GEOMETRY_ELLIPSE_GEOMETRY_H

#include "geometry/plane.h"
#include "geometry/ray_lines.h"

constexpr float ELLIPSE_OUTLINE_FROM = 0.0f; // degrees: the first point
constexpr float ELLIPSE_OUTLINE_TO = 360.0f; // degrees: points stay below
constexpr double ELLIPSE_OUTLINE_STEP = 0.1; // degrees between points
constexpr double ELLIPSE_TANGENT_STEP = 0.01;  // units between tangent points
constexpr float ELLIPSE_TANGENT_BOUND = 100.0f; // a run stops at +-100 units

// The point of the ellipse with semi-axes a (along x) and b (along y) at
// the parametric angle of the given degrees.
Point2 ellipsePoint(float a, float b, float degrees);

// Calls emit(Point2) once per tenth of a degree, from 0 up to 360.
template <class Emit>
void forEachEllipseOutlinePoint(float a, float b, Emit emit)
{
    for (float t = ELLIPSE_OUTLINE_FROM; t < ELLIPSE_OUTLINE_TO;
         t = static_cast<float>(t + ELLIPSE_OUTLINE_STEP))
        emit(ellipsePoint(a, b, t));
}

struct EllipseGeometry {
    float c;  // focal distance: foci at (-c, 0) and (c, 0)
    Point2 p; // reflection point P = (X0, Y0)
    float k;  // slope of the tangent at P (minus infinity at 0 degrees)
};

// The ray from the left focus strikes the ellipse at the parametric angle
// angleDegrees (a whole number from 0 to 359).
EllipseGeometry ellipseGeometry(float a, float b, float angleDegrees);

// The incident ray through the left focus and P, the reflected one through
// P and the right focus: y = slope * x + offset.
RayLines ellipseRayLines(const EllipseGeometry &g);

// A tangent run starts at P and steps one coordinate by 0.01 per point.
enum class EllipseTangentAxis { X, Y };
struct EllipseTangentRun {
    EllipseTangentAxis axis; // X: x stepped, y on the line; Y: the reverse
    bool up; // true: step +0.01 while below bound, else -0.01 above it
    float bound;
};
struct EllipseTangentRuns {
    EllipseTangentRun first, second;
};

// Which two runs draw the tangent at the given angle (0 to 359 degrees).
EllipseTangentRuns ellipseTangentRuns(float angleDegrees);

// The point of the tangent through P whose stepped coordinate is v.
Point2 ellipseTangentPoint(const EllipseGeometry &g, EllipseTangentAxis axis,
                           float v);

// The stepped coordinate after v, rounded to a float.
float ellipseNextRunValue(float v, bool up);

// Calls emit(Point2) for each point of the run. The bound is tested before
// each point, so a start beyond it (or a NaN start) emits nothing. A run
// also ends where a step leaves its coordinate unchanged (a start beyond
// 262144 units, or at infinity): it would never reach its bound.
template <class Emit>
void forEachEllipseTangentPoint(const EllipseGeometry &g,
                                const EllipseTangentRun &run, Emit emit)
{
    float v = run.axis == EllipseTangentAxis::X ? g.p.x : g.p.y;
    while (run.up ? v < run.bound : v > run.bound) {
        emit(ellipseTangentPoint(g, run.axis, v));
        const float next = ellipseNextRunValue(v, run.up);
        if (next == v)
            break;
        v = next;
    }
}

#endif
