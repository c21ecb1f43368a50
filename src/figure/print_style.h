// How the figure prints: the options a teacher gives (its width on paper,
// the size of its text, the digits of the numbers it works out, the blank
// copy for the students) and the sizes they give in the drawing's units.
// The drawing's unit is the CSS pixel, 96 to the inch, so that a point and
// a millimetre are the same on every paper: text and lines keep their
// printed size, and a smaller paper shows less around them.
#ifndef CONICS_FIGURE_PRINT_STYLE_H
#define CONICS_FIGURE_PRINT_STYLE_H

#include <string>

// The text size, in points, of the names on the drawing; every other text
// is in proportion (ticks 8/9 of it, the title 4/3).
constexpr double DEFAULT_FONT_PT = 9;
constexpr double LEAST_FONT_PT = 9; // ticks stay at 8 pt or more
constexpr double MOST_FONT_PT = 24;
// Significant digits of the numbers the figure works out (coefficients,
// coordinates, the focal distance).
constexpr int DEFAULT_DIGITS = 3;
constexpr int FEWEST_DIGITS = 2;
constexpr int MOST_DIGITS = 6;

struct PrintOptions {
    double widthMm = 180;            // the figure's width on paper
    double fontPt = DEFAULT_FONT_PT; // the names' text size
    int digits = DEFAULT_DIGITS;
    bool blank = false; // the students' copy: no rays, angles or equations
};

// Sizes in drawing units (CSS pixels).
struct PrintStyle {
    double mm; // one millimetre
    double pt; // one point
    double pageWidth;

    // Text sizes.
    double title, subtitle, label, name, angle, tick, axisName, caption;
    // Line widths.
    double ray, extension, curve, construction, axis, grid, fan, normal, arc;
    // Marks: dots' radii, arrowheads' lengths, half a tick mark.
    double focusRadius, pointRadius, arrow, fanArrow, axisArrow, tickHalf;
    // Dash patterns, as SVG writes them.
    std::string reflectedDashes, extensionDashes, normalDots, fanDashes;
};

PrintStyle printStyle(const PrintOptions &options);

#endif
