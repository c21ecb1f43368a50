// A destroyed window is first unmapped, and GLUT reports that as hidden;
// the destruction itself it ignores. Asking for the window's position then
// turns the missing window into the display's error, whose handler reports
// it and ends the program with status 1, instead of idling with no window.
#include "window/window_watch.h"

#include <GL/glut.h>

void watchWindow()
{
#ifndef __EMSCRIPTEN__
    glutWindowStatusFunc(onWindowStatus);
#endif
}

void onWindowStatus(int state)
{
    if (state == GLUT_HIDDEN)
        glutGet(GLUT_WINDOW_X);
}
