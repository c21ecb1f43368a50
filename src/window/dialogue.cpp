// The console dialogue: menu, the chosen curve's parameters, the echo of
// the semi-axes (or P) and the foci, and where the ray strikes.
#include "window/dialogue.h"

#include <cstdint>
#include <iostream>
#include <optional>

#include "geometry/curve.h"
#include "geometry/scene_parameters.h"

namespace {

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

void askEllipse()
{
    std::cout << "Unesite poluprecnike elipse:";
    std::cin >> scene.ellipseA >> scene.ellipseB;
    const float c = ellipseFocalDistance(scene.ellipseA, scene.ellipseB);
    std::cout << "Vrednosti poluprecnika: " << scene.ellipseA << " i "
              << scene.ellipseB << std::endl
              << "Zize: " << c << " i " << -c << std::endl;
    std::cout << "Unesite ugao za odbitak zraka:";
    std::cin >> scene.rayAngle;
    scene.rayAngle = normaliseAngle(scene.rayAngle);
}

void askHyperbola()
{
    std::cout << "Unesite poluprecnike hiperbole:";
    std::cin >> scene.hyperbolaA >> scene.hyperbolaB;
    const float c = hyperbolaFocalDistance(scene.hyperbolaA, scene.hyperbolaB);
    std::cout << "Vrednosti poluprecnika: " << scene.hyperbolaA << " i "
              << scene.hyperbolaB << std::endl
              << "'Zize: " << c << " i " << -c << std::endl;
    askRayPlacement();
}

void askParabola()
{
    std::cout << "Unesite parametar P:";
    std::cin >> scene.parabolaP;
    std::cout << "Parametar P je: " << scene.parabolaP << std::endl
              << "Ziza: " << parabolaFocus(scene.parabolaP) << std::endl;
    askRayPlacement();
}

} // namespace

void runDialogue()
{
    std::cout << "Izaberite krivu za iscrtavanje:" << std::endl
              << "1 - Elipsa" << std::endl
              << "2 - Hiperbola" << std::endl
              << "3 - Parabola" << std::endl;
    std::cin >> scene.curveKind;

    // Any other answer asks nothing more: the window shows the axes alone.
    const std::optional<Curve> curve = curveOf(scene.curveKind);
    if (!curve)
        return;
    switch (*curve) {
    case Curve::Ellipse: askEllipse(); break;
    case Curve::Hyperbola: askHyperbola(); break;
    case Curve::Parabola: askParabola(); break;
    }
}
