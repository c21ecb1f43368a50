// The recording GL, GLU and GLUT layer the unit tests link against.
#include "fake_gl.h"

#include <cmath>

#include "geometry/plane.h"

namespace fakegl {

namespace {

Recorder recorder;

// While a display list is compiling, keep the command in the list. Returns
// true when it must not also run now (GL_COMPILE).
bool compiled(std::function<void()> command)
{
    Recorder &r = recorder;
    if (r.compilingList == 0)
        return false;
    r.compilingRun.reset();
    r.lists[r.compilingList].push_back(std::move(command));
    return r.compileMode == GL_COMPILE;
}

// False (and an error noted) outside a batch.
bool countVertices(std::size_t count)
{
    if (!recorder.inBatch) {
        recorder.errors.push_back("glVertex outside glBegin/glEnd");
        return false;
    }
    recorder.vertexCount += count;
    return true;
}

// Counting mode: a vertex compiled into a list joins the run of vertices
// that the list's last command replays, or opens one. Same result as
// compiled().
bool compiledCount()
{
    Recorder &r = recorder;
    if (r.compilingList == 0)
        return false;
    if (!r.compilingRun) {
        auto run = std::make_shared<std::size_t>(0);
        r.lists[r.compilingList].push_back([run] { countVertices(*run); });
        r.compilingRun = run;
    }
    ++*r.compilingRun;
    return r.compileMode == GL_COMPILE;
}

void log(const char *name, std::vector<double> args = {})
{
    if (recorder.inBatch)
        recorder.errors.push_back(std::string(name) +
                                  " between glBegin and glEnd");
    recorder.calls.push_back({name, std::move(args)});
    if (recorder.onCall)
        recorder.onCall(recorder.calls.back());
}

std::vector<Mat4> &currentStack()
{
    return recorder.matrixMode == GL_PROJECTION ? recorder.projectionStack
                                                : recorder.modelviewStack;
}

void multiplyCurrent(const Mat4 &m)
{
    Mat4 &top = currentStack().back();
    top = multiply(top, m);
}

void vertex(double x, double y, double z)
{
    if (countVertices(1) && !recorder.countOnly)
        recorder.batches.back().vertices.push_back({x, y, z});
}

} // namespace

Mat4 identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Mat4 multiply(const Mat4 &a, const Mat4 &b)
{
    Mat4 m{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[col * 4 + k];
            m[col * 4 + row] = sum;
        }
    return m;
}

Vec3 transform(const Mat4 &m, const Vec3 &v)
{
    double out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * v.x + m[4 + row] * v.y + m[8 + row] * v.z +
                   m[12 + row];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

std::ostream &operator<<(std::ostream &out, const Call &call)
{
    out << call.name << "(";
    for (size_t i = 0; i < call.args.size(); ++i)
        out << (i ? ", " : "") << call.args[i];
    return out << ")";
}

bool Recorder::isEnabled(GLenum cap) const
{
    auto it = enabled.find(cap);
    return it != enabled.end() && it->second;
}

std::vector<std::string> Recorder::callNames() const
{
    std::vector<std::string> names;
    for (const Call &c : calls)
        names.push_back(c.name);
    return names;
}

Recorder &gl()
{
    return recorder;
}

void reset()
{
    recorder = Recorder{};
}

} // namespace fakegl

using fakegl::Mat4;
using fakegl::recorder;

extern "C" {

// ---- GL ----

void glBegin(GLenum mode)
{
    if (fakegl::compiled([=] { glBegin(mode); }))
        return;
    fakegl::log("glBegin", {double(mode)});
    recorder.inBatch = true;
    recorder.batches.push_back({mode, {}, recorder.color, recorder.lineWidth,
                                recorder.pointSize,
                                recorder.isEnabled(GL_LINE_STIPPLE),
                                recorder.stippleFactor,
                                recorder.stipplePattern, recorder.modelview(),
                                recorder.replayDepth > 0});
}

void glEnd()
{
    if (fakegl::compiled([] { glEnd(); }))
        return;
    if (!recorder.inBatch)
        recorder.errors.push_back("glEnd without glBegin");
    recorder.inBatch = false;
    fakegl::log("glEnd");
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    const bool onlyCompiled =
        recorder.countOnly ? fakegl::compiledCount()
                           : fakegl::compiled([=] { glVertex3f(x, y, z); });
    if (onlyCompiled)
        return;
    fakegl::vertex(x, y, z);
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    if (fakegl::compiled([=] { glColor3f(r, g, b); }))
        return;
    recorder.color = {r, g, b};
    if (!recorder.inBatch)
        fakegl::log("glColor3f", {r, g, b});
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    if (fakegl::compiled([=] { glClearColor(r, g, b, a); }))
        return;
    fakegl::log("glClearColor", {r, g, b, a});
    recorder.clearColor = {r, g, b};
}

void glClear(GLbitfield mask)
{
    if (fakegl::compiled([=] { glClear(mask); }))
        return;
    fakegl::log("glClear", {double(mask)});
}

void glLineWidth(GLfloat width)
{
    if (fakegl::compiled([=] { glLineWidth(width); }))
        return;
    fakegl::log("glLineWidth", {width});
    recorder.lineWidth = width;
}

void glPointSize(GLfloat size)
{
    if (fakegl::compiled([=] { glPointSize(size); }))
        return;
    fakegl::log("glPointSize", {size});
    recorder.pointSize = size;
}

void glLineStipple(GLint factor, GLushort pattern)
{
    if (fakegl::compiled([=] { glLineStipple(factor, pattern); }))
        return;
    fakegl::log("glLineStipple", {double(factor), double(pattern)});
    recorder.stippleFactor = factor;
    recorder.stipplePattern = pattern;
}

void glEnable(GLenum cap)
{
    if (fakegl::compiled([=] { glEnable(cap); }))
        return;
    fakegl::log("glEnable", {double(cap)});
    recorder.enabled[cap] = true;
}

void glDisable(GLenum cap)
{
    if (fakegl::compiled([=] { glDisable(cap); }))
        return;
    fakegl::log("glDisable", {double(cap)});
    recorder.enabled[cap] = false;
}

void glHint(GLenum target, GLenum mode)
{
    if (fakegl::compiled([=] { glHint(target, mode); }))
        return;
    fakegl::log("glHint", {double(target), double(mode)});
    recorder.hints[target] = mode;
}

void glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    if (fakegl::compiled([=] { glBlendFunc(sfactor, dfactor); }))
        return;
    fakegl::log("glBlendFunc", {double(sfactor), double(dfactor)});
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (fakegl::compiled([=] { glViewport(x, y, width, height); }))
        return;
    fakegl::log("glViewport",
                {double(x), double(y), double(width), double(height)});
    recorder.viewport = {x, y, width, height};
}

void glMatrixMode(GLenum mode)
{
    if (fakegl::compiled([=] { glMatrixMode(mode); }))
        return;
    fakegl::log("glMatrixMode", {double(mode)});
    recorder.matrixMode = mode;
}

void glLoadIdentity()
{
    if (fakegl::compiled([] { glLoadIdentity(); }))
        return;
    fakegl::log("glLoadIdentity");
    fakegl::currentStack().back() = fakegl::identity();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (fakegl::compiled([=] { glTranslatef(x, y, z); }))
        return;
    fakegl::log("glTranslatef", {x, y, z});
    Mat4 m = fakegl::identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    fakegl::multiplyCurrent(m);
}

void glPushMatrix()
{
    if (fakegl::compiled([] { glPushMatrix(); }))
        return;
    fakegl::log("glPushMatrix");
    auto &stack = fakegl::currentStack();
    stack.push_back(stack.back());
}

void glPopMatrix()
{
    if (fakegl::compiled([] { glPopMatrix(); }))
        return;
    fakegl::log("glPopMatrix");
    auto &stack = fakegl::currentStack();
    if (stack.size() < 2)
        recorder.errors.push_back("glPopMatrix on an empty stack");
    else
        stack.pop_back();
}

void glNewList(GLuint list, GLenum mode)
{
    fakegl::log("glNewList", {double(list), double(mode)});
    if (recorder.compilingList != 0)
        recorder.errors.push_back("glNewList inside glNewList");
    if (list == 0)
        recorder.errors.push_back("glNewList with list 0");
    recorder.lists[list].clear();
    recorder.compilingRun.reset();
    recorder.compilingList = list;
    recorder.compileMode = mode;
}

void glEndList()
{
    fakegl::log("glEndList");
    if (recorder.compilingList == 0)
        recorder.errors.push_back("glEndList without glNewList");
    recorder.compilingList = 0;
    recorder.compilingRun.reset();
}

void glCallList(GLuint list)
{
    if (fakegl::compiled([=] { glCallList(list); }))
        return;
    fakegl::log("glCallList", {double(list)});
    auto it = recorder.lists.find(list);
    if (it == recorder.lists.end())
        return; // an undefined list does nothing
    const auto commands = it->second;
    ++recorder.replayDepth;
    for (const auto &command : commands)
        command();
    --recorder.replayDepth;
}

// ---- GLU ----

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear,
                    GLdouble zFar)
{
    fakegl::log("gluPerspective", {fovy, aspect, zNear, zFar});
    fakegl::multiplyCurrent(perspectiveMatrix(fovy, aspect, zNear, zFar));
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX,
               GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY,
               GLdouble upZ)
{
    fakegl::log("gluLookAt", {eyeX, eyeY, eyeZ, centerX, centerY, centerZ,
                              upX, upY, upZ});
    const Mat4 m = lookAtRotation(eyeX, eyeY, eyeZ, centerX, centerY, centerZ,
                                  upX, upY, upZ);
    Mat4 t = fakegl::identity();
    t[12] = -eyeX;
    t[13] = -eyeY;
    t[14] = -eyeZ;
    fakegl::multiplyCurrent(fakegl::multiply(m, t));
}

