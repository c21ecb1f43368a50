// The two console lines every redraw writes, held against a table worked
// out once outside the program (expected/ray_lines.py, which follows the
// rounding steps the program promises and writes expected/ray_lines.inc).
// Each row goes through the dialogue as typed, then one frame.
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "console.h"
#include "window/dialogue.h"
#include "fake_gl.h"
#include "geometry/ray_lines.h"
#include "geometry/scene_parameters.h"
#include "texts/texts.h"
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

struct TextRow {
    std::int32_t curveKind;
    RayLine line;
    bool reflected;
    const char *text; // what follows the console's equation prefix
};

const float NEGATIVE_NAN = -std::numeric_limits<float>::quiet_NaN();

const TextRow TEXT_ROWS[] = {
    {CURVE_ELLIPSE, {0.5f, 4.0f}, false, "y = 0.5 * x + 4"},
    {CURVE_ELLIPSE, {-1.25f, 10.0f}, true, "y = -1.25 * x + 10"},
    {CURVE_HYPERBOLA, {0.4f, -5.0f}, false, "x = 0.4 * y + -5"},
    {CURVE_HYPERBOLA, {-3.6f, 5.0f}, true, "x = -3.6 * y + 5"},
    {CURVE_PARABOLA, {-0.816497f, 1.63299f}, false,
     "y = -0.816497 * x - 1.63299"},
    {CURVE_PARABOLA, {0.0f, -1.41421f}, true, "y = -1.41421"},
    {CURVE_ELLIPSE, {NEGATIVE_NAN, 0.0f}, false, "y = -nan * x + 0"},
};

// The figure's caption takes the text from rayEquationText; a redraw
// writes the same text after the prefix.
TEST(RayEquations, TheTextIsWhatTheConsoleLineCarries)
{
    for (const TextRow &row : TEXT_ROWS) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(rayEquationText(row.curveKind, row.line, row.reflected),
                  row.text);
        RayLines lines{row.line, row.line};
        if (row.reflected)
            lines.incident = {1.0f, 2.0f};
        else
            lines.reflected = {1.0f, 2.0f};
        std::ostringstream console;
        writeRayEquations(console, row.curveKind, lines);
        const std::string line =
            text(TextKey::ConsoleEquationPrefix) + std::string(row.text) +
            "\n";
        EXPECT_EQ(console.str().find(line), row.reflected
                                                ? console.str().find('\n') + 1
                                                : 0u)
            << console.str();
    }
}

} // namespace
