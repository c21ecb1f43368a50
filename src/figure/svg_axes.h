// The grid, the axes with their ticks and arrowheads, and the tick
// numbers, all of an axis on one baseline: first those of the foci and
// the vertices (the parabola's focus and directrix), which every figure
// shows, before the labels; then the others, which step aside for all
// else or are left out.
#ifndef CONICS_FIGURE_SVG_AXES_H
#define CONICS_FIGURE_SVG_AXES_H

#include "figure/scene_model.h"
#include "figure/svg_page.h"

void writeGridAndAxes(Page &page, const FigureScene &scene);
// The names x and y at the arrowheads, where they cover nothing drawn.
void writeAxisNames(Page &page);
void writeKeyTickNumbers(Page &page);
void writeTickNumbers(Page &page);

#endif
