// One frame's work for extreme answers: every frame ends, writes its two
// ray equations and emits no more vertices than MOST_VERTICES_PER_FRAME
// (frame_bound.h), and the worst ellipse reaches that bound. Frames
// go through the recording GL layer in its counting mode, which keeps the
// counts of frames of tens of millions of points but not the points.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "dialogue.h"
#include "fake_gl.h"
#include "frame_bound.h"
#include "scene_parameters.h"
#include "scenes/ellipse_geometry.h"
#include "scenes/scenes.h"
#include "view.h"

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
    const std::string out = console.output();
    std::size_t lines = 0;
    for (std::size_t i = dialogueEnd; i < out.size(); ++i)
        lines += out[i] == '\n';
    return {gl().vertexCount, lines, gl().errors};
}

struct Answers {
    const char *what;
    const char *text;
};

TEST(FrameBound, ExtremeAnswersEndTheirFrameWithinTheBound)
{
    const Answers rows[] = {
        {"ellipse 262143 x 262143 at 135 degrees", "1\n262143 262143\n135\n"},
        {"ellipse 262144 x 262144 at 181 degrees", "1\n262144 262144\n181\n"},
        {"ellipse -262143 x -262143 at 45 degrees",
         "1\n-262143 -262143\n45\n"},
        {"ellipse of the largest float", "1\n3.40282347e38 3.40282347e38\n45\n"},
        {"ellipse beyond the float range", "1\n1e39 1e39\n135\n"},
        {"ellipse of zeros", "1\n0 0\n0\n"},
        {"ellipse with negative semi-axes", "1\n-10 -6\n200\n"},
        {"ellipse of the smallest float", "1\n1e-45 1e-45\n90\n"},
        {"ellipse a < b", "1\n6 10\n30\n"},
        {"ellipse angle 2^31", "1\n10 6\n2147483648\n"},
        {"ellipse angle -2^31 - 1", "1\n10 6\n-2147483649\n"},
        {"ellipse angle 1e30", "1\n10 6\n1e30\n"},
        {"ellipse angle beyond the float range", "1\n10 6\n-1e39\n"},
        {"hyperbola 262144 x 262144", "2\n262144 262144\n0.5\n1\n"},
        {"hyperbola of the largest float",
         "2\n3.40282347e38 3.40282347e38\n0.9\n-1\n"},
        {"hyperbola of zeros", "2\n0 0\n0\n0\n"},
        {"hyperbola with negative semi-axes", "2\n-3 -4\n-0.5\n-1\n"},
        {"hyperbola of the smallest float", "2\n1e-45 1e-45\n0.5\n-1\n"},
        {"hyperbola fraction 1e30", "2\n3 4\n1e30\n1\n"},
        {"hyperbola fraction of the largest float",
         "2\n3 4\n3.40282347e38\n7\n"},
        {"hyperbola side beyond int range", "2\n3 4\n0.5\n99999999999\n"},
        {"parabola P 262144", "3\n262144\n0.5\n1\n"},
        {"parabola of the largest float", "3\n3.40282347e38\n1e38\n1\n"},
        {"parabola of the largest negative float",
         "3\n-3.40282347e38\n3.40282347e38\n-1\n"},
        {"parabola of zeros", "3\n0\n0\n0\n"},
        {"parabola with negative P", "3\n-4\n0.5\n1\n"},
        {"parabola of the smallest float", "3\n1e-45\n0.5\n1\n"},
        {"parabola fraction 1e30", "3\n4\n1e30\n1\n"},
    };
    for (const Answers &row : rows) {
        const Frame f = drawFrame(row.text, true);
        EXPECT_EQ(f.lines, 2u) << row.what;
        EXPECT_LE(f.vertices, MOST_VERTICES_PER_FRAME) << row.what;
        EXPECT_TRUE(f.errors.empty()) << row.what << ": " << f.errors[0];
    }
}

TEST(FrameBound, TheWorstEllipseFramesReachTheBound)
{
    // These semi-axes put P at (-2^18, 2^18) and at (-2^18, -2^18): both
    // tangent runs walk from 262144 out across the square to the far bound.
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
