// The camera, the frame's order and pan, and the key table, observed
// through the recording GL layer.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "console.h"
#include "window/dialogue.h"
#include "fake_gl.h"
#include "geometry/scene_parameters.h"
#include "window/view.h"

namespace {

using fakegl::gl;
using fakegl::Vec3;

// Calls the reshape, display and keyboard callbacks directly, without a window, and compares what
// they leave behind with exact calls, matrices and batches. The callbacks work on two global
// objects, the scene and the recording, so both fixtures start by resetting them. A frame test
// reshapes first, because the pan builds on the camera that the reshape sets. The key tests check
// only the stored step and the posted redisplay, while the frame tests set the step by hand and
// check how it adds up. This constant turns normalised coordinates back into model units.
constexpr double HALF_HEIGHT = 28.867513459481287; // 50 * tan(30 degrees)

class View : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakegl::reset();
        scene = SceneParameters{};
    }
    // Where a model point lands in normalised device coordinates.
    static Vec3 project(const fakegl::Mat4 &modelview, Vec3 point)
    {
        // The modelview stands on the right, so it acts on the point first. In a square window x =
        // 1 at distance 50 comes out as 1 / 28.87 = 0.0346.
        return fakegl::transform(
            fakegl::multiply(gl().projection(), modelview), point);
    }
};

TEST_F(View, ReshapeSetsViewportPerspectiveAndCamera)
{
    onReshape(500, 500);
    EXPECT_EQ(gl().viewport, (std::array<int, 4>{0, 0, 500, 500}));
    // The whole recording is compared, so an extra or reordered call fails. gluPerspective and
    // gluLookAt multiply onto the current matrix; without each glLoadIdentity a second reshape
    // would stack on the first.
    const std::vector<fakegl::Call> expected = {
        {"glViewport", {0, 0, 500, 500}},
        {"glMatrixMode", {GL_PROJECTION}},
        {"glLoadIdentity", {}},
        {"gluPerspective", {60, 1, 1, 1000}},
        {"glMatrixMode", {GL_MODELVIEW}},
        {"glLoadIdentity", {}},
        {"gluLookAt", {0, 0, 50, 0, 0, 0, 0, 1, 0}},
    };
    EXPECT_EQ(gl().calls, expected);
    EXPECT_EQ(gl().matrixMode, GLenum(GL_MODELVIEW));
}

TEST_F(View, ReshapeAspectFollowsTheWindow)
{
    struct Case {
        int width, height;
        double aspect;
    };
    // A zero width or height counts as 1 in the division: 640 x 0 gives 640 / 1 and 0 x 480 gives
    // 1 / 480. The viewport still gets the raw sizes.
    for (const Case c : {Case{1000, 500, 2.0}, Case{300, 600, 0.5},
                         Case{1, 1, 1.0}, Case{640, 0, 640.0},
                         Case{0, 480, 1.0 / 480}, Case{0, 0, 1.0}}) {
        fakegl::reset();
        onReshape(c.width, c.height);
        EXPECT_EQ(gl().viewport,
                  (std::array<int, 4>{0, 0, c.width, c.height}));
        // Index 3 is the place of this call in the order fixed by the test above; its args[1] is
        // the aspect.
        ASSERT_EQ(gl().calls[3].name, "gluPerspective");
        EXPECT_EQ(gl().calls[3].args[1], c.aspect)
            << c.width << " x " << c.height;
        for (double e : gl().projection())
            EXPECT_TRUE(std::isfinite(e)) << c.width << " x " << c.height;
    }
}

// What a frame does around the scene: the clear first, the pan, the axes,
// the swap last. How the scene is drawn into it is the next tests' part.
TEST_F(View, FrameClearsToBlackPansThenDrawsWhiteAxesAndSwapsLast)
{
    onReshape(500, 500);
    const fakegl::Mat4 camera = gl().modelview();
    // Different sizes and signs on x and y, so that a swapped or negated axis shows.
    scene.panStep = {1, -2, 0};
    // Drops the reshape's calls, so the searches below find only the frame's own.
    gl().calls.clear();
    onDisplay();
    const std::vector<fakegl::Call> &calls = gl().calls;
    // Gives end() when the call is absent, so presence is asserted before a dereference. Comparing
    // two of these iterators compares the order of the calls.
    const auto first = [&](const std::string &name) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const fakegl::Call &c) {
                                return c.name == name;
                            });
    };

    // Cleared to opaque black before anything is drawn.
    ASSERT_NE(first("glClearColor"), calls.end());
    EXPECT_EQ(first("glClearColor")->args, (std::vector<double>{0, 0, 0, 0}));
    ASSERT_NE(first("glClear"), calls.end());
    EXPECT_EQ(first("glClear")->args,
              std::vector<double>{GL_COLOR_BUFFER_BIT});
    EXPECT_LT(first("glClearColor"), first("glClear"));
    EXPECT_LT(first("glClear"), first("glBegin"));

    // The axes, white and 2 wide, from -1000 to 1000 along x and y, moved
    // by one pan step from the camera.
    ASSERT_EQ(gl().batches.size(), 1u);
    const fakegl::Batch &axes = gl().batches[0];
    EXPECT_EQ(axes.mode, GLenum(GL_LINES));
    EXPECT_EQ(axes.color, (fakegl::Rgb{1, 1, 1}));
    EXPECT_EQ(axes.lineWidth, 2.0f);
    EXPECT_FALSE(axes.stipple);
    ASSERT_EQ(axes.vertices.size(), 4u);
    const double expectedAxes[4][3] = {
        {-1000, 0, 0}, {1000, 0, 0}, {0, -1000, 0}, {0, 1000, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(axes.vertices[i].x, expectedAxes[i][0]);
        EXPECT_EQ(axes.vertices[i].y, expectedAxes[i][1]);
        EXPECT_EQ(axes.vertices[i].z, expectedAxes[i][2]);
    }
    // OpenGL stores matrices by column, so elements 12 and 13 are the x and y translation. Camera
    // times pan moves the model before the camera looks at it.
    fakegl::Mat4 panned = fakegl::identity();
    panned[12] = 1;
    panned[13] = -2;
    EXPECT_EQ(axes.modelview, fakegl::multiply(camera, panned));

    // Shown once, when everything is drawn.
    EXPECT_EQ(calls.back().name, "glutSwapBuffers");
    EXPECT_EQ(gl().swaps, 1);
    EXPECT_TRUE(gl().errors.empty());
}

