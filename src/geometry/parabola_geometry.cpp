// The parabola scene's numbers. Arithmetic in double, each named value
// rounded to float where it is formed.
#include "geometry/parabola_geometry.h"

#include <cmath>

#include "geometry/curve_table.h"
#include "geometry/scene_parameters.h"

ParabolaGeometry parabolaGeometry(float p, float rayFraction)
{
    ParabolaGeometry g;
    g.focus = parabolaFocus(p);
    g.r.x = static_cast<float>(double(g.focus) * rayFraction);
    const float twicePX = static_cast<float>(2.0 * p * g.r.x);
    g.r.y = -static_cast<float>(std::sqrt(double(twicePX)));
    // The ray leaves parallel to the axis into the curve's opening: to the
    // left where P < 0, where the focus lies left of the vertex.
    g.reflectedDirection = p < 0 ? -1.0f : 1.0f;
    return g;
}

// The product of two floats is exact in sign in double (it cannot
// underflow there), so points whose rounded product would be -0 are not
// taken for real ones.
bool parabolaHasPointAt(float p, float x)
{
    return !(double(x) * p < 0.0);
}

float parabolaOrdinate(float p, float x)
{
    const float product = static_cast<float>(double(x) * (double(p) + p));
    return static_cast<float>(std::sqrt(double(product)));
}

RayLines parabolaRayLines(const ParabolaGeometry &g)
{
    const double run = double(g.r.x) - g.focus;
    RayLines lines;
    lines.incident.slope = static_cast<float>(double(g.r.y) / run);
    lines.incident.offset = static_cast<float>(double(g.focus) * g.r.y / run);
    lines.reflected = {0.0f, g.r.y};
    setRayForms(Curve::Parabola, lines);
    return lines;
}
