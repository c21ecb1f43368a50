// One frame for every kind of answer, typical and extreme: it ends, writes
// its two ray equations, emits no more vertices than MOST_VERTICES_PER_FRAME
// (frame_bound.h) and leaves GL as it found it: the matrix stacks, the
// line width, the point size and line stipple. Frames go through the
// recording GL layer in its counting mode, which keeps the counts of
// frames of tens of millions of points but not the points.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "window/dialogue.h"
#include "fake_gl.h"
#include "frame_bound.h"
#include "geometry/scene_parameters.h"
#include "geometry/ellipse_geometry.h"
#include "texts/texts.h"
#include "window/scenes.h"
#include "window/view.h"

namespace {

using fakegl::gl;

constexpr int WINDOW_SIZE = 500;
constexpr float EDGE = 262144.0f; // 2^18, where the longest tangent run starts

struct Frame {
    std::size_t vertices;
    std::size_t lines; // written by the frame, after the dialogue
    std::vector<std::string> errors;
};

// The dialogue with these answers, then a reshape and one frame.
Frame drawFrame(const std::string &answers, bool countOnly)
{
    scene = SceneParameters{};
    fakegl::reset();
    gl().countOnly = countOnly;
    Console console(answers);
    runDialogue();
    const std::size_t dialogueEnd = console.output().size();
    onReshape(WINDOW_SIZE, WINDOW_SIZE);
    onDisplay();
    return {gl().vertexCount, linesIn(console.output(), dialogueEnd),
            gl().errors};
}

// The scene of the record on its own, set up as a frame sets it up (a
// pan pushed on the camera, grey, line width 2), and checked for what it
// must leave behind and write.
void checkScene(const std::string &what)
{
    SCOPED_TRACE(what);
    fakegl::reset();
    gl().countOnly = true;
    onReshape(WINDOW_SIZE, WINDOW_SIZE);
    glPushMatrix();
    glTranslatef(3.0f, -2.0f, 1.0f);
    glColor3f(0.5f, 0.5f, 0.5f);
    glLineWidth(2.0f);
    const auto modelview = gl().modelviewStack;
    const auto projection = gl().projectionStack;
    Console console;
    void (*const draws[])() = {drawEllipseScene, drawHyperbolaScene,
                               drawParabolaScene};
    ASSERT_GE(scene.curveKind, 1);
    ASSERT_LE(scene.curveKind, 3);
    draws[scene.curveKind - 1]();

    EXPECT_EQ(gl().modelviewStack, modelview);
    EXPECT_EQ(gl().projectionStack, projection);
    EXPECT_EQ(gl().matrixMode, GLenum(GL_MODELVIEW));
    EXPECT_EQ(gl().lineWidth, 2.0f);
    EXPECT_EQ(gl().pointSize, 1.0f);
    EXPECT_FALSE(gl().isEnabled(GL_LINE_STIPPLE));
    EXPECT_FALSE(gl().inBatch);
    EXPECT_EQ(gl().compilingList, 0u);
    EXPECT_TRUE(gl().errors.empty()) << gl().errors.front();
    // Every batch is drawn with the frame's pan; only the hyperbola's
    // reflected ray, its last batch, is moved on from there.
    const std::size_t moved = curveOf(scene.curveKind) == Curve::Hyperbola ? 1 : 0;
    for (std::size_t i = 0; i + moved < gl().batches.size(); ++i)
        EXPECT_EQ(gl().batches[i].modelview, modelview.back()) << "batch " << i;

    const std::string prefix =
        text(TextKey::ConsoleEquationPrefix) +
        std::string(curveOf(scene.curveKind) == Curve::Hyperbola ? "x = "
                                                                 : "y = ");
    const std::string out = console.output();
    EXPECT_EQ(linesIn(out, 0), 2u) << out;
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(out.rfind(prefix, 0), 0u) << out;
    EXPECT_NE(out.find("\n" + prefix), std::string::npos) << out;
}

struct Answers {
    const char *what;
    const char *text;
};

const Answers ROWS[] = {
    // The README's three sessions.
    {"ellipse 10 x 6 at 30 degrees", "1\n10 6\n30\n"},
    {"hyperbola 3 x 4, fraction 0.5", "2\n3 4\n0.5\n1\n"},
    {"parabola P 4, fraction 0.5", "3\n4\n0.5\n1\n"},
    // Ellipses far out, huge, tiny and impossible.
    {"ellipse 262143 x 262143 at 135 degrees", "1\n262143 262143\n135\n"},
    {"ellipse 262144 x 262144 at 181 degrees", "1\n262144 262144\n181\n"},
    {"ellipse -262143 x -262143 at 45 degrees", "1\n-262143 -262143\n45\n"},
    {"ellipse 1e6 x 6 at 200 degrees", "1\n1e6 6\n200\n"},
    {"ellipse 10 x 1e6 at 120 degrees", "1\n10 1e6\n120\n"},
    {"ellipse 6e5 x 6 at 300 degrees", "1\n6e5 6\n300\n"},
    {"ellipse of the largest float", "1\n3.40282347e38 3.40282347e38\n45\n"},
    {"ellipse of the largest float at 135",
     "1\n3.40282347e38 3.40282347e38\n135\n"},
    {"ellipse of the largest float at 300",
     "1\n3.40282347e38 3.40282347e38\n300\n"},
    {"ellipse the largest float x 6 at 200", "1\n3.40282347e38 6\n200\n"},
    {"ellipse 6 x the largest float at 180", "1\n6 3.40282347e38\n180\n"},
    {"ellipse beyond the float range", "1\n1e39 1e39\n135\n"},
    {"ellipse of zeros", "1\n0 0\n0\n"},
    {"ellipse with negative semi-axes", "1\n-10 -6\n200\n"},
    {"ellipse of the smallest float", "1\n1e-45 1e-45\n90\n"},
    {"ellipse a < b", "1\n6 10\n30\n"},
    {"ellipse angle 2^31", "1\n10 6\n2147483648\n"},
    {"ellipse angle -2^31 - 1", "1\n10 6\n-2147483649\n"},
    {"ellipse angle 1e30", "1\n10 6\n1e30\n"},
    {"ellipse angle beyond the float range", "1\n10 6\n-1e39\n"},
    // Hyperbolas degenerate and huge.
    {"hyperbola 262144 x 262144", "2\n262144 262144\n0.5\n1\n"},
    {"hyperbola of the largest float",
     "2\n3.40282347e38 3.40282347e38\n0.9\n-1\n"},
    {"hyperbola 3e38 x 3e38, fraction 1e30", "2\n3e38 3e38\n1e30\n1\n"},
    {"hyperbola 1e-30 x 1e30, fraction 3", "2\n1e-30 1e30\n3\n1\n"},
    {"hyperbola of zeros", "2\n0 0\n0\n0\n"},
    {"hyperbola 0 x 0, fraction 0.5", "2\n0 0\n0.5\n1\n"},
    {"hyperbola 0 x 4", "2\n0 4\n0.5\n1\n"},
    {"hyperbola 3 x 0", "2\n3 0\n0.5\n-1\n"},
    {"hyperbola with negative semi-axes", "2\n-3 -4\n-0.5\n-1\n"},
    {"hyperbola of the smallest float", "2\n1e-45 1e-45\n0.5\n-1\n"},
    {"hyperbola fraction 1e30", "2\n3 4\n1e30\n1\n"},
    {"hyperbola fraction of the largest float",
     "2\n3 4\n3.40282347e38\n7\n"},
    {"hyperbola side beyond int range", "2\n3 4\n0.5\n99999999999\n"},
    // Parabolas degenerate and huge.
    {"parabola P 262144", "3\n262144\n0.5\n1\n"},
    {"parabola of the largest float", "3\n3.40282347e38\n1e38\n1\n"},
    {"parabola of the largest float, fraction 0.5",
     "3\n3.40282347e38\n0.5\n1\n"},
    {"parabola of the largest negative float, fraction 0.5",
     "3\n-3.40282347e38\n0.5\n1\n"},
    {"parabola of the largest negative float",
     "3\n-3.40282347e38\n3.40282347e38\n-1\n"},
    {"parabola fraction of the largest float", "3\n4\n3.40282347e38\n1\n"},
    {"parabola both of the largest float",
     "3\n3.40282347e38\n3.40282347e38\n1\n"},
    {"parabola of zeros", "3\n0\n0\n0\n"},
    {"parabola P 0, fraction 0.5", "3\n0\n0.5\n1\n"},
    {"parabola with negative P", "3\n-4\n0.5\n1\n"},
    {"parabola of the smallest float", "3\n1e-45\n0.5\n1\n"},
    {"parabola fraction 1e30", "3\n4\n1e30\n1\n"},
};

TEST(FrameBound, EveryAnswerEndsItsFrameWithinTheBound)
{
    for (const Answers &row : ROWS) {
        const Frame f = drawFrame(row.text, true);
        EXPECT_EQ(f.lines, 2u) << row.what;
        EXPECT_LE(f.vertices, MOST_VERTICES_PER_FRAME) << row.what;
        EXPECT_TRUE(f.errors.empty()) << row.what << ": " << f.errors[0];
    }
}

TEST(SceneContract, EveryAnswerLeavesTheStateAsFoundAndWritesTwoLines)
{
    for (const Answers &row : ROWS) {
        scene = SceneParameters{};
        {
            Console console(row.text);
            runDialogue();
        }
        checkScene(row.what);
    }
}

// Values the console cannot give (it reads no "nan" or "inf"), set in the
// record directly: the scenes still end and clean up.
TEST(SceneContract, NotANumberAndInfinityInTheRecord)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char *what;
        Curve kind;
        float first, second, third; // a, b and the angle or fraction
        std::int32_t side;
    };
    const Row rows[] = {
        {"ellipse NaN x 6", Curve::Ellipse, nan, 6, 30, 0},
        {"ellipse infinite", Curve::Ellipse, inf, inf, 135, 0},
        {"hyperbola NaN x 4", Curve::Hyperbola, nan, 4, 0.5f, 1},
        {"hyperbola 3 x NaN, fraction NaN", Curve::Hyperbola, 3, nan, nan, -1},
        {"hyperbola infinite", Curve::Hyperbola, inf, inf, inf, 1},
        {"parabola NaN", Curve::Parabola, nan, 0, 0.5f, 1},
        {"parabola infinite", Curve::Parabola, inf, 0, inf, 1},
    };
    for (const Row &row : rows) {
        scene = SceneParameters{};
        scene.curveKind = static_cast<std::int32_t>(row.kind);
        scene.ellipseA = scene.hyperbolaA = scene.parabolaP = row.first;
        scene.ellipseB = scene.hyperbolaB = row.second;
        scene.rayAngle = scene.rayFraction = row.third;
        scene.raySide = row.side;
        checkScene(row.what);
    }
}

