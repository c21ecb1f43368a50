// The ellipse scene's geometry. Every value is a float; the arithmetic is
// done in double and rounded to a float at each step written out below.
#include "geometry/ellipse_geometry.h"

#include <cmath>

#include "geometry/curve_table.h"
#include "geometry/scene_parameters.h"

namespace {

// Angles (degrees) where the tangent changes the way it is drawn.
constexpr float QUARTER_TURN = 90.0f;
constexpr float HALF_TURN = 180.0f;
constexpr float THREE_QUARTERS = 270.0f;

constexpr EllipseTangentRun X_UP{EllipseTangentAxis::X, true,
                                 ELLIPSE_TANGENT_BOUND};
constexpr EllipseTangentRun X_DOWN{EllipseTangentAxis::X, false,
                                   -ELLIPSE_TANGENT_BOUND};
constexpr EllipseTangentRun Y_UP{EllipseTangentAxis::Y, true,
                                 ELLIPSE_TANGENT_BOUND};
constexpr EllipseTangentRun Y_DOWN{EllipseTangentAxis::Y, false,
                                   -ELLIPSE_TANGENT_BOUND};

// Degrees to radians, rounded to a float.
float radians(float degrees)
{
    return static_cast<float>(double(degrees) * double(DEG_TO_RAD));
}

} // namespace

Point2 ellipsePoint(float a, float b, float degrees)
{
    const float angle = radians(degrees);
    const float cosine = static_cast<float>(std::cos(double(angle)));
    const float sine = static_cast<float>(std::sin(double(angle)));
    return {static_cast<float>(double(cosine) * a),
            static_cast<float>(double(sine) * b)};
}

EllipseGeometry ellipseGeometry(float a, float b, float angleDegrees)
{
    EllipseGeometry g;
    g.c = ellipseFocalDistance(a, b);
    g.p = ellipsePoint(a, b, angleDegrees);
    g.k = static_cast<float>(-(double(b) * b) / (double(a) * a) *
                             (double(g.p.x) / g.p.y));
    return g;
}

RayLines ellipseRayLines(const EllipseGeometry &g)
{
    const double c = g.c;
    const double x0 = g.p.x;
    const double y0 = g.p.y;
    RayLines lines;
    lines.incident.slope = static_cast<float>(y0 / (x0 + c));
    lines.incident.offset = static_cast<float>(c * y0 / (x0 + c));
    lines.reflected.slope = static_cast<float>(y0 / (x0 - c));
    // Negated after the product: where c * y0 is not a number (an infinite
    // focal distance at y0 = 0) the sign of that NaN is then the same
    // whatever the compiler (GCC's optimiser already moves the minus there).
    lines.reflected.offset = static_cast<float>(-(c * y0) / (x0 - c));
    setRayForms(Curve::Ellipse, lines);
    return lines;
}

EllipseTangentRuns ellipseTangentRuns(float angleDegrees)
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

Point2 ellipseTangentPoint(const EllipseGeometry &g, EllipseTangentAxis axis,
                           float v)
{
    const double x0 = g.p.x;
    const double y0 = g.p.y;
    if (axis == EllipseTangentAxis::X)
        return {v, static_cast<float>(y0 + double(g.k) * (double(v) - x0))};
    // At 0 degrees k is minus infinity and the quotient is zero: x = X0.
    return {static_cast<float>(x0 + (double(v) - y0) / double(g.k)), v};
}

float ellipseNextRunValue(float v, bool up)
{
    return static_cast<float>(up ? v + ELLIPSE_TANGENT_STEP
                                 : v - ELLIPSE_TANGENT_STEP);
}
