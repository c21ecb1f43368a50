// Labels placed where they leave most room: the name of a dot (F₁, P, ...)
// beside it, the name of a construction line beside the line.
#ifndef CONICS_FIGURE_SVG_LABELS_H
#define CONICS_FIGURE_SVG_LABELS_H

#include <string>

#include "figure/figure_scene.h"
#include "figure/svg_page.h"

// `preferred` (a unit vector in pixels) is tried first.
void labelDot(Page &page, const MarkedPoint &point, PixelPoint preferred);
void nameLine(Page &page, const std::string &id, const std::string &name,
              PixelPoint from, PixelPoint to, const char *colour);

#endif
