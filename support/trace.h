// A compact trace of the GL calls of the program's start-up state and of
// one frame, as the recording layer saw them, and its replay: the same
// calls issued again with nothing computed, every argument and vertex
// read back from memory.
#ifndef CONICS_SUPPORT_TRACE_H
#define CONICS_SUPPORT_TRACE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trace {

// An op's code, the byte a trace file stores for it.
enum class Code : std::uint8_t {
    Batch = 0, // glBegin(mode), the batch's glVertex3f calls, glEnd
#define GL_TRACED(code, byte, ...) code = byte,
#include "gl_calls.def"
};

// Most arguments any traced call takes (gluLookAt); replay checks it.
constexpr std::size_t MAX_ARGS = 9;

struct Op {
    Code code;
    std::array<double, MAX_ARGS> args{}; // exact: every GL argument fits
    std::uint64_t first = 0;             // Batch: first vertex
    std::uint64_t count = 0;             // Batch: number of vertices
};

struct Trace {
    std::vector<Op> setup;       // global state set once, before any frame
    std::vector<Op> frame;       // one frame
    std::vector<float> vertices; // x, y, z of every batch vertex in order

    // glVertex3f calls in one frame (a display list's body counted once,
    // where it is compiled).
    std::uint64_t frameVertices() const;
};

// Issues the ops through whatever GL layer is linked.
void replay(const std::vector<Op> &ops, const std::vector<float> &vertices);

// Binary file: throws std::runtime_error when it cannot be written or read.
void save(const Trace &trace, const std::string &path);
Trace load(const std::string &path);

} // namespace trace

#endif
