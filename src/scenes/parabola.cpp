// The parabola scene: the curve y^2 = 2 P x, its focus and directrix, the
// ray from the focus and its reflection parallel to the axis, and the two
// ray equations. Reads parabolaP and rayFraction (raySide plays no part).
#include <iostream>

#include <GL/gl.h>

#include "scene_parameters.h"
#include "parabola_geometry.h"
#include "scenes.h"

namespace {

constexpr float CURVE_X_FROM = -20.0f; // curve abscissas, units
constexpr float CURVE_X_TO = 20.0f;    // exclusive
constexpr double CURVE_X_STEP = 0.01;
constexpr float REFLECTED_RAY_END = 1000.0f; // abscissa of its far end
constexpr float DIRECTRIX_HALF_LENGTH = 100.0f;
constexpr float RAY_COLOUR[3] = {0.5f, 0.5f, 0.0f};       // olive
constexpr float DIRECTRIX_COLOUR[3] = {1.0f, 1.0f, 0.0f}; // yellow
const char *const EQUATION_PREFIX = "Jednacina zraka --- y = ";

void drawCurve(float p)
{
    glBegin(GL_POINTS);
    for (float x = CURVE_X_FROM; x < CURVE_X_TO;
         x = static_cast<float>(x + CURVE_X_STEP)) {
        if (!parabolaHasPointAt(p, x))
            continue; // the root would not be a real number
        const float y = parabolaOrdinate(p, x);
        glVertex3f(x, y, 0.0f);
        glVertex3f(x, -y, 0.0f);
    }
    glEnd();
}

} // namespace

void drawParabolaScene()
{
    const float p = scene.parabolaP;
    const ParabolaRay ray = parabolaRay(p, scene.rayFraction);

    drawCurve(p);

    glBegin(GL_POINTS);
    glVertex3f(ray.focus, 0.0f, 0.0f);
    glEnd();

    glColor3f(RAY_COLOUR[0], RAY_COLOUR[1], RAY_COLOUR[2]);
    glBegin(GL_LINES);
    glVertex3f(ray.focus, 0.0f, 0.0f);
    glVertex3f(ray.x1, ray.y1, 0.0f);
    glVertex3f(ray.x1, ray.y1, 0.0f);
    glVertex3f(REFLECTED_RAY_END, ray.y1, 0.0f);
    glEnd();

    glColor3f(DIRECTRIX_COLOUR[0], DIRECTRIX_COLOUR[1], DIRECTRIX_COLOUR[2]);
    glBegin(GL_LINES);
    glVertex3f(-ray.focus, -DIRECTRIX_HALF_LENGTH, 0.0f);
    glVertex3f(-ray.focus, DIRECTRIX_HALF_LENGTH, 0.0f);
    glEnd();

    std::cout << EQUATION_PREFIX << parabolaRaySlope(ray) << " * x - "
              << parabolaRayOffset(ray) << std::endl;
    std::cout << EQUATION_PREFIX << ray.y1 << std::endl;
}
