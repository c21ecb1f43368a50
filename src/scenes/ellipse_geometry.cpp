// The ellipse scene's geometry. Every value is a float; the arithmetic is
// done in double and rounded to a float at each step written out below.
#include "scenes/ellipse_geometry.h"

#include <cmath>

#include "scene_parameters.h"

namespace {

// Angles (degrees) where the tangent changes the way it is drawn.
constexpr float QUARTER_TURN = 90.0f;
constexpr float HALF_TURN = 180.0f;
constexpr float THREE_QUARTERS = 270.0f;

constexpr TangentRun X_UP{RunAxis::X, true, TANGENT_BOUND};
constexpr TangentRun X_DOWN{RunAxis::X, false, -TANGENT_BOUND};
constexpr TangentRun Y_UP{RunAxis::Y, true, TANGENT_BOUND};
constexpr TangentRun Y_DOWN{RunAxis::Y, false, -TANGENT_BOUND};

// Degrees to radians, rounded to a float.
float radians(float degrees)
{
    return static_cast<float>(double(degrees) * double(DEG_TO_RAD));
}

} // namespace

Point2 ellipsePoint(float a, float b, float t)
{
    const float angle = radians(t);
    const float cosine = static_cast<float>(std::cos(double(angle)));
    const float sine = static_cast<float>(std::sin(double(angle)));
    return {static_cast<float>(double(cosine) * a),
            static_cast<float>(double(sine) * b)};
}

EllipseReflection ellipseReflection(float a, float b, float angleDegrees)
{
    EllipseReflection e;
    e.c = ellipseFocalDistance(a, b);
    e.r = radians(angleDegrees);
    e.p = ellipsePoint(a, b, angleDegrees);
    e.k = static_cast<float>(-(double(b) * b) / (double(a) * a) *
                             (double(e.p.x) / e.p.y));
    return e;
}

TangentRuns tangentRuns(float angleDegrees)
{
    const float t = angleDegrees;
    if (t == 0.0f)
        return {Y_UP, Y_DOWN};
    if (t < QUARTER_TURN)
        return {X_UP, Y_UP};
    if (t == QUARTER_TURN)
        return {X_UP, X_DOWN};
    if (t < HALF_TURN)
        return {X_UP, Y_DOWN};
    if (t == HALF_TURN)
        return {Y_UP, Y_DOWN};
    if (t < THREE_QUARTERS)
        return {X_DOWN, X_UP};
    if (t == THREE_QUARTERS)
        return {X_UP, X_DOWN};
    return {X_DOWN, X_UP};
}

Point2 tangentPoint(const EllipseReflection &e, RunAxis axis, float v)
{
    const double x0 = e.p.x;
    const double y0 = e.p.y;
    if (axis == RunAxis::X)
        return {v, static_cast<float>(y0 + double(e.k) * (double(v) - x0))};
    // At 0 degrees k is minus infinity and the quotient is zero: x = X0.
    return {static_cast<float>(x0 + (double(v) - y0) / double(e.k)), v};
}

float nextRunValue(float v, bool up)
{
    return static_cast<float>(up ? v + TANGENT_STEP : v - TANGENT_STEP);
}

RayEquations rayEquations(const EllipseReflection &e)
{
    const double c = e.c;
    const double x0 = e.p.x;
    const double y0 = e.p.y;
    RayEquations eq;
    eq.incident.slope = static_cast<float>(y0 / (x0 + c));
    eq.incident.intercept = static_cast<float>(c * y0 / (x0 + c));
    eq.reflected.slope = static_cast<float>(y0 / (x0 - c));
    eq.reflected.intercept = static_cast<float>(-c * y0 / (x0 - c));
    return eq;
}
