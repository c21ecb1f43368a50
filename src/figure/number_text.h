// Numbers and texts set for print: a typographic minus, powers of ten
// written out ("1.5e-05" becomes "1.5·10⁻⁵", "1e+06" becomes "10⁶"), the
// ray equations as a textbook sets them, angles, and the figure's title
// (the curve and its equation) and subtitle (its numbers), with numbers as
// the console writes them.
#ifndef CONICS_FIGURE_NUMBER_TEXT_H
#define CONICS_FIGURE_NUMBER_TEXT_H

#include <string>

#include "figure/scene_model.h"

constexpr const char *TYPOGRAPHIC_MINUS = "\u2212";

// A number as a stream or printf wrote it, set for print; its digits are
// kept as they are.
std::string setForPrint(const std::string &written);

// A float as the console writes it (six significant digits), set for
// print.
std::string printedNumber(float value);

// A ray's equation as a textbook writes it, from the line's stored values
// with the console's six significant digits: "y = 4.54369x − 36.3495",
// "× 10⁶" for a power of ten, no term that is 0, −0 as 0. A line whose
// slope is infinite or not a number is described in words.
std::string typesetEquation(EquationForm form, float slope, float offset);

// An angle to a tenth of a degree, "31.4°" ("45°" for 45.0).
std::string degreesText(double degrees);

std::string figureTitle(const CurveNumbers &n);
std::string figureSubtitle(const CurveNumbers &n);

#endif
