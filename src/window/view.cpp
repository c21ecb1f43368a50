// Camera, the per-frame drawing (clear, pan, scene, axes, swap) and the
// pan and quit keys. Reads curveKind and panStep, writes panStep.
#include "window/view.h"

#include <cstdlib>
#include <optional>

#include <GL/glut.h>

#include "geometry/curve.h"
#include "geometry/scene_parameters.h"
#include "window/draw.h"
#include "window/scenes.h"

namespace {

// At the eye's distance of 50, half this angle shows 50 * tan(30°), about 28.9 units, above and
// below the centre of the plane z = 0.
constexpr double FIELD_OF_VIEW = 60.0; // degrees, vertical
constexpr double NEAR_PLANE = 1.0;
constexpr double FAR_PLANE = 1000.0;
constexpr double EYE_DISTANCE = 50.0; // eye at (0, 0, 50), looking at origin
constexpr float AXIS_LENGTH = 1000.0f; // each axis runs from -1000 to 1000

// Sets its own width and colour, since a scene may have changed them; the pan already on the
// matrix moves the axes with the curve.
void drawAxes()
{
    glLineWidth(LINE_WIDTH);
    setColour(AXES_WHITE);
    glBegin(GL_LINES);
    glVertex3f(-AXIS_LENGTH, 0.0f, 0.0f);
    glVertex3f(AXIS_LENGTH, 0.0f, 0.0f);
    glVertex3f(0.0f, -AXIS_LENGTH, 0.0f);
    glVertex3f(0.0f, AXIS_LENGTH, 0.0f);
    glEnd();
}

// Replaces the step and asks for a frame; the move itself happens when onDisplay multiplies the
// step into the matrix.
void setPanStep(float x, float y, float z)
{
    scene.panStep = {x, y, z};
    glutPostRedisplay();
}

} // namespace

double aspectRatio(int width, int height)
{
    const int w = width > 0 ? width : 1;
    const int h = height > 0 ? height : 1;
    return double(w) / double(h);
}

void onReshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FIELD_OF_VIEW, aspectRatio(width, height), NEAR_PLANE,
                   FAR_PLANE);
    // The modelview matrix must stay current after this, because onDisplay's glTranslatef
    // multiplies whichever is current. Loading the identity here also drops the pan gathered so
    // far.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.0, EYE_DISTANCE, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}

void onDisplay()
{
    glClearColor(BACKGROUND_BLACK.r, BACKGROUND_BLACK.g, BACKGROUND_BLACK.b,
                 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    setColour(FRAME_GREY);
    // The matrix is not reset between frames, so steps add up: two frames with the step (1, 0, 0)
    // shift the picture by 2 units along x.
    glTranslatef(scene.panStep.x, scene.panStep.y, scene.panStep.z);
    glLineWidth(LINE_WIDTH);
    if (const std::optional<Curve> curve = curveOf(scene.curveKind)) {
        switch (*curve) {
        case Curve::Ellipse: drawEllipseScene(); break;
        case Curve::Hyperbola: drawHyperbolaScene(); break;
        case Curve::Parabola: drawParabolaScene(); break;
        }
    }
    drawAxes();
    glutSwapBuffers();
}

void onKeyboard(unsigned char key, int, int)
{
    switch (key) {
    case 'a': case 'A': setPanStep(1.0f, 0.0f, 0.0f); break;
    case 'd': case 'D': setPanStep(-1.0f, 0.0f, 0.0f); break;
    case 's': case 'S': setPanStep(0.0f, 1.0f, 0.0f); break;
    case 'w': case 'W': setPanStep(0.0f, -1.0f, 0.0f); break;
    case 'e': case 'E': setPanStep(0.0f, 0.0f, -1.0f); break;
    case 'q': case 'Q': std::exit(0);
    default: break;
    }
}
