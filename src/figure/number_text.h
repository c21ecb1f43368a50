// Numbers as the figure prints them: the decimal and thousands separators
// of the figure's language, a typographic minus, one way of writing a
// power of ten ("2,5·10⁶", "10⁻⁵") everywhere, and a set number of
// significant digits for what the figure works out; the ray equations as
// a textbook sets them; angles to a tenth of a degree.
#ifndef CONICS_FIGURE_NUMBER_TEXT_H
#define CONICS_FIGURE_NUMBER_TEXT_H

#include <string>

#include "figure/scene_model.h"

constexpr const char *TYPOGRAPHIC_MINUS = "\u2212";

// How a language writes numbers.
struct NumberStyle {
    std::string decimal;   // "," or "."
    std::string thousands; // between groups of three digits, from 10 000 up
};

// The figure language's.
NumberStyle figureNumberStyle();

// Plain decimals from 10⁻⁴ up to below 10⁶, a power of ten beyond (as the
// console's stream chooses), or a power of ten whatever the size.
enum class Notation { Auto, Power };

// The value rounded to `digits` significant digits, trailing zeros left
// out: 0.749999 with 3 digits is "0.75", 1234567 is "1.23·10⁶"; −0 is 0.
// Not-a-number and infinity as the console writes them ("nan", "−inf").
std::string numberText(double value, int digits, const NumberStyle &style,
                       Notation notation = Notation::Auto);

// A stored value as the console writes it (six significant digits), set
// for print: "10", "2,5", "10⁶".
std::string givenText(float value, const NumberStyle &style);

// The value with a fixed number of decimals, grouped (a tick's number).
std::string decimalsText(double value, int decimals, const NumberStyle &style);

// Whether the value, rounded to `digits` significant digits, is 0 or
// falls below the precision of a scene of size `scale` (half a unit of
// the last digit of `scale`).
bool belowPrecision(double value, int digits, double scale);

// The value with `digits` significant digits, or "0" below the scene's
// precision.
std::string sceneNumber(double value, int digits, double scale,
                        const NumberStyle &style);

// A ray's line through the points a and b (their exact values) as a
// textbook writes it, each coefficient with `digits` significant digits:
// "y = 0,18x + 1,44" (form YOfX, YOfXLess or Level) or "x = 0,585y − 5"
// (XOfY); a line parallel to an axis as its equation, "y = 0", "x = 2";
// a coefficient below the precision of the scene of size `scale` left
// out as 0. Words only when the points give no line.
std::string lineEquation(EquationForm form, ModelPoint a, ModelPoint b,
                         int digits, double scale, const NumberStyle &style);

// An angle to a tenth of a degree, always with its decimal: "33,7°",
// "45,0°" (in the figure language's style unless one is given).
std::string degreesText(double degrees,
                        const NumberStyle &style = figureNumberStyle());

// A point's name with its coordinates, "P(8,66; 3)" in Serbian.
std::string pointWithCoordinates(const std::string &name, ModelPoint at,
                                 int digits, double scale,
                                 const NumberStyle &style);

std::string figureTitle(const CurveNumbers &n, const NumberStyle &style);
// The subtitle: the curve's numbers and the point of reflection, what it
// is and where (`point`, exact, in a scene of size `scale`).
std::string figureSubtitle(const CurveNumbers &n, ModelPoint point,
                           int digits, double scale,
                           const NumberStyle &style);

#endif
