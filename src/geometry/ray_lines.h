// The result every scene computes: a point of the plane and the two ray
// lines, and the two console lines a redraw writes from them.
#ifndef CONICS_SCENES_RAY_LINES_H
#define CONICS_SCENES_RAY_LINES_H

#include <cstdint>
#include <iosfwd>

struct Point2 {
    float x, y; // model units, plane z = 0
};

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

// Writes the curve's two console lines, each "Jednacina zraka --- ..."
// ended with std::endl, exactly as a redraw writes them. curveKind is
// CURVE_ELLIPSE, CURVE_HYPERBOLA or CURVE_PARABOLA; any other writes
// nothing.
void writeRayEquations(std::ostream &out, std::int32_t curveKind,
                       const RayLines &lines);

#endif
