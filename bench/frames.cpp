// Full frame against the floor, on a real 500 x 500 GLUT window. The full
// frame is the program's own onReshape(500, 500) and onDisplay; the floor
// replays the same frame's recorded GL calls with nothing computed. Both
// end with glFinish and are timed on the wall clock, alternately, in the
// same context, after the GL state the program's start-up sets (replayed
// from the trace). Prints milliseconds per frame, and the ratio of each
// full frame to the floor frame next to it.
#include <exception>
#include <iostream>
#include <string>

#include <GL/freeglut.h>

#include "bench_common.h"
#include "window/dialogue.h"
#include "trace.h"
#include "window/view.h"

namespace {

constexpr int WIDTH = 500;  // pixels, as the program's window
constexpr int HEIGHT = 500;
constexpr double MAP_TIMEOUT = 20.0; // seconds to wait for the window

bool shown = false;

void noteDisplay() { shown = true; }
void noteReshape(int, int) {}

void openWindow()
{
    int argc = 1;
    char name[] = "conics-frames";
    char *argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutInitWindowPosition(0, 0);
    glutCreateWindow(name);
    glutReshapeFunc(noteReshape);
    glutDisplayFunc(noteDisplay);
    const double started = bench::steadyNow();
    while (!shown) {
        glutMainLoopEvent();
        if (bench::steadyNow() - started > MAP_TIMEOUT)
            throw std::runtime_error("the window was never shown");
    }
}

std::string glString(GLenum name)
{
    const GLubyte *text = glGetString(name);
    return text ? reinterpret_cast<const char *>(text) : "?";
}

double fullFrame()
{
    const double before = bench::steadyNow();
    onReshape(WIDTH, HEIGHT);
    onDisplay();
    glFinish();
    return bench::steadyNow() - before;
}

double floorFrame(const trace::Trace &recorded)
{
    const double before = bench::steadyNow();
    trace::replay(recorded.frame, recorded.vertices);
    glFinish();
    return bench::steadyNow() - before;
}

} // namespace

int main(int argc, char **argv)
try {
    const bench::Options options = bench::parseOptions(argc, argv);
    const trace::Trace recorded = trace::load(options.trace);
    bench::QuietConsole console(options.answers);
    openWindow();
    console.line("renderer " + glString(GL_RENDERER));
    console.line("version " + glString(GL_VERSION));
    trace::replay(recorded.setup, recorded.vertices);
    runDialogue();

    for (int i = 0; i < options.warmup; ++i) {
        fullFrame();
        floorFrame(recorded);
    }
    std::vector<double> full, floor;
    const double started = bench::steadyNow();
    while (bench::wantMore(options, full.size(), started)) {
        // Alternate which goes first, so neither always follows the other.
        if (full.size() % 2 == 0) {
            full.push_back(fullFrame());
            floor.push_back(floorFrame(recorded));
        } else {
            floor.push_back(floorFrame(recorded));
            full.push_back(fullFrame());
        }
    }
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        throw std::runtime_error("GL error " + std::to_string(error));
    // Each full frame over the floor frame measured next to it: the two
    // share whatever else the machine was doing at that moment.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < full.size(); ++i)
        ratios.push_back(full[i] / floor[i]);
    console.report("full", bench::summarise(full), 1e3);
    console.report("floor", bench::summarise(floor), 1e3);
    console.report("ratio", bench::summarise(ratios), 1.0);
    return 0;
} catch (const std::exception &e) {
    std::cerr << argv[0] << ": " << e.what() << std::endl;
    return 1;
}
