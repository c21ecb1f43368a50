// The figure's title (the curve and its equation) and subtitle (its
// numbers), with numbers as the console writes them, set for print.
#ifndef CONICS_FIGURE_TITLES_H
#define CONICS_FIGURE_TITLES_H

#include <string>

#include "figure/figure_scene.h"

// A float as the console writes it (six significant digits), with
// "1e+06" set as "10⁶", "1.5e-05" as "1.5·10⁻⁵" and a typographic minus.
std::string printedNumber(float value);

std::string figureTitle(const CurveNumbers &n);
std::string figureSubtitle(const CurveNumbers &n);

#endif
