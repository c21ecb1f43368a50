// The console dialogue: menu, the chosen curve's parameters, the echo of
// the semi-axes (or P) and the foci, and where the ray strikes. Its words
// are the text table's, in the current language.
#include "window/dialogue.h"

#include <cstdint>
#include <iostream>
#include <optional>

#include "geometry/curve.h"
#include "geometry/curve_table.h"
#include "geometry/scene_parameters.h"
#include "texts/texts.h"

namespace {

constexpr int SIDE_POSITIVE = 1;  // the side question's answers
constexpr int SIDE_NEGATIVE = -1;

// One line of a menu: the answer, then what it picks.
void writeMenuItem(int answer, TextKey choice)
{
    writeText(std::cout, TextKey::ConsoleMenuItem, answer, text(choice));
    std::cout << std::endl;
}

// Hyperbola and parabola: the strike fraction and the side.
void askRayPlacement()
{
    std::cout << text(TextKey::ConsoleFractionPrompt);
    std::cin >> scene.rayFraction;
    scene.rayFraction = storedFraction(scene.rayFraction);
    std::cout << text(TextKey::ConsoleSidePrompt) << std::endl;
    writeMenuItem(SIDE_POSITIVE, TextKey::ConsoleSidePositive);
    writeMenuItem(SIDE_NEGATIVE, TextKey::ConsoleSideNegative);
    std::cin >> scene.raySide;
}

// The echo of two semi-axes and the foci at c and -c.
void echoAxesAndFoci(float a, float b, float c, TextKey foci)
{
    writeText(std::cout, TextKey::ConsoleAxesEcho, a, b);
    std::cout << std::endl;
    writeText(std::cout, foci, c, -c);
    std::cout << std::endl;
}

void askEllipse()
{
    std::cout << text(TextKey::ConsoleEllipseAxesPrompt);
    std::cin >> scene.ellipseA >> scene.ellipseB;
    echoAxesAndFoci(scene.ellipseA, scene.ellipseB,
                    ellipseFocalDistance(scene.ellipseA, scene.ellipseB),
                    TextKey::ConsoleEllipseFociEcho);
    std::cout << text(TextKey::ConsoleAnglePrompt);
    std::cin >> scene.rayAngle;
    scene.rayAngle = normaliseAngle(scene.rayAngle);
}

void askHyperbola()
{
    std::cout << text(TextKey::ConsoleHyperbolaAxesPrompt);
    std::cin >> scene.hyperbolaA >> scene.hyperbolaB;
    echoAxesAndFoci(scene.hyperbolaA, scene.hyperbolaB,
                    hyperbolaFocalDistance(scene.hyperbolaA, scene.hyperbolaB),
                    TextKey::ConsoleHyperbolaFociEcho);
    askRayPlacement();
}

void askParabola()
{
    std::cout << text(TextKey::ConsoleParabolaPrompt);
    std::cin >> scene.parabolaP;
    writeText(std::cout, TextKey::ConsoleParabolaEcho, scene.parabolaP);
    std::cout << std::endl;
    writeText(std::cout, TextKey::ConsoleParabolaFocusEcho,
              parabolaFocus(scene.parabolaP));
    std::cout << std::endl;
    askRayPlacement();
}

} // namespace

void runDialogue()
{
    std::cout << text(TextKey::ConsoleMenuTitle) << std::endl;
    for (Curve curve : ALL_CURVES)
        writeMenuItem(curveInfo(curve).menuNumber, curveInfo(curve).menuName);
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
