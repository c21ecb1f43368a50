// Numbers and texts set for print: a typographic minus, powers of ten
// written out ("1.5e-05" becomes "1.5·10⁻⁵", "1e+06" becomes "10⁶"), and
// the figure's title (the curve and its equation) and subtitle (its
// numbers), with numbers as the console writes them.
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

std::string figureTitle(const CurveNumbers &n);
std::string figureSubtitle(const CurveNumbers &n);

#endif
