// The single scene record (zero-initialised, static storage) and the focal
// values computed from it.
#include "scene_parameters.h"

#include <cmath>

SceneParameters scene;

// Squares and their difference in double, rounded once to float; the root
// of that float taken in double and rounded again.
float ellipseFocalDistance(float a, float b)
{
    const float squares = static_cast<float>(double(a) * a - double(b) * b);
    return static_cast<float>(std::sqrt(double(squares)));
}

float hyperbolaFocalDistance(float a, float b)
{
    const float squares = static_cast<float>(double(a) * a + double(b) * b);
    return static_cast<float>(std::sqrt(double(squares)));
}

float parabolaFocus(float p)
{
    return static_cast<float>(double(p) * 0.5);
}
