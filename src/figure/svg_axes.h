// The grid, the axes with their ticks and arrowheads, and the tick
// numbers, which wait until everything else is drawn and labelled so that
// they can step aside for it.
#ifndef CONICS_FIGURE_SVG_AXES_H
#define CONICS_FIGURE_SVG_AXES_H

#include "figure/svg_page.h"

void writeGridAndAxes(Page &page);
void writeTickNumbers(Page &page);

#endif
