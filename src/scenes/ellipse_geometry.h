// What the ellipse scene draws and writes, computed without GL: the outline
// points, the foci, the reflection point and its tangent, the tangent's
// point runs, and the coefficients of the two ray equations.
#ifndef CONICS_SCENES_ELLIPSE_GEOMETRY_H
#define CONICS_SCENES_ELLIPSE_GEOMETRY_H

constexpr float OUTLINE_END = 360.0f;  // degrees: the outline stops here
constexpr double OUTLINE_STEP = 0.1;   // degrees between outline points
constexpr double TANGENT_STEP = 0.01;  // units between tangent points
constexpr float TANGENT_BOUND = 100.0f; // a run stops at +-100 units

struct Point2 {
    float x, y;
};

// The point of the ellipse with semi-axes a (along x) and b (along y) at
// the parametric angle t degrees.
Point2 ellipsePoint(float a, float b, float t);

// Calls emit(Point2) once per tenth of a degree, from 0 up to 360.
template <class Emit>
void walkEllipseOutline(float a, float b, Emit emit)
{
    for (float t = 0.0f; t < OUTLINE_END;
         t = static_cast<float>(t + OUTLINE_STEP))
        emit(ellipsePoint(a, b, t));
}

struct EllipseReflection {
    float c;   // focal distance: foci at (-c, 0) and (c, 0)
    float r;   // the ray angle in radians
    Point2 p;  // reflection point P = (X0, Y0)
    float k;   // slope of the tangent at P (minus infinity at 0 degrees)
};

// The ray from the left focus strikes the ellipse at the parametric angle
// angleDegrees (a whole number from 0 to 359).
EllipseReflection ellipseReflection(float a, float b, float angleDegrees);

// A tangent run starts at P and steps one coordinate by 0.01 per point.
enum class RunAxis { X, Y };
struct TangentRun {
    RunAxis axis; // X: x is stepped, y follows the line; Y: the reverse
    bool up;      // true: step +0.01 while below bound, else -0.01 above it
    float bound;
};
struct TangentRuns {
    TangentRun first, second;
};

// Which two runs draw the tangent at the given angle (0 to 359 degrees).
TangentRuns tangentRuns(float angleDegrees);

// The point of the tangent through P whose stepped coordinate is v.
Point2 tangentPoint(const EllipseReflection &e, RunAxis axis, float v);

// The stepped coordinate after v, rounded to a float.
float nextRunValue(float v, bool up);

// Calls emit(Point2) for each point of the run. The bound is tested before
// each point, so a start beyond it (or a NaN start) emits nothing. A run
// also ends where a step leaves its coordinate unchanged (a start beyond
// 262144 units, or at infinity): it would never reach its bound.
template <class Emit>
void walkTangentRun(const EllipseReflection &e, const TangentRun &run,
                    Emit emit)
{
    float v = run.axis == RunAxis::X ? e.p.x : e.p.y;
    while (run.up ? v < run.bound : v > run.bound) {
        emit(tangentPoint(e, run.axis, v));
        const float next = nextRunValue(v, run.up);
        if (next == v)
            break;
        v = next;
    }
}

// y = slope * x + intercept.
struct RayEquation {
    float slope, intercept;
};
struct RayEquations {
    RayEquation incident;  // through the left focus and P
    RayEquation reflected; // through P and the right focus
};

RayEquations rayEquations(const EllipseReflection &e);

#endif
