// The hyperbola scene: both branches, the foci, the asymptotes and the
// vertical sides of their rectangle, the green incident ray from the left
// focus, the dashed line back to the right focus and the solid reflected
// ray, then the two ray equations. Reads hyperbolaA, hyperbolaB,
// rayFraction and raySide.
#include "window/scenes.h"

#include <iostream>

#include <GL/gl.h>

#include "geometry/hyperbola_geometry.h"
#include "geometry/scene_parameters.h"
#include "window/draw.h"

namespace {

constexpr float ASYMPTOTE_REACH = 1000.0f; // asymptotes run from x = -1000 to 1000
constexpr GLint STIPPLE_FACTOR = 3;        // each pattern bit 3 pixels long
constexpr GLushort STIPPLE_PATTERN = 0x00FF; // eight bits on, eight off

} // namespace

void drawHyperbolaScene()
{
    const float a = scene.hyperbolaA;
    const float b = scene.hyperbolaB;
    const HyperbolaGeometry g =
        hyperbolaGeometry(a, b, scene.rayFraction, scene.raySide);
    const float asymptoteRise =
        static_cast<float>(double(ASYMPTOTE_REACH) * g.m);

    glPointSize(POINT_SIZE);
    glBegin(GL_POINTS);
    forEachHyperbolaBranchPoint(a, b, vertex);
    glEnd();

    glBegin(GL_POINTS);
    glVertex3f(g.c, 0.0f, 0.0f);
    glVertex3f(-g.c, 0.0f, 0.0f);
    glEnd();

    glLineWidth(THIN_LINE_WIDTH);
    glBegin(GL_LINES);
    glVertex3f(-ASYMPTOTE_REACH, -asymptoteRise, 0.0f);
    glVertex3f(ASYMPTOTE_REACH, asymptoteRise, 0.0f);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(ASYMPTOTE_REACH, -asymptoteRise, 0.0f);
    glVertex3f(-ASYMPTOTE_REACH, asymptoteRise, 0.0f);
    glEnd();

    glBegin(GL_LINES);
    glVertex3f(a, -b, 0.0f);
    glVertex3f(a, b, 0.0f);
    glVertex3f(-a, -b, 0.0f);
    glVertex3f(-a, b, 0.0f);
    glEnd();
    glLineWidth(LINE_WIDTH);

    // Incident ray, F1 to Q.
    setColour(rayColour(Curve::Hyperbola));
    glBegin(GL_LINES);
    glVertex3f(-g.c, 0.0f, 0.0f);
    vertex(g.q);
    glEnd();

    // Dashed line from Q back to F2, where the reflected ray seems to start.
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(STIPPLE_FACTOR, STIPPLE_PATTERN);
    glBegin(GL_LINES);
    vertex(g.q);
    glVertex3f(g.c, 0.0f, 0.0f);
    glEnd();
    glDisable(GL_LINE_STIPPLE);

    // Reflected ray: the same segment moved so that F2 lands on Q.
    glPushMatrix();
    glTranslatef(0.0f, g.q.y, 0.0f);
    glTranslatef(g.shiftX, 0.0f, 0.0f);
    glBegin(GL_LINES);
    vertex(g.q);
    glVertex3f(g.c, 0.0f, 0.0f);
    glEnd();
    glPopMatrix();

    writeRayEquations(std::cout, hyperbolaRayLines(g));
}
