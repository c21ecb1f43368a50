// The start-up floor: a bare GLUT program that opens the same window as the
// program (double-buffered RGB, 500 x 500 at (0, 0), its name as title)
// and draws one empty frame: black, with the two white axes through the
// centre, so that the start-up probe sees it exactly as it sees the
// program's first frame.
#include <GL/glut.h>

namespace {

constexpr int WIDTH = 500; // pixels
constexpr int HEIGHT = 500;
constexpr float LINE_WIDTH = 2.0f; // pixels, covers the two centre rows

void draw()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glLineWidth(LINE_WIDTH);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_LINES); // in clip space: the window's middle row and column
    glVertex3f(-1.0f, 0.0f, 0.0f);
    glVertex3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, -1.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glEnd();
    glutSwapBuffers();
}

} // namespace

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutInitWindowPosition(0, 0);
    glutCreateWindow(argv[0]);
    glutDisplayFunc(draw);
    glutMainLoop();
    return 0;
}
