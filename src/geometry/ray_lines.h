// The result every scene computes: the two ray lines, and their text as a
// redraw writes it to the console.
#ifndef CONICS_GEOMETRY_RAY_LINES_H
#define CONICS_GEOMETRY_RAY_LINES_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "geometry/plane.h"

// One ray's line. What the two numbers mean depends on the curve's form:
// ellipse   y = slope * x + offset     ("y = K * x + N")
// hyperbola x = slope * y + offset     ("x = M * y + N")
// parabola  incident  y = slope * x - offset   ("y = K * x - N")
//           reflected y = offset, slope unused (0)   ("y = Y")
struct RayLine {
    float slope;
    float offset;
};
struct RayLines {
    RayLine incident;  // from the focus to the point of reflection
    RayLine reflected; // from the point of reflection on
};

// Writes one line's equation in the curve's form, the text that follows
// the console's equation prefix (TextKey::ConsoleEquationPrefix), e.g.
// "y = 0.57735 * x + 4.6188". Numbers go out with the stream's own
// format. curveKind is
// CURVE_ELLIPSE, CURVE_HYPERBOLA or CURVE_PARABOLA (any other is written
// as a parabola's).
void writeRayEquationText(std::ostream &out, std::int32_t curveKind,
                          const RayLine &line, bool reflected);

// The same text as a string, numbers in the console's default format (a
// negative NaN as "-nan" on every platform).
std::string rayEquationText(std::int32_t curveKind, const RayLine &line,
                            bool reflected);

// Writes the curve's two console lines, each the equation prefix and the
// equation's text, ended with std::endl, exactly as a redraw writes them.
// curveKind is CURVE_ELLIPSE, CURVE_HYPERBOLA or CURVE_PARABOLA; any other
// writes nothing.
void writeRayEquations(std::ostream &out, std::int32_t curveKind,
                       const RayLines &lines);

#endif
