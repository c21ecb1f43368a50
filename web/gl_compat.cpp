// What the program asks of fixed-function GL that WebGL and emscripten's
// emulation lack or get wrong, built from what they have: display lists
// recorded and replayed, line stipple and wide lines drawn as rectangles in
// screen space, the smooth hints dropped, and gluPerspective and gluLookAt
// as GLU defines them. Long point and line batches are split, so no batch
// outgrows the emulation's vertex buffer. A wide or stippled line batch is
// drawn in the colour current at its glEnd: the program sets colours
// outside its batches.
#include <GL/gl.h>
#include <GL/glu.h>

#include <map>
#include <vector>

#include "display_list.h"
#include "frame_hooks.h"
#include "geometry/plane.h"
#include "line_raster.h"

namespace {

constexpr int BATCH_VERTICES = 65536;  // well inside the emulation's 2 MB
constexpr double VISIBLE_MARGIN = 16.0; // pixels kept around the viewport
constexpr float THIN_LINE = 1.0f;      // pixels; WebGL draws no wider
constexpr double POINT_MARGIN = 4.0;   // pixels kept round the viewport

struct LineState {
    float width = 1.0f;
    bool stipple = false;
    GLint stippleFactor = 1;
    GLushort stipplePattern = 0xFFFF;
};

struct Batch {
    GLenum mode = 0;
    bool splits = false;          // open, and of a mode that may be cut
    bool culls = false;           // points: those off the canvas are dropped
    PointCulling culling;
    bool inScreenSpace = false;   // lines collected here, drawn at glEnd
    int vertices = 0;             // passed on since the last split
    std::vector<float> lines;     // x, y, z of each collected vertex
};

std::map<GLuint, DisplayList> lists;
DisplayList *recording = nullptr;
bool executeWhileRecording = false;
LineState line;
Batch batch;
float home[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
bool frameBegins = true; // the next batch is the first of a frame
float colour[3] = {1.0f, 1.0f, 1.0f}; // as glColor3f set it last

bool record(const ListCommand &command)
{
    if (!recording)
        return false;
    recording->add(command);
    return !executeWhileRecording;
}

bool recordVertex(float x, float y, float z)
{
    if (!recording)
        return false;
    recording->addVertex(x, y, z);
    return !executeWhileRecording;
}

bool needsScreenSpace()
{
    return line.stipple || line.width > THIN_LINE;
}

Viewport currentViewport()
{
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return {double(v[0]), double(v[1]), double(v[2]), double(v[3])};
}

void emitRectangle(WindowPoint a, WindowPoint b)
{
    WindowPoint c[4];
    if (!wideLineCorners(a, b, line.width, c))
        return;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order)
        glVertex3f(float(c[i].x), float(c[i].y), 0.0f);
}

WindowPoint along(WindowPoint a, WindowPoint b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void emitSegment(WindowPoint a, WindowPoint b, const Viewport &viewport)
{
    double from, to;
    if (!visibleRange(a, b, viewport, VISIBLE_MARGIN + line.width, from, to))
        return;
    if (!line.stipple) {
        emitRectangle(along(a, b, from), along(a, b, to));
        return;
    }
    forEachDash(a, b, line.stippleFactor, line.stipplePattern, from, to,
                [&](double dashFrom, double dashTo) {
                    emitRectangle(along(a, b, dashFrom), along(a, b, dashTo));
                });
}

// The collected GL_LINES pairs as rectangles, drawn in window coordinates.
void drawScreenSpaceLines(const std::vector<float> &v)
{
    float modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const Viewport viewport = currentViewport();
    GLint matrixMode;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(viewport.x, viewport.x + viewport.width, viewport.y,
            viewport.y + viewport.height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_TRIANGLES);
    for (std::size_t i = 0; i + 5 < v.size(); i += 6) {
        ClipPoint a = toClip(modelview, projection, v[i], v[i + 1], v[i + 2]);
        ClipPoint b =
            toClip(modelview, projection, v[i + 3], v[i + 4], v[i + 5]);
        if (clipToNearPlane(a, b))
            emitSegment(toWindow(a, viewport), toWindow(b, viewport),
                        viewport);
    }
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GLenum(matrixMode));
}

// Points and lines may be cut into batches; other primitives may not.
bool splittable(GLenum mode)
{
    return mode == GL_POINTS || mode == GL_LINES;
}

void replay(const DisplayList &list);

// Multiplies the current matrix by m, in single precision as GL keeps it.
void multiplyCurrent(const Matrix4 &m)
{
    float single[16];
    for (int i = 0; i < 16; ++i)
        single[i] = float(m[i]);
    glMultMatrixf(single);
}

} // namespace

