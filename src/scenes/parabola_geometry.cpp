// Parabola geometry, computed in double and rounded to float at each stored
// value.
#include "parabola_geometry.h"

#include <cmath>

#include "scene_parameters.h"

ParabolaRay parabolaRay(float p, float fraction)
{
    ParabolaRay ray;
    ray.focus = parabolaFocus(p);
    ray.x1 = static_cast<float>(double(ray.focus) * fraction);
    const float twicePX = static_cast<float>(2.0 * p * ray.x1);
    ray.y1 = -static_cast<float>(std::sqrt(double(twicePX)));
    return ray;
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

float parabolaRaySlope(const ParabolaRay &ray)
{
    return static_cast<float>(double(ray.y1) /
                              (double(ray.x1) - ray.focus));
}

float parabolaRayOffset(const ParabolaRay &ray)
{
    return static_cast<float>(double(ray.focus) * ray.y1 /
                              (double(ray.x1) - ray.focus));
}