TEST_F(View, EveryRedrawAddsThePanStepUntilTheNextReshape)
{
    onReshape(500, 500);
    const fakegl::Mat4 camera = gl().modelview();
    // Reads the last batch, which is the axes. Scaling x and y by HALF_HEIGHT is right while the
    // scene stays 50 from the camera; z is compared in eye space and needs no projection.
    auto axesShift = [&] {
        const fakegl::Batch &axes = gl().batches.back();
        return Vec3{
            project(axes.modelview, {0, 0, 0}).x * HALF_HEIGHT,
            project(axes.modelview, {0, 0, 0}).y * HALF_HEIGHT,
            fakegl::transform(axes.modelview, {0, 0, 0}).z -
                fakegl::transform(camera, {0, 0, 0}).z};
    };

    onDisplay();
    EXPECT_NEAR(axesShift().x, 0, 1e-9) << "no key pressed, no movement";

    scene.panStep = {1, 0, 0};
    for (int frame = 1; frame <= 3; ++frame) {
        onDisplay();
        EXPECT_NEAR(axesShift().x, frame, 1e-9) << "after frame " << frame;
    }
    // The offset was 3. The reshape drops it but keeps the step, so the next frame shows 1, not 4
    // or 0.
    onReshape(500, 500);
    onDisplay();
    EXPECT_NEAR(axesShift().x, 1, 1e-9) << "reshape restarts the offset";

    // A new step adds to the offset already reached: x stays at 1 while two frames bring y to -2.
    scene.panStep = {0, -1, 0};
    onDisplay();
    onDisplay();
    EXPECT_NEAR(axesShift().x, 1, 1e-9);
    EXPECT_NEAR(axesShift().y, -2, 1e-9);

    scene.panStep = {0, 0, -1};
    onDisplay();
    EXPECT_NEAR(axesShift().z, -1, 1e-9) << "e moves the scene away";
    // A push made by a frame must be popped again, or the stack would grow with the redraws.
    EXPECT_EQ(gl().modelviewStack.size(), 1u);
}

TEST_F(View, FrameWithoutACurveDrawsOnlyTheAxes)
{
    for (int kind : {0, 4, -1, 100}) {
        fakegl::reset();
        scene.curveKind = kind;
        onReshape(500, 500);
        Console console;
        onDisplay();
        EXPECT_EQ(gl().batches.size(), 1u) << "kind " << kind;
        EXPECT_EQ(console.output(), "") << "kind " << kind;
    }
}

