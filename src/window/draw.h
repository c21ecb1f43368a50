// The drawing steps the frame and the scenes share: a point of the plane
// as a vertex at z = 0, and one of the program's named colours made
// current.
#ifndef CONICS_WINDOW_DRAW_H
#define CONICS_WINDOW_DRAW_H

#include <GL/gl.h>

#include "geometry/plane.h"
#include "window/colours.h"

inline void vertex(const Point2 &p)
{
    glVertex3f(p.x, p.y, 0.0f);
}

inline void setColour(const Colour &colour)
{
    glColor3f(colour.r, colour.g, colour.b);
}

#endif
