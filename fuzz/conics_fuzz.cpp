// Fuzz target: the input bytes are the whole console input. It runs the
// dialogue, then one reshape and one frame through the recording GL layer
// (counting vertices only), and aborts when the frame breaks a promise the
// program makes for every input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console.h"
#include "dialogue.h"
#include "fake_gl.h"
#include "frame_bound.h"
#include "scene_parameters.h"
#include "scenes/scenes.h"
#include "view.h"

namespace {

constexpr int WINDOW_SIZE = 500; // pixels, the window's first size
constexpr std::size_t FRAME_LINES = 2; // ray equations per scene frame

[[noreturn]] void fail(const char *what, std::size_t value = 0)
{
    std::fprintf(stderr, "conics_fuzz: %s (%zu)\n", what, value);
    std::abort();
}

std::size_t linesIn(const std::string &text, std::size_t from)
{
    std::size_t lines = 0;
    for (std::size_t i = from; i < text.size(); ++i)
        lines += text[i] == '\n';
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    scene = SceneParameters{};
    fakegl::reset();
    fakegl::gl().countOnly = true;
    Console console(std::string(reinterpret_cast<const char *>(data), size));

    runDialogue();
    const std::size_t dialogueEnd = console.output().size();
    onReshape(WINDOW_SIZE, WINDOW_SIZE);
    onDisplay();

    const fakegl::Recorder &gl = fakegl::gl();
    if (!gl.errors.empty())
        fail(gl.errors.front().c_str());
    if (gl.inBatch || gl.compilingList != 0)
        fail("frame left a batch or a display list open");
    if (gl.modelviewStack.size() != 1 || gl.projectionStack.size() != 1)
        fail("frame left the matrix stack changed",
             gl.modelviewStack.size());
    if (gl.isEnabled(GL_LINE_STIPPLE))
        fail("frame left line stipple enabled");
    const bool drawsScene = scene.curveKind >= 1 && scene.curveKind <= 3;
    const std::size_t lines = linesIn(console.output(), dialogueEnd);
    if (lines != (drawsScene ? FRAME_LINES : 0))
        fail("frame wrote the wrong number of lines", lines);
    if (gl.vertexCount > MOST_VERTICES_PER_FRAME)
        fail("frame emitted more vertices than its bound", gl.vertexCount);
    return 0;
}
