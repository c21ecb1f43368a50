// The parabola scene: the curve y^2 = 2 P x, its focus and directrix, the
// ray from the focus and its reflection parallel to the axis, and the two
// ray equations. Reads parabolaP and rayFraction (raySide plays no part).
#include "window/scenes.h"

#include <iostream>

#include <GL/gl.h>

#include "geometry/parabola_geometry.h"
#include "geometry/scene_parameters.h"
#include "window/draw.h"

namespace {

constexpr float REFLECTED_RAY_REACH = 1000.0f; // its far end, units along x
constexpr float DIRECTRIX_HALF_LENGTH = 100.0f;

} // namespace

void drawParabolaScene()
{
    const float p = scene.parabolaP;
    const ParabolaGeometry g = parabolaGeometry(p, scene.rayFraction);
    const float reflectedEnd = g.reflectedDirection * REFLECTED_RAY_REACH;

    glBegin(GL_POINTS);
    forEachParabolaCurvePoint(p, vertex);
    glEnd();

    glBegin(GL_POINTS);
    glVertex3f(g.focus, 0.0f, 0.0f);
    glEnd();

    setColour(rayColour(Curve::Parabola));
    glBegin(GL_LINES);
    glVertex3f(g.focus, 0.0f, 0.0f);
    vertex(g.r);
    vertex(g.r);
    glVertex3f(reflectedEnd, g.r.y, 0.0f);
    glEnd();

    setColour(PARABOLA_DIRECTRIX_YELLOW);
    glBegin(GL_LINES);
    glVertex3f(-g.focus, -DIRECTRIX_HALF_LENGTH, 0.0f);
    glVertex3f(-g.focus, DIRECTRIX_HALF_LENGTH, 0.0f);
    glEnd();

    writeRayEquations(std::cout, parabolaRayLines(g));
}
