// A recording stand-in for the GL, GLU and GLUT functions the program
// calls. It keeps GL's state (colour, widths, stipple, matrices and their
// stacks, display lists), records every primitive batch with the state in
// force, and logs every other call in order. The test binaries link this
// instead of the real libraries, so a call it lacks fails to link. Its
// calls are the ones listed in gl_calls.def.
#ifndef CONICS_SUPPORT_FAKE_GL_H
#define CONICS_SUPPORT_FAKE_GL_H

#include <array>
#include <functional>
#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <GL/glut.h>

namespace fakegl {

struct Vec3 {
    double x, y, z;
};

struct Rgb {
    float r, g, b;
    bool operator==(const Rgb &o) const
    {
        return r == o.r && g == o.g && b == o.b;
    }
};

// Column-major 4x4, as GL stores it: element (row, col) is m[col * 4 + row].
using Mat4 = std::array<double, 16>;

Mat4 identity();
Mat4 multiply(const Mat4 &left, const Mat4 &right);
Vec3 transform(const Mat4 &m, const Vec3 &v); // point, divided by w

// One glBegin .. glEnd.
struct Batch {
    GLenum mode;
    std::vector<Vec3> vertices; // as passed to glVertex
    Rgb color;                  // current colour at glBegin
    float lineWidth;
    float pointSize;
    bool stipple;               // GL_LINE_STIPPLE enabled
    GLint stippleFactor;
    GLushort stipplePattern;
    Mat4 modelview;             // modelview matrix at glBegin
    bool fromList;              // replayed by glCallList
};

// One logged call: its name and its numeric arguments.
struct Call {
    std::string name;
    std::vector<double> args;
    bool operator==(const Call &o) const
    {
        return name == o.name && args == o.args;
    }
};
std::ostream &operator<<(std::ostream &out, const Call &call);

struct Recorder {
    // Everything that happened, in order. Vertex and colour calls inside a
    // batch go to the batch, not here.
    std::vector<Call> calls;
    std::vector<Batch> batches;
    std::vector<std::string> errors; // misuse GL would flag
    // Every vertex passed inside a batch, directly or by a display list.
    std::size_t vertexCount = 0;
    // Counting mode, for frames of millions of points: vertices are only
    // counted (batches keep no vertices), and a display list keeps a run
    // of vertices as one count instead of one command each. Set it after
    // reset(); everything else is recorded as usual.
    bool countOnly = false;
    std::function<void(const Call &)> onCall; // run after each logged call

    // Current GL state.
    Rgb color{1.0f, 1.0f, 1.0f};
    Rgb clearColor{0.0f, 0.0f, 0.0f};
    float lineWidth = 1.0f;
    float pointSize = 1.0f;
    GLint stippleFactor = 1;
    GLushort stipplePattern = 0xFFFF;
    std::map<GLenum, bool> enabled;
    std::map<GLenum, GLenum> hints;
    GLenum matrixMode = GL_MODELVIEW;
    std::vector<Mat4> modelviewStack{identity()};
    std::vector<Mat4> projectionStack{identity()};
    std::array<int, 4> viewport{0, 0, 0, 0};
    bool inBatch = false;

    // Display lists: commands recorded between glNewList and glEndList.
    std::map<GLuint, std::vector<std::function<void()>>> lists;
    GLuint compilingList = 0;
    GLenum compileMode = 0;
    std::shared_ptr<std::size_t> compilingRun; // counting mode: open run
    int replayDepth = 0;

    // GLUT.
    int redisplays = 0;
    int swaps = 0;
    std::string windowTitle;
    void (*reshape)(int, int) = nullptr;
    void (*display)() = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*windowStatus)(int) = nullptr;

    const Mat4 &modelview() const { return modelviewStack.back(); }
    const Mat4 &projection() const { return projectionStack.back(); }
    bool isEnabled(GLenum cap) const;
    // Names of the logged calls, in order.
    std::vector<std::string> callNames() const;
};

Recorder &gl();
void reset(); // fresh GL state, no lists, nothing recorded

} // namespace fakegl

#endif
