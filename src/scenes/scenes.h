// The three conic scenes. Each draws in the plane z = 0 with the colour,
// line width and pan the frame set, leaves the matrix stack as it found it
// and writes its two ray equations to standard output.
#ifndef CONICS_SCENES_H
#define CONICS_SCENES_H

#include <cstddef>

void drawEllipseScene();
void drawHyperbolaScene();
void drawParabolaScene();

// The most vertices one frame can emit, for any input. PROVISIONAL: the
// count is settled with the ellipse scene.
constexpr std::size_t MOST_VERTICES_PER_FRAME = 45865934;

#endif