extern "C" {

void webBegin(GLenum mode)
{
    if (record({ListCommand::BEGIN, mode, {}}))
        return;
    if (frameBegins) {
        frameBegins = false;
        beforeFirstBatch();
        glColor3f(colour[0], colour[1], colour[2]);
    }
    batch.mode = mode;
    batch.splits = splittable(mode);
    batch.vertices = 0;
    batch.inScreenSpace = mode == GL_LINES && needsScreenSpace();
    batch.lines.clear();
    // A point off the canvas draws nothing: it is not sent at all, which
    // spares the emulation the millions of tangent points far outside.
    batch.culls = mode == GL_POINTS;
    if (batch.culls) {
        float modelview[16], projection[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        batch.culling =
            PointCulling(modelview, projection, currentViewport(), POINT_MARGIN);
    }
    if (!batch.inScreenSpace)
        glBegin(mode);
}

void webVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (recordVertex(x, y, z))
        return;
    if (batch.inScreenSpace) {
        batch.lines.insert(batch.lines.end(), {x, y, z});
        return;
    }
    if (batch.culls && !batch.culling.shows(x, y, z))
        return;
    if (batch.splits && batch.vertices >= BATCH_VERTICES) {
        glEnd();
        glBegin(batch.mode);
        batch.vertices = 0;
    }
    glVertex3f(x, y, z);
    ++batch.vertices;
}

void webEnd(void)
{
    if (record({ListCommand::END, 0, {}}))
        return;
    batch.splits = false;
    if (batch.inScreenSpace)
        drawScreenSpaceLines(batch.lines);
    else
        glEnd();
    batch.inScreenSpace = false;
}

void webColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    if (record({ListCommand::COLOR, 0, {red, green, blue}}))
        return;
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    glColor3f(red, green, blue);
}

void webLineWidth(GLfloat width)
{
    if (record({ListCommand::LINE_WIDTH, 0, {width, 0.0f, 0.0f}}))
        return;
    line.width = width;
}

void webLineStipple(GLint factor, GLushort pattern)
{
    if (record({ListCommand::STIPPLE, 0, {float(factor), float(pattern), 0}}))
        return;
    line.stippleFactor = factor;
    line.stipplePattern = pattern;
}

// Stipple is the layer's own; smoothing does not exist in WebGL, so its
// switches are dropped (the picture has no antialiasing).
void webEnable(GLenum capability)
{
    if (record({ListCommand::ENABLE, capability, {}}))
        return;
    if (capability == GL_LINE_STIPPLE)
        line.stipple = true;
    else if (capability != GL_LINE_SMOOTH && capability != GL_POINT_SMOOTH)
        glEnable(capability);
}

void webDisable(GLenum capability)
{
    if (record({ListCommand::DISABLE, capability, {}}))
        return;
    if (capability == GL_LINE_STIPPLE)
        line.stipple = false;
    else if (capability != GL_LINE_SMOOTH && capability != GL_POINT_SMOOTH)
        glDisable(capability);
}

// WebGL rejects the smooth hints; every other hint goes on.
void webHint(GLenum target, GLenum mode)
{
    if (target == GL_LINE_SMOOTH_HINT || target == GL_POINT_SMOOTH_HINT)
        return;
    glHint(target, mode);
}

void webNewList(GLuint list, GLenum mode)
{
    DisplayList &commands = lists[list];
    commands.clear();
    recording = &commands;
    executeWhileRecording = mode == GL_COMPILE_AND_EXECUTE;
}

void webEndList(void)
{
    recording = nullptr;
    executeWhileRecording = false;
}

void webCallList(GLuint list)
{
    const auto found = lists.find(list);
    if (found != lists.end())
        replay(found->second);
}

// GLU's perspective (geometry/plane.h): multiplies the current matrix
// (emscripten's replaces it).
void webPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear,
                    GLdouble zFar)
{
    multiplyCurrent(perspectiveMatrix(fovy, aspect, zNear, zFar));
}

// GLU's look-at with its arguments in GLU's order.
void webLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ,
               GLdouble centerX, GLdouble centerY, GLdouble centerZ,
               GLdouble upX, GLdouble upY, GLdouble upZ)
{
    multiplyCurrent(lookAtRotation(eyeX, eyeY, eyeZ, centerX, centerY,
                                   centerZ, upX, upY, upZ));
    glTranslatef(float(-eyeX), float(-eyeY), float(-eyeZ));
    glGetFloatv(GL_MODELVIEW_MATRIX, home);
}

} // extern "C"

const float *homeModelview()
{
    return home;
}

void frameShown()
{
    frameBegins = true;
}

namespace {

void replay(const DisplayList &list)
{
    list.forEach(
        [](const ListCommand &c) {
            switch (c.kind) {
            case ListCommand::COLOR: webColor3f(c.value[0], c.value[1], c.value[2]); break;
            case ListCommand::BEGIN: webBegin(c.mode); break;
            case ListCommand::VERTICES: break; // given to the second callable
            case ListCommand::END: webEnd(); break;
            case ListCommand::LINE_WIDTH: webLineWidth(c.value[0]); break;
            case ListCommand::ENABLE: webEnable(c.mode); break;
            case ListCommand::DISABLE: webDisable(c.mode); break;
            case ListCommand::STIPPLE:
                webLineStipple(GLint(c.value[0]), GLushort(c.value[1]));
                break;
            }
        },
        [](float x, float y, float z) { webVertex3f(x, y, z); });
}

} // namespace
