// The two console lines every redraw writes, held against a table worked
// out once outside the program (expected/ray_lines.py, which follows the
// rounding steps the program promises and writes expected/ray_lines.inc).
// Each row goes through the dialogue as typed, then one frame.
#include <string>

#include <gtest/gtest.h>

#include "console.h"
#include "window/dialogue.h"
#include "fake_gl.h"
#include "geometry/scene_parameters.h"
#include "window/view.h"

namespace {

struct ConsoleRow {
    const char *answers; // as typed at the dialogue's prompts
    const char *lines;   // what one redraw writes after the dialogue
};

const ConsoleRow ROWS[] = {
#include "expected/ray_lines.inc"
};

TEST(RayEquations, EachRedrawWritesTheLinesOfTheTable)
{
    for (const ConsoleRow &row : ROWS) {
        SCOPED_TRACE(row.answers);
        scene = SceneParameters{};
        fakegl::reset();
        Console console(row.answers);
        runDialogue();
        const std::size_t dialogueEnd = console.output().size();
        onReshape(500, 500);
        onDisplay();
        EXPECT_EQ(console.output().substr(dialogueEnd), row.lines);
    }
}

} // namespace
