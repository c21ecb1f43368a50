// The recording GL, GLU and GLUT layer the unit tests link against. Each
// call's entry point is made from gl_calls.def: it notes misuse, logs the
// call and runs the behaviour below in fakegl::act, the GL state it keeps.
#include "fake_gl.h"

#include <cmath>
#include <type_traits>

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

// A logged call's numbers, by the kind of each argument. A kind not listed
// here does not compile.
template <typename T>
std::enable_if_t<std::is_arithmetic_v<T>> addNumber(std::vector<double> &out,
                                                    T value)
{
    out.push_back(double(value));
}
// glutInit's argument count
void addNumber(std::vector<double> &out, const int *count)
{
    out.push_back(double(*count));
}
void addNumber(std::vector<double> &, const char *) {} // a window title
void addNumber(std::vector<double> &, char **) {}      // glutInit's argv
template <typename R, typename... P>
void addNumber(std::vector<double> &, R (*)(P...)) // a callback
{
}

template <typename... A> std::vector<double> numbers(A... arguments)
{
    std::vector<double> out;
    (addNumber(out, arguments), ...);
    return out;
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

// What each call that ACTS does to the state, after it is logged. The
// calls whose arguments decide how the layer records (glColor3f, glEnd,
// glVertex3f) are written whole further down.
namespace act {

// ---- GL ----

void glBegin(GLenum mode)
{
    recorder.inBatch = true;
    recorder.batches.push_back({mode, {}, recorder.color, recorder.lineWidth,
                                recorder.pointSize,
                                recorder.isEnabled(GL_LINE_STIPPLE),
                                recorder.stippleFactor,
                                recorder.stipplePattern, recorder.modelview(),
                                recorder.replayDepth > 0});
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf)
{
    recorder.clearColor = {r, g, b};
}

void glLineWidth(GLfloat width)
{
    recorder.lineWidth = width;
}

void glPointSize(GLfloat size)
{
    recorder.pointSize = size;
}

void glLineStipple(GLint factor, GLushort pattern)
{
    recorder.stippleFactor = factor;
    recorder.stipplePattern = pattern;
}

void glEnable(GLenum cap)
{
    recorder.enabled[cap] = true;
}

void glDisable(GLenum cap)
{
    recorder.enabled[cap] = false;
}

void glHint(GLenum target, GLenum mode)
{
    recorder.hints[target] = mode;
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    recorder.viewport = {x, y, width, height};
}

void glMatrixMode(GLenum mode)
{
    recorder.matrixMode = mode;
}

void glLoadIdentity()
{
    fakegl::currentStack().back() = fakegl::identity();
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    Mat4 m = fakegl::identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    fakegl::multiplyCurrent(m);
}

void glPushMatrix()
{
    auto &stack = fakegl::currentStack();
    stack.push_back(stack.back());
}

void glPopMatrix()
{
    auto &stack = fakegl::currentStack();
    if (stack.size() < 2)
        recorder.errors.push_back("glPopMatrix on an empty stack");
    else
        stack.pop_back();
}

void glNewList(GLuint list, GLenum mode)
{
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
    if (recorder.compilingList == 0)
        recorder.errors.push_back("glEndList without glNewList");
    recorder.compilingList = 0;
    recorder.compilingRun.reset();
}

void glCallList(GLuint list)
{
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
    fakegl::multiplyCurrent(perspectiveMatrix(fovy, aspect, zNear, zFar));
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX,
               GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY,
               GLdouble upZ)
{
    const Mat4 m = lookAtRotation(eyeX, eyeY, eyeZ, centerX, centerY, centerZ,
                                  upX, upY, upZ);
    Mat4 t = fakegl::identity();
    t[12] = -eyeX;
    t[13] = -eyeY;
    t[14] = -eyeZ;
    fakegl::multiplyCurrent(fakegl::multiply(m, t));
}

// ---- GLUT ----

int glutCreateWindow(const char *title)
{
    recorder.windowTitle = title;
    return 1;
}

void glutReshapeFunc(void (*callback)(int, int))
{
    recorder.reshape = callback;
}

void glutDisplayFunc(void (*callback)())
{
    recorder.display = callback;
}

void glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    recorder.keyboard = callback;
}

void glutWindowStatusFunc(void (*callback)(int))
{
    recorder.windowStatus = callback;
}

void glutPostRedisplay()
{
    ++recorder.redisplays;
}

void glutSwapBuffers()
{
    ++recorder.swaps;
}

} // namespace act

} // namespace fakegl

using fakegl::recorder;

// The entry points, one for each call of gl_calls.def, by what its fake
// column says.
#define FAKE_TAKEN_BY_LIST(type, name, arguments)                            \
    if (fakegl::compiled([=] { name arguments; }))                           \
        return type();
#define FAKE_LOG(name, arguments) fakegl::log(#name, fakegl::numbers arguments);
#define FAKE_ACT(name, arguments) return fakegl::act::name arguments;

#define FAKE_LOGGED(type, name, parameters, arguments)                       \
    type name parameters { FAKE_LOG(name, arguments) return type(); }
#define FAKE_ACTS(type, name, parameters, arguments)                         \
    type name parameters { FAKE_LOG(name, arguments) FAKE_ACT(name, arguments) }
#define FAKE_LISTED(type, name, parameters, arguments)                       \
    type name parameters                                                     \
    {                                                                        \
        FAKE_TAKEN_BY_LIST(type, name, arguments)                            \
        FAKE_LOG(name, arguments) return type();                             \
    }
#define FAKE_LISTED_ACTS(type, name, parameters, arguments)                  \
    type name parameters                                                     \
    {                                                                        \
        FAKE_TAKEN_BY_LIST(type, name, arguments)                            \
        FAKE_LOG(name, arguments) FAKE_ACT(name, arguments)                  \
    }
#define FAKE_OWN(type, name, parameters, arguments)

extern "C" {

#define GL_TRACED(code, byte, type, name, parameters, arguments, fake)       \
    FAKE_##fake(type, name, parameters, arguments)
#define GL_UNTRACED(type, name, parameters, arguments, fake)                 \
    FAKE_##fake(type, name, parameters, arguments)
#include "gl_calls.def"

// glEnd: a misplaced one is noted before it is logged, not as a call
// between glBegin and glEnd.
void glEnd()
{
    if (fakegl::compiled([] { glEnd(); }))
        return;
    if (!recorder.inBatch)
        recorder.errors.push_back("glEnd without glBegin");
    recorder.inBatch = false;
    fakegl::log("glEnd");
}

// glVertex3f: not logged; the vertex goes to the open batch, or only counts
// in counting mode, where a display list keeps runs of vertices as counts.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    const bool onlyCompiled =
        recorder.countOnly ? fakegl::compiledCount()
                           : fakegl::compiled([=] { glVertex3f(x, y, z); });
    if (onlyCompiled)
        return;
    fakegl::vertex(x, y, z);
}

// glColor3f: sets the colour inside a batch too, where it is not logged.
void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    if (fakegl::compiled([=] { glColor3f(r, g, b); }))
        return;
    recorder.color = {r, g, b};
    if (!recorder.inBatch)
        fakegl::log("glColor3f", {r, g, b});
}

} // extern "C"
