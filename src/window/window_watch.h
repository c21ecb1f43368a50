// Notices a window that another program has destroyed, which GLUT itself
// passes over in silence.
#ifndef CONICS_WINDOW_WINDOW_WATCH_H
#define CONICS_WINDOW_WINDOW_WATCH_H

// Registers onWindowStatus with GLUT for the current window. Call it with
// the other callbacks. In a browser no other program can take the canvas,
// and it registers nothing.
void watchWindow();

// GLUT's window status callback. When the window is hidden it asks GLUT
// for the window's position: a minimised window still has one and
// nothing happens; a destroyed one has none, and the display's error
// ("BadWindow") ends the program with status 1.
void onWindowStatus(int state);

#endif
