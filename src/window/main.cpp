// Start-up: the console guard and the program's own options (the language,
// help, version), then GLUT and the window, the console dialogue, the
// callbacks and the GL state every frame relies on, then the GLUT main
// loop.
#include <iostream>

#include <GL/glut.h>

#include "geometry/console_numbers.h"
#include "texts/console_output.h"
#include "texts/texts.h"
#include "window/command_line.h"
#include "window/console_guard.h"
#include "window/dialogue.h"
#include "window/view.h"
#include "window/window_watch.h"
#ifdef _WIN32
#include "window/console_window.h"
#endif

namespace {

constexpr int WINDOW_WIDTH = 500;  // pixels
constexpr int WINDOW_HEIGHT = 500; // pixels
constexpr int WINDOW_X = 0;        // screen position, pixels
constexpr int WINDOW_Y = 0;

} // namespace

int main(int argc, char **argv)
{
    guardConsole();
    useUnicodeConsole();
#ifdef _WIN32
    // The console text is the same on every platform; the Windows runtime
    // alone writes a negative NaN without its sign.
    keepNanSign(std::cout);
#endif
    Language language = LANGUAGES[0];
    std::string refused;
    if (!takeLanguageOption(argc, argv, language, refused)) {
        std::cerr << refused << std::endl;
        return BAD_OPTIONS;
    }
    setLanguage(language);
    if (answerCommandLine(argc, argv, std::cout))
        return answerStatus(std::cout, std::cerr);

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutInitWindowPosition(WINDOW_X, WINDOW_Y);
    glutCreateWindow(argv[0]);
#ifdef _WIN32
    setUnicodeTitle();
    // Double-clicked: the console beside the drawing, ready for the answers.
    placeConsoleBesideDrawing();
#endif

    runDialogue();
#ifdef _WIN32
    focusDrawing();
#endif

    glutReshapeFunc(onReshape);
    glutDisplayFunc(onDisplay);
    glutKeyboardFunc(onKeyboard);
    watchWindow();

    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glutMainLoop();
    return 0;
}
