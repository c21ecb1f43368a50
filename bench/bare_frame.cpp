// The start-up floor with the first frame's GL work in it: a bare GLUT
// program that opens the same window as the program (double-buffered RGB,
// 500 x 500 at (0, 0), its name as title), sets the GL state the program's
// start-up sets and draws the program's first frame, both replayed from a
// recorded trace that it reads before opening the window.
//
// usage: bare-frame TRACE
#include <exception>
#include <iostream>

#include <GL/glut.h>

#include "trace.h"

namespace {

constexpr int WIDTH = 500; // pixels
constexpr int HEIGHT = 500;

trace::Trace recorded;

void draw()
{
    trace::replay(recorded.frame, recorded.vertices);
}

} // namespace

int main(int argc, char **argv)
try {
    glutInit(&argc, argv);
    if (argc != 2)
        throw std::runtime_error("usage: bare-frame TRACE");
    recorded = trace::load(argv[1]);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutInitWindowPosition(0, 0);
    glutCreateWindow(argv[0]);
    trace::replay(recorded.setup, recorded.vertices);
    glutDisplayFunc(draw);
    glutMainLoop();
    return 0;
} catch (const std::exception &e) {
    std::cerr << argv[0] << ": " << e.what() << std::endl;
    return 1;
}
