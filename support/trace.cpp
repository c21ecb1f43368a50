// Replay of a recorded trace, and its file format.
#include "trace.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <GL/glut.h>

namespace trace {

namespace {

// Stores GL operations and their vertices in a binary stream, restores them, and issues them again
// as GL calls. save and load go through the same fields in the same order: setup ops, frame ops,
// then vertices. The raw values carry no tags, so a change to one side must be matched in the
// other. replay walks a list of ops, whose batches index into one shared vertex array.
const char MAGIC[] = "conics-trace-1\n";

using Args = std::array<double, MAX_ARGS>;

template <typename T> void put(std::ostream &out, const T &value)
{
    out.write(reinterpret_cast<const char *>(&value), sizeof value);
}

template <typename T> T take(std::istream &in)
{
    // Zeroed first: once the stream has failed, read stores nothing and the result is zero, so
    // load can test the stream once after its last read.
    T value{};
    in.read(reinterpret_cast<char *>(&value), sizeof value);
    return value;
}

void putOps(std::ostream &out, const std::vector<Op> &ops)
{
    put(out, std::uint64_t(ops.size()));
    // Fields go out one by one, so padding inside Op never reaches the file: 1 + 72 + 8 + 8 = 89
    // bytes an op.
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
        op.args = take<Args>(in);
        op.first = take<std::uint64_t>(in);
        op.count = take<std::uint64_t>(in);
        // A cut file stops the loop; the ops left keep their defaults, and load rejects the trace
        // by the stream's state.
        if (!in)
            break;
    }
    return ops;
}

// Calls a GL function with the op's arguments, each turned back into the
// type of its parameter.
template <typename R, typename... P, std::size_t... I>
void issue(R (*call)(P...), [[maybe_unused]] const Args &args,
           std::index_sequence<I...>)
{
    call(static_cast<P>(args[I])...);
}

template <typename R, typename... P>
void issue(R (*call)(P...), const Args &args)
{
    static_assert(sizeof...(P) <= MAX_ARGS, "trace::MAX_ARGS is too small");
    issue(call, args, std::index_sequence_for<P...>{});
}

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
        switch (op.code) {
        case Code::Batch: {
            glBegin(static_cast<GLenum>(op.args[0]));
            // first and count are in vertices of three floats: first 4 and count 2 start at float
            // 12 and stop before float 18.
            const float *v = vertices.data() + 3 * op.first;
            const float *end = v + 3 * op.count;
            for (; v != end; v += 3)
                glVertex3f(v[0], v[1], v[2]);
            glEnd();
            break;
        }
// One case for each entry of the list that also makes the Code values, so the two stay in step.
#define GL_TRACED(code, byte, type, name, ...)                               \
    case Code::code:                                                         \
        issue(name, op.args);                                                \
        break;
#include "gl_calls.def"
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
    // Closing flushes the buffer, so a write that fails only then is still caught by the test
    // below.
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
