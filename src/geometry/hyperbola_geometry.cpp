// The hyperbola scene's numbers. Arithmetic in double, each named value
// rounded to float where it is formed.
#include "geometry/hyperbola_geometry.h"

#include <cmath>

#include "geometry/curve_table.h"
#include "geometry/scene_parameters.h"

namespace {

// Turns the semi-axes, the fraction and the side into the reflection point, then into the two ray
// lines. hyperbolaGeometry comes first, since hyperbolaRayLines reads its c, x1 and q. Both lines
// are solved for x, so their slopes divide by q.y.
constexpr std::int32_t BELOW_THE_AXIS = -1; // the raySide answer for below

} // namespace

float hyperbolaBranchAbscissa(float a, float b, float y)
{
    const float under = static_cast<float>(double(y) * y / (double(b) * b) + 1);
    const float root = static_cast<float>(std::sqrt(double(under)));
    return static_cast<float>(double(a) * root);
}

HyperbolaGeometry hyperbolaGeometry(float a, float b, float rayFraction,
                                    std::int32_t raySide)
{
    HyperbolaGeometry g;
    g.m = static_cast<float>(double(b) / a);
    g.c = hyperbolaFocalDistance(a, b);
    g.y1 = static_cast<float>(double(rayFraction) * g.c);
    g.x1 = hyperbolaBranchAbscissa(a, b, g.y1);
    // With a = 3, b = 4 and fraction 0.8, c is 5, y1 is 4 and x1 about 4.243, so side -1 gives
    // (-4.243, -4).
    g.q = {-g.x1, raySide == BELOW_THE_AXIS ? -g.y1 : g.y1};
    g.shiftX = static_cast<float>(-2.0 * g.c - (double(g.x1) - g.c));
    return g;
}

RayLines hyperbolaRayLines(const HyperbolaGeometry &g)
{
    RayLines lines;
    // Fraction 0 makes q.y zero, which leaves no finite slope.
    lines.incident.slope = static_cast<float>((double(g.c) - g.x1) / g.q.y);
    lines.incident.offset = -g.c;
    lines.reflected.slope = static_cast<float>(-(double(g.c) + g.x1) / g.q.y);
    lines.reflected.offset = g.c;
    setRayForms(Curve::Hyperbola, lines);
    return lines;
}
