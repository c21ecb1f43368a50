// The edges of the program's world: which way a parabola's reflected ray
// runs, the options answered before GLUT, and standard streams that the
// program was started without.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/command_line.h"
#include "console.h"
#include "window/console_guard.h"
#include "fake_gl.h"
#include "program_main.h"
#include "geometry/scene_parameters.h"
#include "window/scenes.h"

namespace {

using fakegl::gl;

// ---- the parabola's reflected ray runs into the curve's opening ----

TEST(ParabolaReflectedRay, RunsTowardsTheFocusSideOfTheVertex)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        float p, f;
        double farEndX; // the reflected segment's far end
        const char *lines;
    };
    const Row rows[] = {
        {4, 0.5f, 1000,
         "Jednacina zraka --- y = 2.82843 * x - 5.65685\n"
         "Jednacina zraka --- y = -2.82843\n"},
        // Opens left: focus (-2, 0), R = (-1, -2.83); the text is as it was.
        {-4, 0.5f, -1000,
         "Jednacina zraka --- y = -2.82843 * x - 5.65685\n"
         "Jednacina zraka --- y = -2.82843\n"},
        {-2.5f, 0, -1000,
         "Jednacina zraka --- y = -0 * x - 0\n"
         "Jednacina zraka --- y = -0\n"},
        {-1e-45f, 0.5f, -1000, nullptr}, // the smallest negative float
        {0, 0.5f, 1000, nullptr},
        {-0.0f, 0.5f, 1000, nullptr},    // -0 is not below 0
        {NaN, 0.5f, 1000, nullptr},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(::testing::Message() << "P " << r.p << ", f " << r.f);
        fakegl::reset();
        scene = SceneParameters{};
        scene.curveKind = 3;
        scene.parabolaP = r.p;
        scene.rayFraction = r.f;
        Console console;
        drawParabolaScene();
        ASSERT_EQ(gl().batches.size(), 4u);
        const std::vector<fakegl::Vec3> &rays = gl().batches[2].vertices;
        ASSERT_EQ(rays.size(), 4u);
        EXPECT_EQ(rays[3].x, r.farEndX);
        EXPECT_TRUE(rays[3].y == rays[2].y ||
                    (std::isnan(rays[3].y) && std::isnan(rays[2].y)))
            << "parallel to the axis";
        if (r.lines) {
            EXPECT_EQ(console.output(), r.lines);
        }
    }
}

// ---- --help and --version, before GLUT sees the command line ----

TEST(CommandLine, HelpAndVersionAnywhereOtherwiseEverythingGoesToGlut)
{
    using R = CommandLineRequest;
    struct Row {
        std::vector<const char *> args; // after the program's name
        R request;
    };
    const Row rows[] = {
        {{}, R::run},
        {{"--help"}, R::help},
        {{"-h"}, R::help},
        {{"--version"}, R::version},
        {{"-V"}, R::version},
        {{"-display", ":1", "--help"}, R::help},
        {{"-iconic", "-V"}, R::version},
        {{"--version", "--help"}, R::version}, // the first one counts
        {{"-display", ":1"}, R::run},
        {{"-display", "-h"}, R::run},          // the value of -display
        {{"-geometry", "--version"}, R::run},  // the value of -geometry
        {{"-geometry", "800x800", "-h"}, R::help},
        {{"--helpme", "-H", "-v", "help", "--"}, R::run},
    };
    for (const Row &r : rows) {
        std::vector<const char *> argv{"conics"};
        argv.insert(argv.end(), r.args.begin(), r.args.end());
        std::string shown;
        for (const char *a : r.args)
            shown += std::string(" ") + a;
        SCOPED_TRACE("conics" + shown);
        EXPECT_EQ(commandLineRequest(int(argv.size()), argv.data()),
                  r.request);
        std::ostringstream out;
        EXPECT_EQ(answerCommandLine(int(argv.size()), argv.data(), out),
                  r.request != R::run);
        EXPECT_EQ(out.str().empty(), r.request == R::run)
            << "a run writes nothing before GLUT";
    }
}

TEST(CommandLine, HelpAndVersionEndTheProgramBeforeGlutStarts)
{
    for (const char *option : {"--help", "-V"}) {
        SCOPED_TRACE(option);
        fakegl::reset();
        char name[] = "conics";
        std::string copy = option;
        char *argv[] = {name, copy.data(), nullptr};
        Console console;
        EXPECT_EQ(programMain(2, argv), 0);
        EXPECT_TRUE(gl().calls.empty()) << "GLUT was called";
        EXPECT_FALSE(console.output().empty());
    }
}

// ---- standard streams the program was started without ----

// Exit codes of the child that checks one case; 0 is success.
enum GuardFailure {
    STILL_CLOSED = 10,   // + the descriptor
    NEW_FILE_TAKES_ONE = 20,
    INPUT_NOT_AT_END = 21,
    OUTPUT_WRITE_FAILED = 22,
    BROKEN_PIPE_NOT_REPORTED = 23, // (SIGPIPE would end the child instead)
};

bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

// Closes the given descriptors, guards the console and checks that the
// three are open on a null device and that the next one opened is above
// them, as the display connection will be. Ends the process.
[[noreturn]] void closeThenGuard(std::initializer_list<int> closed)
{
    for (int fd : closed)
        close(fd);
    guardConsole();
    for (int fd = 0; fd < 3; ++fd)
        if (!isOpen(fd))
            _exit(STILL_CLOSED + fd);
    const int next = socket(AF_UNIX, SOCK_STREAM, 0);
    if (next < 3)
        _exit(NEW_FILE_TAKES_ONE);
    for (int fd : closed) {
        char c;
        if (fd == 0 && read(0, &c, 1) != 0)
            _exit(INPUT_NOT_AT_END);
        if (fd != 0 && write(fd, "x", 1) != 1)
            _exit(OUTPUT_WRITE_FAILED);
    }
    // A pipe whose reader has gone: the write fails, the process lives.
    int fds[2];
    if (pipe(fds) != 0)
        _exit(NEW_FILE_TAKES_ONE);
    close(fds[0]);
    if (!(write(fds[1], "x", 1) == -1 && errno == EPIPE))
        _exit(BROKEN_PIPE_NOT_REPORTED);
    _exit(0);
}

TEST(ConsoleGuard, ClosedStreamsAreReopenedOnTheNullDevice)
{
    const std::initializer_list<int> cases[] = {
        {}, {0}, {1}, {2}, {0, 1}, {1, 2}, {0, 2}, {0, 1, 2},
    };
    for (const std::initializer_list<int> &closed : cases) {
        std::string shown;
        for (int fd : closed)
            shown += " " + std::to_string(fd);
        SCOPED_TRACE("closed:" + shown);
        EXPECT_EXIT(closeThenGuard(closed), ::testing::ExitedWithCode(0),
                    "");
    }
}

} // namespace
