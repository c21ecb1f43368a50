// Replay of a recorded trace, and its file format.
#include "trace.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <GL/glut.h>

namespace trace {

namespace {

const char MAGIC[] = "conics-trace-1\n";

template <typename T> void put(std::ostream &out, const T &value)
{
    out.write(reinterpret_cast<const char *>(&value), sizeof value);
}

template <typename T> T take(std::istream &in)
{
    T value{};
    in.read(reinterpret_cast<char *>(&value), sizeof value);
    return value;
}

void putOps(std::ostream &out, const std::vector<Op> &ops)
{
    put(out, std::uint64_t(ops.size()));
    for (const Op &op : ops) {
        put(out, op.code);
        put(out, op.args);
        put(out, op.first);
        put(out, op.count);
    }
}

std::vector<Op> takeOps(std::istream &in)
{
    std::vector<Op> ops(take<std::uint64_t>(in));
    for (Op &op : ops) {
        op.code = take<Code>(in);
        op.args = take<std::array<double, MAX_ARGS>>(in);
        op.first = take<std::uint64_t>(in);
        op.count = take<std::uint64_t>(in);
        if (!in)
            break;
    }
    return ops;
}

GLenum asEnum(double value) { return static_cast<GLenum>(value); }
GLfloat asFloat(double value) { return static_cast<GLfloat>(value); }
GLint asInt(double value) { return static_cast<GLint>(value); }

} // namespace

std::uint64_t Trace::frameVertices() const
{
    std::uint64_t total = 0;
    for (const Op &op : frame)
        if (op.code == Code::Batch)
            total += op.count;
    return total;
}

void replay(const std::vector<Op> &ops, const std::vector<float> &vertices)
{
    for (const Op &op : ops) {
        const auto &a = op.args;
        switch (op.code) {
        case Code::Batch: {
            glBegin(asEnum(a[0]));
            const float *v = vertices.data() + 3 * op.first;
            const float *end = v + 3 * op.count;
            for (; v != end; v += 3)
                glVertex3f(v[0], v[1], v[2]);
            glEnd();
            break;
        }
        case Code::Color:
            glColor3f(asFloat(a[0]), asFloat(a[1]), asFloat(a[2]));
            break;
        case Code::ClearColor:
            glClearColor(asFloat(a[0]), asFloat(a[1]), asFloat(a[2]),
                         asFloat(a[3]));
            break;
        case Code::Clear:
            glClear(static_cast<GLbitfield>(a[0]));
            break;
        case Code::LineWidth:
            glLineWidth(asFloat(a[0]));
            break;
        case Code::PointSize:
            glPointSize(asFloat(a[0]));
            break;
        case Code::LineStipple:
            glLineStipple(asInt(a[0]), static_cast<GLushort>(a[1]));
            break;
        case Code::Enable:
            glEnable(asEnum(a[0]));
            break;
        case Code::Disable:
            glDisable(asEnum(a[0]));
            break;
        case Code::Hint:
            glHint(asEnum(a[0]), asEnum(a[1]));
            break;
        case Code::BlendFunc:
            glBlendFunc(asEnum(a[0]), asEnum(a[1]));
            break;
        case Code::Viewport:
            glViewport(asInt(a[0]), asInt(a[1]), static_cast<GLsizei>(a[2]),
                       static_cast<GLsizei>(a[3]));
            break;
        case Code::MatrixMode:
            glMatrixMode(asEnum(a[0]));
            break;
        case Code::LoadIdentity:
            glLoadIdentity();
            break;
        case Code::Translate:
            glTranslatef(asFloat(a[0]), asFloat(a[1]), asFloat(a[2]));
            break;
        case Code::PushMatrix:
            glPushMatrix();
            break;
        case Code::PopMatrix:
            glPopMatrix();
            break;
        case Code::NewList:
            glNewList(static_cast<GLuint>(a[0]), asEnum(a[1]));
            break;
        case Code::EndList:
            glEndList();
            break;
        case Code::CallList:
            glCallList(static_cast<GLuint>(a[0]));
            break;
        case Code::Perspective:
            gluPerspective(a[0], a[1], a[2], a[3]);
            break;
        case Code::LookAt:
            gluLookAt(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
            break;
        case Code::SwapBuffers:
            glutSwapBuffers();
            break;
        }
    }
}

void save(const Trace &trace, const std::string &path)
{
    std::ofstream out(path, std::ios::binary);
    out.write(MAGIC, sizeof MAGIC - 1);
    putOps(out, trace.setup);
    putOps(out, trace.frame);
    put(out, std::uint64_t(trace.vertices.size()));
    out.write(reinterpret_cast<const char *>(trace.vertices.data()),
              std::streamsize(trace.vertices.size() * sizeof(float)));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write the trace " + path);
}

Trace load(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic(sizeof MAGIC - 1, '\0');
    in.read(magic.data(), std::streamsize(magic.size()));
    if (!in || magic != MAGIC)
        throw std::runtime_error("not a trace: " + path);
    Trace trace;
    trace.setup = takeOps(in);
    trace.frame = takeOps(in);
    trace.vertices.resize(take<std::uint64_t>(in));
    in.read(reinterpret_cast<char *>(trace.vertices.data()),
            std::streamsize(trace.vertices.size() * sizeof(float)));
    if (!in)
        throw std::runtime_error("truncated trace: " + path);
    for (const auto *ops : {&trace.setup, &trace.frame})
        for (const Op &op : *ops)
            if (op.code == Code::Batch &&
                3 * (op.first + op.count) > trace.vertices.size())
                throw std::runtime_error("batch beyond the vertices: " +
                                         path);
    return trace;
}

} // namespace trace
