// Start-up order: GLUT and the window first, then the dialogue, then the
// callbacks, the GL state and the main loop.
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "fake_gl.h"
#include "geometry/scene_parameters.h"
#include "window/view.h"
#include "window/window_watch.h"

int programMain(int argc, char **argv);

namespace {

using fakegl::Call;
using fakegl::gl;

TEST(Startup, CreatesTheWindowRunsTheDialogueThenHandsOverToGlut)
{
    fakegl::reset();
    scene = SceneParameters{};
    char name[] = "./conics";
    char *argv[] = {name, nullptr};

    Console console("2 3 4 0.5 1");
    // How much the dialogue had written when each call was made.
    std::vector<std::size_t> writtenAt;
    gl().onCall = [&](const Call &) {
        writtenAt.push_back(console.output().size());
    };
    EXPECT_EQ(programMain(1, argv), 0);
    gl().onCall = nullptr;

    const std::vector<Call> expected = {
        {"glutInit", {1}},
        {"glutInitDisplayMode", {GLUT_DOUBLE | GLUT_RGB}},
        {"glutInitWindowSize", {500, 500}},
        {"glutInitWindowPosition", {0, 0}},
        {"glutCreateWindow", {}},
        {"glutReshapeFunc", {}},
        {"glutDisplayFunc", {}},
        {"glutKeyboardFunc", {}},
        {"glutWindowStatusFunc", {}},
        {"glEnable", {GL_BLEND}},
        {"glEnable", {GL_LINE_SMOOTH}},
        {"glEnable", {GL_POINT_SMOOTH}},
        {"glHint", {GL_LINE_SMOOTH_HINT, GL_FASTEST}},
        {"glHint", {GL_POINT_SMOOTH_HINT, GL_NICEST}},
        {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {"glutMainLoop", {}},
    };
    ASSERT_EQ(gl().calls, expected);
    EXPECT_EQ(gl().windowTitle, "./conics");
    EXPECT_EQ(gl().reshape, &onReshape);
    EXPECT_EQ(gl().display, &onDisplay);
    EXPECT_EQ(gl().keyboard, &onKeyboard);
    EXPECT_EQ(gl().windowStatus, &onWindowStatus);

    // The state every frame draws with: blending, smoothed lines and
    // points, and the two smoothing hints.
    EXPECT_TRUE(gl().isEnabled(GL_BLEND));
    EXPECT_TRUE(gl().isEnabled(GL_LINE_SMOOTH));
    EXPECT_TRUE(gl().isEnabled(GL_POINT_SMOOTH));
    const std::map<GLenum, GLenum> hints = {
        {GL_LINE_SMOOTH_HINT, GL_FASTEST}, {GL_POINT_SMOOTH_HINT, GL_NICEST}};
    EXPECT_EQ(gl().hints, hints);

    // The dialogue ran after the window was created and before the first
    // callback was registered.
    const std::size_t all = console.output().size();
    EXPECT_GT(all, 0u);
    EXPECT_EQ(writtenAt[4], 0u) << "nothing written before the window";
    EXPECT_EQ(writtenAt[5], all) << "dialogue over before the callbacks";
    EXPECT_EQ(scene.curveKind, 2);
    EXPECT_EQ(gl().redisplays, 0);
    EXPECT_EQ(gl().batches.size(), 0u) << "nothing drawn during start-up";
}

} // namespace
