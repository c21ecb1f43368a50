// The three conic scenes. Each draws in the plane z = 0 with the colour,
// line width and pan the frame set, leaves the matrix stack as it found it
// and writes its two ray equations to standard output.
#ifndef CONICS_SCENES_H
#define CONICS_SCENES_H

#include <cstddef>

void drawEllipseScene();
void drawHyperbolaScene();
void drawParabolaScene();

// The most vertices one frame can emit, whatever the answers: the worst
// ellipse frame, 45 860 930 vertices (outline, ray and two tangent runs of
// 22 928 663 points each, derived at the top of ellipse.cpp), and the 4 of
// the axes. The other scenes emit far fewer: the hyperbola at most 8016
// (two branch points on each of 4000 rows, 16 for foci and lines), the
// parabola at most 8007 (two curve points on each of 4000 columns, 7 for
// focus, rays and directrix).
constexpr std::size_t MOST_VERTICES_PER_FRAME = 45860934;

#endif
