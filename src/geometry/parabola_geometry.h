// What the parabola scene draws and writes, computed without GL: the
// points of y^2 = 2 P x, the focus, the reflection point and the two ray
// lines.
#ifndef CONICS_GEOMETRY_PARABOLA_GEOMETRY_H
#define CONICS_GEOMETRY_PARABOLA_GEOMETRY_H

#include "geometry/plane.h"
#include "geometry/ray_lines.h"

constexpr float PARABOLA_CURVE_X_FROM = -20.0f; // first abscissa, units
constexpr float PARABOLA_CURVE_X_TO = 20.0f;    // abscissas stay below this
constexpr double PARABOLA_CURVE_X_STEP = 0.01;  // added in double, as float

// Whether the curve has real points at abscissa x: x p is not negative.
bool parabolaHasPointAt(float p, float x);

// Upper ordinate of the curve at x: the root of x (p + p). Not a number
// where x p is negative.
float parabolaOrdinate(float p, float x);

// Calls emit(Point2) for (x, y) and then (x, -y) at each abscissa x from
// -20 up to 20 in steps of 0.01 where the curve has real points.
template <class Emit>
void forEachParabolaCurvePoint(float p, Emit emit)
{
    for (float x = PARABOLA_CURVE_X_FROM; x < PARABOLA_CURVE_X_TO;
         x = static_cast<float>(x + PARABOLA_CURVE_X_STEP)) {
        if (!parabolaHasPointAt(p, x))
            continue; // the root would not be a real number
        const float y = parabolaOrdinate(p, x);
        emit(Point2{x, y});
        emit(Point2{x, -y});
    }
}

struct ParabolaGeometry {
    float focus;              // h; focus (h, 0), directrix x = -h
    Point2 r;                 // reflection point R = (x1, y1), y1 <= 0: x1 is
                              // the fraction f of the way from vertex to focus
    float reflectedDirection; // +1: the reflected ray runs towards +x, -1: -x
};

// h, R and the reflected ray's direction for parameter p and fraction f.
ParabolaGeometry parabolaGeometry(float p, float rayFraction);

// The incident ray through the focus and R, y = slope * x - offset; the
// reflected one parallel to the axis, y = offset (slope 0).
RayLines parabolaRayLines(const ParabolaGeometry &g);

#endif