// ---- GLUT ----

void glutInit(int *argc, char **argv)
{
    fakegl::log("glutInit", {double(*argc)});
    (void)argv;
}

void glutInitDisplayMode(unsigned int mode)
{
    fakegl::log("glutInitDisplayMode", {double(mode)});
}

void glutInitWindowSize(int width, int height)
{
    fakegl::log("glutInitWindowSize", {double(width), double(height)});
}

void glutInitWindowPosition(int x, int y)
{
    fakegl::log("glutInitWindowPosition", {double(x), double(y)});
}

int glutCreateWindow(const char *title)
{
    fakegl::log("glutCreateWindow");
    recorder.windowTitle = title;
    return 1;
}

void glutReshapeFunc(void (*callback)(int, int))
{
    fakegl::log("glutReshapeFunc");
    recorder.reshape = callback;
}

void glutDisplayFunc(void (*callback)())
{
    fakegl::log("glutDisplayFunc");
    recorder.display = callback;
}

void glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    fakegl::log("glutKeyboardFunc");
    recorder.keyboard = callback;
}

void glutWindowStatusFunc(void (*callback)(int))
{
    fakegl::log("glutWindowStatusFunc");
    recorder.windowStatus = callback;
}

int glutGet(GLenum state)
{
    fakegl::log("glutGet", {double(state)});
    return 0;
}

void glutPostRedisplay()
{
    fakegl::log("glutPostRedisplay");
    ++recorder.redisplays;
}

void glutSwapBuffers()
{
    fakegl::log("glutSwapBuffers");
    ++recorder.swaps;
}

void glutMainLoop()
{
    fakegl::log("glutMainLoop");
}

} // extern "C"
