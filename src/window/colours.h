// The program's colours and line widths, named once. The frame draws in
// grey unless a scene sets its own colour; the axes are white on black.
// The rays' colours are the curve table's.
#ifndef CONICS_WINDOW_COLOURS_H
#define CONICS_WINDOW_COLOURS_H

#include "geometry/curve_table.h"

constexpr Colour BACKGROUND_BLACK{0.0f, 0.0f, 0.0f}; // clear colour, alpha 0
constexpr Colour FRAME_GREY{0.5f, 0.5f, 0.5f};       // curves, foci
constexpr Colour AXES_WHITE{1.0f, 1.0f, 1.0f};

constexpr Colour ELLIPSE_TANGENT_GREEN{0.0f, 1.0f, 0.0f};
constexpr Colour PARABOLA_DIRECTRIX_YELLOW{1.0f, 1.0f, 0.0f};

// The incident and reflected ray of the curve.
inline const Colour &rayColour(Curve curve)
{
    return curveInfo(curve).rayColour;
}

constexpr float LINE_WIDTH = 2.0f;      // pixels: axes, rays, the default
constexpr float THIN_LINE_WIDTH = 1.0f; // pixels: hyperbola asymptotes, box
constexpr float POINT_SIZE = 1.0f;      // pixels: hyperbola branches, foci

#endif
