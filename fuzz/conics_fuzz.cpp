// Fuzz target: the input bytes are the console input, and after a NUL byte
// the window's own input: key presses and reshapes. It runs the dialogue,
// the first reshape and frame, then each event followed by a redraw, all
// through the recording GL layer (counting vertices only), and aborts when
// a frame breaks a promise the program makes for every input.
//
// Events, one after another until the input ends:
//   a byte below 0x80    the key of that character (q and Q, which end the
//                        program, are passed over)
//   0x80 to 0xFF, then   a reshape to W x H, each a big-endian 16-bit
//   four bytes W W H H   number: 0 x 0 up to 65535 x 65535 pixels
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console.h"
#include "window/dialogue.h"
#include "fake_gl.h"
#include "frame_bound.h"
#include "geometry/curve.h"
#include "geometry/scene_parameters.h"
#include "window/view.h"

namespace {

constexpr int WINDOW_SIZE = 500; // pixels, the window's first size
constexpr std::size_t FRAME_LINES = 2; // ray equations per scene frame
constexpr char EVENTS_START = '\0';    // ends the console input
constexpr std::uint8_t RESHAPE_FLAG = 0x80;
constexpr std::size_t MOST_EVENTS = 64; // per input
// Frames of one input stop before their vertices would pass this, so that
// even the costliest scene keeps one input within a few seconds.
constexpr std::size_t VERTEX_BUDGET = MOST_VERTICES_PER_FRAME;

// An input that keeps the processor busy this long has hung: the vertex
// budget keeps the costliest input to a few seconds, so only a loop that
// does not end gets here. Processor time, not the wall clock, so that a
// machine with every core busy does not turn a slow input into a hang.
constexpr long CPU_SECONDS_PER_INPUT = CONICS_FUZZ_CPU_SECONDS;
char cpuLimitMessage[128];

void onCpuLimit(int)
{
    const ssize_t written =
        write(STDERR_FILENO, cpuLimitMessage, std::strlen(cpuLimitMessage));
    (void)written;
    std::abort();
}

// Arms the processor-time alarm for one input, and disarms it after.
class CpuLimit {
public:
    CpuLimit() { arm(CPU_SECONDS_PER_INPUT); }
    ~CpuLimit() { arm(0); }
    CpuLimit(const CpuLimit &) = delete;
    CpuLimit &operator=(const CpuLimit &) = delete;

private:
    static void arm(long seconds)
    {
        itimerval alarm{};
        alarm.it_value.tv_sec = seconds;
        setitimer(ITIMER_PROF, &alarm, nullptr);
    }
};

[[noreturn]] void fail(const char *what, std::size_t value = 0)
{
    std::fprintf(stderr, "conics_fuzz: %s (%zu)\n", what, value);
    std::abort();
}

bool finite(const fakegl::Mat4 &m)
{
    for (double v : m)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Runs one redraw and checks what every frame promises. The view's own
// inputs, the window size and the pan, are always finite, so its own
// matrices must be too, whatever the scene computes.
void redrawAndCheck(const Console &console)
{
    const fakegl::Recorder &gl = fakegl::gl();
    const std::size_t modelviewDepth = gl.modelviewStack.size();
    const std::size_t projectionDepth = gl.projectionStack.size();
    const fakegl::Mat4 projection = gl.projection();
    const std::size_t firstBatch = gl.batches.size();
    const std::size_t verticesBefore = gl.vertexCount;
    const std::size_t outputBefore = console.output().size();

    onDisplay();

    if (!gl.errors.empty())
        fail(gl.errors.front().c_str());
    if (gl.inBatch || gl.compilingList != 0)
        fail("frame left a batch or a display list open");
    if (!finite(gl.projection()))
        fail("projection not finite");
    if (gl.projection() != projection)
        fail("frame changed the projection");
    if (gl.modelviewStack.size() != modelviewDepth ||
        gl.projectionStack.size() != projectionDepth)
        fail("frame left the matrix stack changed",
             gl.modelviewStack.size());
    if (gl.isEnabled(GL_LINE_STIPPLE))
        fail("frame left line stipple enabled");
    const bool drawsScene = curveOf(scene.curveKind).has_value();
    const std::size_t lines = linesIn(console.output(), outputBefore);
    if (lines != (drawsScene ? FRAME_LINES : 0))
        fail("frame wrote the wrong number of lines", lines);
    const std::size_t vertices = gl.vertexCount - verticesBefore;
    if (vertices > MOST_VERTICES_PER_FRAME)
        fail("frame emitted more vertices than its bound", vertices);
    // The axes come last, in the frame's own modelview; a scene may move
    // its own drawing by what its geometry gives (NaN for a hyperbola with
    // b = 0), but it restores the matrix before the axes.
    if (gl.batches.size() == firstBatch)
        fail("frame drew nothing");
    if (!finite(gl.batches.back().modelview) || !finite(gl.modelview()))
        fail("the frame's own modelview is not finite");
}

// The window's events after the dialogue, each followed by a redraw, while
// the vertex budget lasts.
void runEvents(const std::uint8_t *data, std::size_t size,
               const Console &console)
{
    const fakegl::Recorder &gl = fakegl::gl();
    std::size_t lastFrame = gl.vertexCount; // the first frame's vertices
    std::size_t events = 0;
    std::size_t i = 0;
    while (i < size && events < MOST_EVENTS &&
           gl.vertexCount + lastFrame <= VERTEX_BUDGET) {
        const std::uint8_t byte = data[i++];
        if (byte & RESHAPE_FLAG) {
            if (size - i < 4)
                return;
            const int width = data[i] << 8 | data[i + 1];
            const int height = data[i + 2] << 8 | data[i + 3];
            i += 4;
            onReshape(width, height);
        } else if (byte == 'q' || byte == 'Q') {
            continue;
        } else {
            onKeyboard(static_cast<unsigned char>(byte), 0, 0);
        }
        ++events;
        const std::size_t before = gl.vertexCount;
        redrawAndCheck(console);
        lastFrame = gl.vertexCount - before;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::snprintf(cpuLimitMessage, sizeof cpuLimitMessage,
                  "conics_fuzz: one input used more than %ld s of processor "
                  "time\n",
                  CPU_SECONDS_PER_INPUT);
    signal(SIGPROF, onCpuLimit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    const CpuLimit limit;
    std::size_t consoleSize = 0;
    while (consoleSize < size && data[consoleSize] != EVENTS_START)
        ++consoleSize;

    scene = SceneParameters{};
    fakegl::reset();
    fakegl::gl().countOnly = true;
    Console console(
        std::string(reinterpret_cast<const char *>(data), consoleSize));

    runDialogue();
    onReshape(WINDOW_SIZE, WINDOW_SIZE);
    redrawAndCheck(console);
    if (consoleSize < size)
        runEvents(data + consoleSize + 1, size - consoleSize - 1, console);
    return 0;
}