// Each scene is drawn in the frame's grey, panned, before the white axes;
// every redraw writes the scene's two lines again.
TEST_F(View, EveryRedrawDrawsTheSceneBeforeTheWhiteAxesAndWritesTwoLines)
{
    struct Row {
        const char *answers;
        std::size_t sceneBatches; // per frame, before the axes
        const char *lines;        // one redraw's
    };
    // The first answer picks the curve, the rest are its parameters. In the row starting with 3,
    // the first line runs through the focus (2, 0): 2.82843 * 2 - 5.65685 = 0.
    const Row rows[] = {
        {"1 10 6 30", 3,
         "Jednacina zraka --- y = 0.180069 * x + 1.44055\n"
         "Jednacina zraka --- y = 4.54369 * x + -36.3495\n"},
        {"2 3 4 0.5 1", 8,
         "Jednacina zraka --- x = 0.584903 * y + -5\n"
         "Jednacina zraka --- x = -3.4151 * y + 5\n"},
        {"3 4 0.5 1", 4,
         "Jednacina zraka --- y = 2.82843 * x - 5.65685\n"
         "Jednacina zraka --- y = -2.82843\n"},
        {"4", 0, ""},
    };
    const fakegl::Rgb grey{0.5f, 0.5f, 0.5f}, white{1.0f, 1.0f, 1.0f};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.answers);
        fakegl::reset();
        scene = SceneParameters{};
        Console console(row.answers);
        runDialogue();
        // The dialogue's text comes first in the output; cutting here leaves only what the redraws
        // write.
        const std::size_t dialogueEnd = console.output().size();
        onReshape(500, 500);
        scene.panStep = {1, 0, 0};
        onDisplay();
        onDisplay();
        EXPECT_EQ(console.output().substr(dialogueEnd),
                  std::string(row.lines) + row.lines);
        EXPECT_EQ(gl().swaps, 2);
        // With 3 scene batches a frame has 4: the second frame starts at batch 4, and the axes are
        // batches 3 and 7.
        const std::size_t perFrame = row.sceneBatches + 1;
        ASSERT_EQ(gl().batches.size(), 2 * perFrame);
        for (std::size_t frame = 0; frame < 2; ++frame) {
            const fakegl::Batch *b = &gl().batches[frame * perFrame];
            const fakegl::Batch &axes = b[row.sceneBatches];
            EXPECT_EQ(axes.mode, GLenum(GL_LINES));
            EXPECT_EQ(axes.color, white);
            EXPECT_EQ(axes.lineWidth, 2.0f);
            EXPECT_FALSE(axes.stipple);
            EXPECT_EQ(axes.vertices.size(), 4u) << "the axes come last";
            // Without a scene b[0] is the axes batch itself, so the checks for grey points do not
            // apply.
            if (row.sceneBatches == 0)
                continue;
            EXPECT_EQ(b[0].mode, GLenum(GL_POINTS));
            EXPECT_EQ(b[0].color, grey) << "the curve in the frame's grey";
            EXPECT_EQ(b[0].lineWidth, 2.0f);
            EXPECT_EQ(b[0].modelview, axes.modelview) << "panned together";
        }
        // The second frame is panned one step further than the first.
        EXPECT_NE(gl().batches[0].modelview, gl().batches[perFrame].modelview);
    }
}

struct KeyCase {
    unsigned char key;
    PanStep step;
};

// GoogleTest finds this function by its name and uses it in messages instead of dumping the bytes.
void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << "key " << c.key;
}

std::string keyCaseName(const ::testing::TestParamInfo<KeyCase> &info)
{
    // GoogleTest needs unique names, and key_a and key_A differ. The cast is needed because an
    // unsigned char cannot be appended to a string with +.
    return std::string("key_") + char(info.param.key);
}

class PanKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PanKeys, SetTheWholeStepAndPostOneRedisplay)
{
    fakegl::reset();
    scene = SceneParameters{};
    scene.panStep = {7, 7, 7}; // the old step is replaced, not added to
    onKeyboard(GetParam().key, 123, 45);
    EXPECT_EQ(scene.panStep.x, GetParam().step.x);
    EXPECT_EQ(scene.panStep.y, GetParam().step.y);
    EXPECT_EQ(scene.panStep.z, GetParam().step.z);
    EXPECT_EQ(gl().redisplays, 1);
    EXPECT_EQ(gl().batches.size(), 0u) << "keys only post, never draw";
}

// The keys move the scene, not the camera: a shifts it right, w down, and e away from the eye at z
// = 50.
INSTANTIATE_TEST_SUITE_P(
    Table, PanKeys,
    ::testing::Values(KeyCase{'a', {1, 0, 0}}, KeyCase{'A', {1, 0, 0}},
                      KeyCase{'d', {-1, 0, 0}}, KeyCase{'D', {-1, 0, 0}},
                      KeyCase{'s', {0, 1, 0}}, KeyCase{'S', {0, 1, 0}},
                      KeyCase{'w', {0, -1, 0}}, KeyCase{'W', {0, -1, 0}},
                      KeyCase{'e', {0, 0, -1}}, KeyCase{'E', {0, 0, -1}}),
    keyCaseName);

TEST_F(View, UnmappedKeysChangeNothingAndPostNothing)
{
    scene.panStep = {1, 0, 0};
    for (int key = 0; key < 256; ++key) {
        // strchr also finds the terminating null, so without the second test key 0 would be
        // skipped. q and Q are left out because they end the process; 244 keys remain.
        if (std::strchr("aAdDsSwWeEqQ", key) && key != 0)
            continue;
        onKeyboard(static_cast<unsigned char>(key), 0, 0);
    }
    EXPECT_EQ(scene.panStep.x, 1.0f);
    EXPECT_EQ(scene.panStep.y, 0.0f);
    EXPECT_EQ(scene.panStep.z, 0.0f);
    EXPECT_EQ(gl().redisplays, 0);
    EXPECT_TRUE(gl().calls.empty());
}

TEST(ViewQuit, QuitKeysEndTheProcessWithStatusZero)
{
    // The statement runs in a child process, so the exit ends only the child and its status can be
    // checked.
    EXPECT_EXIT(onKeyboard('q', 0, 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(onKeyboard('Q', 0, 0), ::testing::ExitedWithCode(0), "");
}

} // namespace
