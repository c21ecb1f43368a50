// The hyperbola scene: both branches, the foci, the asymptotes and the
// vertical sides of their rectangle, the green incident ray from the left
// focus, the dashed line back to the right focus and the solid reflected
// ray, then the two ray equations. Reads hyperbolaA, hyperbolaB,
// rayFraction and raySide.
#include <iostream>

#include <GL/gl.h>

#include "scene_parameters.h"
#include "scenes/hyperbola_geometry.h"
#include "scenes/scenes.h"

namespace {

constexpr float POINT_SIZE = 1.0f;         // pixels
constexpr float BRANCH_Y_START = -20.0f;   // first height of the branch points
constexpr float BRANCH_Y_END = 20.0f;      // heights stay below this
constexpr double BRANCH_Y_STEP = 0.01;     // added in double, kept as float
constexpr float ASYMPTOTE_REACH = 1000.0f; // asymptotes run from x = -1000 to 1000
constexpr float THIN_LINE_WIDTH = 1.0f;    // asymptotes and rectangle, pixels
constexpr float LINE_WIDTH = 2.0f;         // rays, pixels
constexpr GLint STIPPLE_FACTOR = 3;        // each pattern bit 3 pixels long
constexpr GLushort STIPPLE_PATTERN = 0x00FF; // eight bits on, eight off

void drawBranches(float a, float b)
{
    glBegin(GL_POINTS);
    for (float y = BRANCH_Y_START; y < BRANCH_Y_END;
         y = static_cast<float>(y + BRANCH_Y_STEP)) {
        const float x = hyperbolaBranchAbscissa(a, b, y);
        glVertex3f(x, y, 0.0f);
        glVertex3f(-x, y, 0.0f);
    }
    glEnd();
}

void writeRayEquation(float slope, float offset)
{
    std::cout << "Jednacina zraka --- x = " << slope << " * y + " << offset
              << std::endl;
}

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
    drawBranches(a, b);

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
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_LINES);
    glVertex3f(-g.c, 0.0f, 0.0f);
    glVertex3f(g.qx, g.qy, 0.0f);
    glEnd();

    // Dashed line from Q back to F2, where the reflected ray seems to start.
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(STIPPLE_FACTOR, STIPPLE_PATTERN);
    glBegin(GL_LINES);
    glVertex3f(g.qx, g.qy, 0.0f);
    glVertex3f(g.c, 0.0f, 0.0f);
    glEnd();
    glDisable(GL_LINE_STIPPLE);

    // Reflected ray: the same segment moved so that F2 lands on Q.
    glPushMatrix();
    glTranslatef(0.0f, g.qy, 0.0f);
    glTranslatef(g.shiftX, 0.0f, 0.0f);
    glBegin(GL_LINES);
    glVertex3f(g.qx, g.qy, 0.0f);
    glVertex3f(g.c, 0.0f, 0.0f);
    glEnd();
    glPopMatrix();

    const HyperbolaRayEquations e = hyperbolaRayEquations(g);
    writeRayEquation(e.mI, e.nI);
    writeRayEquation(e.mR, e.nR);
}
