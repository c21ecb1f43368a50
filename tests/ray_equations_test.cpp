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
    RayLine line;
    const char *text; // what follows the console's equation prefix
};

const float NEGATIVE_NAN = -std::numeric_limits<float>::quiet_NaN();

// Each form's text: the ellipse's lines, the hyperbola's, and the
// parabola's incident and reflected line.
const TextRow TEXT_ROWS[] = {
    {{0.5f, 4.0f, EquationForm::YOfX}, "y = 0.5 * x + 4"},
    {{-1.25f, 10.0f, EquationForm::YOfX}, "y = -1.25 * x + 10"},
    {{0.4f, -5.0f, EquationForm::XOfY}, "x = 0.4 * y + -5"},
    {{-3.6f, 5.0f, EquationForm::XOfY}, "x = -3.6 * y + 5"},
    {{-0.816497f, 1.63299f, EquationForm::YOfXLess},
     "y = -0.816497 * x - 1.63299"},
    {{0.0f, -1.41421f, EquationForm::Level}, "y = -1.41421"},
    {{NEGATIVE_NAN, 0.0f, EquationForm::YOfX}, "y = -nan * x + 0"},
};

// The figure's caption takes the text from rayEquationText; a redraw
// writes the same text after the prefix, the incident line first.
TEST(RayEquations, TheTextIsWhatTheConsoleLineCarries)
{
    const RayLine other = {1.0f, 2.0f, EquationForm::YOfX};
    for (const TextRow &row : TEXT_ROWS) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(rayEquationText(row.line), row.text);
        const std::string prefix = text(TextKey::ConsoleEquationPrefix);
        const std::string line = prefix + row.text + "\n";
        const std::string otherLine = prefix + "y = 1 * x + 2\n";
        std::ostringstream first, second;
        writeRayEquations(first, {row.line, other});
        EXPECT_EQ(first.str(), line + otherLine);
        writeRayEquations(second, {other, row.line});
        EXPECT_EQ(second.str(), otherLine + line);
    }
}

} // namespace