// The semi-axes of these rows put P at (-2^18, 2^18) and at (-2^18, -2^18),
// so that both tangent runs walk from 262144 units out across the square
// to the far bound: the frame the bound is made of (docs/performance.md;
// tests/expected/longest_run.py checks the semi-axes and the count
// without the program).
TEST(FrameBound, TheWorstEllipseFramesReachTheBound)
{
    struct Row {
        float a, b, angle;
        const char *answers;
        Point2 p;
    };
    const Row rows[] = {
        {370728.406f, 370726.812f, 135.0f, "1\n370728.406 370726.812\n135\n",
         {-EDGE, EDGE}},
        {-370727.375f, -370727.875f, 45.0f,
         "1\n-370727.375 -370727.875\n45\n", {-EDGE, -EDGE}},
    };
    for (const Row &row : rows) {
        const EllipseGeometry e = ellipseGeometry(row.a, row.b, row.angle);
        ASSERT_EQ(e.p.x, row.p.x) << row.answers;
        ASSERT_EQ(e.p.y, row.p.y) << row.answers;

        const Frame f = drawFrame(row.answers, true);
        EXPECT_EQ(f.vertices, MOST_VERTICES_PER_FRAME) << row.answers;
        EXPECT_EQ(f.lines, 2u) << row.answers;
        EXPECT_TRUE(f.errors.empty()) << row.answers;
    }
}

TEST(FrameBound, CountingModeCountsWhatRecordingKeeps)
{
    const Answers rows[] = {
        {"ellipse", "1\n10 6\n30\n"},
        {"hyperbola", "2\n3 4\n0.5\n1\n"},
        {"parabola", "3\n4\n0.5\n1\n"},
        {"axes only", "4\n"},
    };
    for (const Answers &row : rows) {
        const Frame recorded = drawFrame(row.text, false);
        std::size_t kept = 0;
        for (const fakegl::Batch &b : gl().batches)
            kept += b.vertices.size();
        EXPECT_EQ(recorded.vertices, kept) << row.what;

        const Frame counted = drawFrame(row.text, true);
        EXPECT_EQ(counted.vertices, recorded.vertices) << row.what;
        EXPECT_EQ(counted.lines, recorded.lines) << row.what;
        EXPECT_TRUE(counted.errors.empty()) << row.what;
        for (const fakegl::Batch &b : gl().batches)
            EXPECT_TRUE(b.vertices.empty()) << row.what;
    }
}

} // namespace
