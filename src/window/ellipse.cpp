// The ellipse scene: the outline, the ray from the left focus to the point
// at rayAngle and on to the right focus, the tangent there, and the two ray
// equations. Reads ellipseA, ellipseB and rayAngle.
// The most points one frame can send is worked out in docs/performance.md.
#include "window/scenes.h"

#include <iostream>

#include <GL/gl.h>

#include "geometry/ellipse_geometry.h"
#include "geometry/scene_parameters.h"
#include "window/draw.h"

namespace {

constexpr GLuint TANGENT_LIST = 1; // the program's one display list

void drawTangentRun(const EllipseGeometry &g, const EllipseTangentRun &run)
{
    forEachEllipseTangentPoint(g, run, vertex);
}

} // namespace

void drawEllipseScene()
{
    const float a = scene.ellipseA;
    const float b = scene.ellipseB;

    glBegin(GL_POINTS);
    forEachEllipseOutlinePoint(a, b, vertex);
    glEnd();

    const EllipseGeometry g = ellipseGeometry(a, b, scene.rayAngle);

    setColour(rayColour(Curve::Ellipse));
    glBegin(GL_LINES);
    glVertex3f(-g.c, 0.0f, 0.0f);
    vertex(g.p);
    vertex(g.p);
    glVertex3f(g.c, 0.0f, 0.0f);
    glEnd();

    const EllipseTangentRuns runs = ellipseTangentRuns(scene.rayAngle);
    glNewList(TANGENT_LIST, GL_COMPILE);
    setColour(ELLIPSE_TANGENT_GREEN);
    glBegin(GL_POINTS);
    drawTangentRun(g, runs.first);
    drawTangentRun(g, runs.second);
    glEnd();
    glEndList();
    glCallList(TANGENT_LIST);

    writeRayEquations(std::cout, ellipseRayLines(g));
}
