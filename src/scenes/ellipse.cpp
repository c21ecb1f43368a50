// The ellipse scene: the outline, the ray from the left focus to the point
// at rayAngle and on to the right focus, the tangent there, and the two ray
// equations. Reads ellipseA, ellipseB and rayAngle.
//
// Most points one frame can emit: 45 860 930 vertices, 3600 outline points,
// 4 ray vertices and 2 * 22 928 663 tangent points. A tangent run steps a
// float by 0.01 from P until it reaches +-100: from a start inside that
// square at most 20 000 points. A start far out crosses to the opposite
// bound, and where 0.01 is about an ulp the step is one ulp (1/64 from
// 131072 to 262144 units, 1/128 from 65536). The longest run starts at
// 2^18 = 262144 (its first step lands on the finer floats below) and has
// 22 928 663 points; beyond 2^18 a step no longer changes the float and
// the run ends after its first point. Both runs are that long only between
// 91 and 179 degrees (x up from X0 < 0 and y down from Y0 > 0, both far
// out), e.g. semi-axes 370728.406 and 370726.812 at 135 degrees. With both
// semi-axes just below 262144 (262143.98, at 135 degrees, the worst angle)
// a frame has 36 033 063 vertices.
#include "scenes.h"

#include <iostream>

#include <GL/gl.h>

#include "scene_parameters.h"
#include "scenes/ellipse_geometry.h"

namespace {

constexpr GLuint TANGENT_LIST = 1; // the program's one display list

void vertex(const Point2 &p)
{
    glVertex3f(p.x, p.y, 0.0f);
}

void drawTangentRun(const EllipseReflection &e, const TangentRun &run)
{
    walkTangentRun(e, run, vertex);
}

void writeRayEquation(const RayEquation &line)
{
    std::cout << "Jednacina zraka --- y = " << line.slope << " * x + "
              << line.intercept << std::endl;
}

} // namespace

void drawEllipseScene()
{
    const float a = scene.ellipseA;
    const float b = scene.ellipseB;

    glBegin(GL_POINTS);
    walkEllipseOutline(a, b, vertex);
    glEnd();

    const EllipseReflection e = ellipseReflection(a, b, scene.rayAngle);

    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    glVertex3f(-e.c, 0.0f, 0.0f);
    vertex(e.p);
    vertex(e.p);
    glVertex3f(e.c, 0.0f, 0.0f);
    glEnd();

    const TangentRuns runs = tangentRuns(scene.rayAngle);
    glNewList(TANGENT_LIST, GL_COMPILE);
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_POINTS);
    drawTangentRun(e, runs.first);
    drawTangentRun(e, runs.second);
    glEnd();
    glEndList();
    glCallList(TANGENT_LIST);

    const RayEquations eq = rayEquations(e);
    writeRayEquation(eq.incident);
    writeRayEquation(eq.reflected);
}
