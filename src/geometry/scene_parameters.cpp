// The single scene record (zero-initialised, static storage), the focal
// values computed from it, and the angle and fraction rules.
#include "geometry/scene_parameters.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr std::int32_t FULL_TURN = 360;      // degrees
constexpr double INT32_LIMIT = 2147483648.0; // 2^31

} // namespace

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

float normaliseAngle(float degrees)
{
    const double truncated = std::trunc(double(degrees));
    if (truncated > -INT32_LIMIT && truncated < INT32_LIMIT) {
        std::int32_t rest = static_cast<std::int32_t>(truncated) % FULL_TURN;
        if (rest < 0)
            rest += FULL_TURN;
        return static_cast<float>(rest);
    }
    // Beyond the 32-bit range the float is already whole; reduce it exactly.
    // Infinities have no remainder and become 0.
    if (!std::isfinite(truncated))
        return 0.0f;
    double rest = std::fmod(truncated, double(FULL_TURN));
    if (rest < 0)
        rest += FULL_TURN;
    // A negative multiple of 360 (-FLT_MAX is one) leaves -0: + 0.0 makes it 0.
    return static_cast<float>(rest + 0.0);
}

float storedFraction(float fraction)
{
    return fraction < 0 ? fraction * -1 : fraction;
}
