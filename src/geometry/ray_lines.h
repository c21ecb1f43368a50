// The result every scene computes: the two ray lines, each with the form
// its equation is written in, and their text as a redraw writes it to the
// console.
#ifndef CONICS_GEOMETRY_RAY_LINES_H
#define CONICS_GEOMETRY_RAY_LINES_H

#include <iosfwd>
#include <string>

#include "geometry/equation_form.h"

// One ray's line: two numbers whose meaning the form gives.
struct RayLine {
    float slope;
    float offset;
    EquationForm form = EquationForm::YOfX;
};
struct RayLines {
    RayLine incident;  // from the focus to the point of reflection
    RayLine reflected; // from the point of reflection on
};

// Writes one line's equation in its form, the text that follows the
// console's equation prefix (TextKey::ConsoleEquationPrefix), e.g.
// "y = 0.57735 * x + 4.6188".
// Numbers go out with the stream's own format.
void writeRayEquationText(std::ostream &out, const RayLine &line);

// The same text as a string, numbers in the console's default format (a
// negative NaN as "-nan" on every platform).
std::string rayEquationText(const RayLine &line);

// Writes the two console lines, each the equation prefix and the
// equation's text, ended with std::endl, exactly as a redraw writes them.
void writeRayEquations(std::ostream &out, const RayLines &lines);

#endif
