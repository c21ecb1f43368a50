// Builds a trace from the calls the recording layer logs and the batches
// it keeps.
#include "trace_record.h"

#include <map>
#include <stdexcept>

#include "console.h"
#include "fake_gl.h"
#include "program_main.h"
#include "geometry/scene_parameters.h"
#include "window/view.h"

namespace trace {

namespace {

const std::map<std::string, Code> CODES = {
#define GL_TRACED(code, byte, type, name, ...) {#name, Code::code},
#include "gl_calls.def"
};

// A logged call, with how deep in glCallList replays it was made.
struct Event {
    Op op;
    int depth;
};

// Puts the layer's call hook back however capture ends.
class HookGuard {
public:
    explicit HookGuard(std::function<void(const fakegl::Call &)> hook)
        : saved_(fakegl::gl().onCall)
    {
        fakegl::gl().onCall = std::move(hook);
    }
    ~HookGuard() { fakegl::gl().onCall = saved_; }
    HookGuard(const HookGuard &) = delete;
    HookGuard &operator=(const HookGuard &) = delete;

private:
    std::function<void(const fakegl::Call &)> saved_;
};

Op batchOp(const fakegl::Batch &batch, std::vector<float> &vertices)
{
    Op op{Code::Batch};
    op.args[0] = batch.mode;
    op.first = vertices.size() / 3;
    op.count = batch.vertices.size();
    vertices.reserve(vertices.size() + 3 * batch.vertices.size());
    for (const fakegl::Vec3 &v : batch.vertices) {
        // The layer widened the float arguments; narrowing is exact.
        vertices.push_back(static_cast<float>(v.x));
        vertices.push_back(static_cast<float>(v.y));
        vertices.push_back(static_cast<float>(v.z));
    }
    return op;
}

// Where a GL_COMPILE list's body goes, once a glCallList has shown it.
struct Body {
    std::vector<Op> ops;
    bool known = false;
};

// An output slot: an op, or the body of a list compiled there.
struct Slot {
    Op op;
    long body = -1;
};

// Moves each GL_COMPILE list body, seen only when the list was called,
// to where the list was compiled, and drops the calls a replay repeated.
std::vector<Op> placeListBodies(const std::vector<Event> &events)
{
    std::vector<Slot> slots;
    std::vector<Body> bodies;
    std::map<GLuint, std::size_t> latestBody;
    GLuint openList = 0;
    GLenum openMode = 0;
    std::size_t openStart = 0;

    for (std::size_t i = 0; i < events.size(); ++i) {
        const Op &op = events[i].op;
        if (events[i].depth > 0)
            throw std::runtime_error("trace: replayed call outside a list");
        if (op.code == Code::NewList) {
            openList = static_cast<GLuint>(op.args[0]);
            openMode = static_cast<GLenum>(op.args[1]);
            openStart = slots.size();
        } else if (op.code == Code::EndList) {
            Body body;
            long placed = -1;
            if (openMode == GL_COMPILE && slots.size() == openStart + 1)
                placed = long(bodies.size()); // body shown by a later call
            else
                body.known = true; // compiled and executed: body in place
            latestBody[openList] = bodies.size();
            bodies.push_back(body);
            slots.push_back({op, placed});
            continue;
        } else if (op.code == Code::CallList) {
            slots.push_back({op});
            const auto found = latestBody.find(GLuint(op.args[0]));
            if (found == latestBody.end())
                throw std::runtime_error(
                    "trace: a list is called that was not compiled");
            Body &body = bodies[found->second];
            for (; i + 1 < events.size() && events[i + 1].depth > 0; ++i)
                if (!body.known && events[i + 1].depth == 1)
                    body.ops.push_back(events[i + 1].op);
            body.known = true;
            continue;
        }
        slots.push_back({op});
    }

    std::vector<Op> ops;
    for (Slot &slot : slots) {
        if (slot.body >= 0) {
            const Body &body = bodies[std::size_t(slot.body)];
            if (!body.known)
                throw std::runtime_error(
                    "trace: a list is compiled but never called");
            ops.insert(ops.end(), body.ops.begin(), body.ops.end());
        }
        ops.push_back(slot.op);
    }
    return ops;
}

} // namespace

std::vector<Op> capture(const std::function<void()> &body,
                        std::vector<float> &vertices)
{
    std::vector<Event> events;
    HookGuard guard([&](const fakegl::Call &call) {
        const fakegl::Recorder &gl = fakegl::gl();
        if (call.name == "glBegin")
            return; // the batch is taken whole at glEnd
        if (call.name == "glEnd") {
            const fakegl::Batch &batch = gl.batches.back();
            if (!(gl.color == batch.color))
                throw std::runtime_error(
                    "trace: colour changed inside a batch");
            events.push_back({batchOp(batch, vertices), gl.replayDepth});
            return;
        }
        const auto code = CODES.find(call.name);
        if (code == CODES.end()) {
            if (call.name.rfind("glut", 0) == 0)
                return; // window management, not drawing
            throw std::runtime_error("trace: unknown call " + call.name);
        }
        Op op{code->second};
        if (call.args.size() > MAX_ARGS)
            throw std::runtime_error("trace: too many arguments");
        for (std::size_t i = 0; i < call.args.size(); ++i)
            op.args[i] = call.args[i];
        events.push_back({op, gl.replayDepth});
    });
    body();
    return placeListBodies(events);
}

Trace recordProgram(const std::string &answers, int width, int height)
{
    fakegl::reset();
    scene = SceneParameters{};
    Trace trace;
    Console console(answers);
    char name[] = "conics";
    char *argv[] = {name, nullptr};
    trace.setup = capture([&] { programMain(1, argv); }, trace.vertices);
    trace.frame = capture(
        [&] {
            onReshape(width, height);
            onDisplay();
        },
        trace.vertices);
    return trace;
}

} // namespace trace
