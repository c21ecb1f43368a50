// The console dialogue: menu, the chosen curve's parameters, the echo of
// the semi-axes (or P) and the foci, and where the ray strikes.
#include "dialogue.h"

#include <cmath>
#include <cstdint>
#include <iostream>

#include "scene_parameters.h"

namespace {

constexpr std::int32_t FULL_TURN = 360;      // degrees
constexpr double INT32_LIMIT = 2147483648.0; // 2^31

// Hyperbola and parabola: the strike fraction and the side.
void askRayPlacement()
{
    std::cout << "Unesite parametar (manji od 1) po kojem se zrak odbija:";
    std::cin >> scene.rayFraction;
    scene.rayFraction = storedFraction(scene.rayFraction);
    std::cout << "Unesite:" << std::endl
              << "1 - Za odbitak duz pozitivne ose" << std::endl
              << "-1 - Za odbitak duz negativne ose" << std::endl;
    std::cin >> scene.raySide;
}

} // namespace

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

void runDialogue()
{
    std::cout << "Izaberite krivu za iscrtavanje:" << std::endl
              << "1 - Elipsa" << std::endl
              << "2 - Hiperbola" << std::endl
              << "3 - Parabola" << std::endl;
    std::cin >> scene.curveKind;

    if (scene.curveKind == CURVE_ELLIPSE) {
        std::cout << "Unesite poluprecnike elipse:";
        std::cin >> scene.ellipseA >> scene.ellipseB;
        const float c = ellipseFocalDistance(scene.ellipseA, scene.ellipseB);
        std::cout << "Vrednosti poluprecnika: " << scene.ellipseA << " i "
                  << scene.ellipseB << std::endl
                  << "Zize: " << c << " i " << -c << std::endl;
        std::cout << "Unesite ugao za odbitak zraka:";
        std::cin >> scene.rayAngle;
        scene.rayAngle = normaliseAngle(scene.rayAngle);
    } else if (scene.curveKind == CURVE_HYPERBOLA) {
        std::cout << "Unesite poluprecnike hiperbole:";
        std::cin >> scene.hyperbolaA >> scene.hyperbolaB;
        const float c =
            hyperbolaFocalDistance(scene.hyperbolaA, scene.hyperbolaB);
        std::cout << "Vrednosti poluprecnika: " << scene.hyperbolaA << " i "
                  << scene.hyperbolaB << std::endl
                  << "'Zize: " << c << " i " << -c << std::endl;
        askRayPlacement();
    } else if (scene.curveKind == CURVE_PARABOLA) {
        std::cout << "Unesite parametar P:";
        std::cin >> scene.parabolaP;
        std::cout << "Parametar P je: " << scene.parabolaP << std::endl
                  << "Ziza: " << parabolaFocus(scene.parabolaP) << std::endl;
        askRayPlacement();
    }
}
