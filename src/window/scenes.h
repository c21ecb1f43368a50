// The three conic scenes. Each draws in the plane z = 0 with the colour,
// line width and pan the frame set, leaves the matrix stack as it found it
// and writes its two ray equations to standard output.
#ifndef CONICS_WINDOW_SCENES_H
#define CONICS_WINDOW_SCENES_H

void drawEllipseScene();
void drawHyperbolaScene();
void drawParabolaScene();

#endif
