// The GLUT callbacks: camera and projection, the frame, the keyboard.
#ifndef CONICS_WINDOW_VIEW_H
#define CONICS_WINDOW_VIEW_H

void onReshape(int width, int height);
void onDisplay();
void onKeyboard(unsigned char key, int x, int y);

// Width over height for the perspective; a zero side counts as one pixel,
// so a minimised window still gets a finite, non-zero aspect.
double aspectRatio(int width, int height);

#endif
