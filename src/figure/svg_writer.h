// Writes a FigureScene as a self-contained SVG 1.1 document for print, at
// the printed size and with the digits the options give: the full figure,
// or the blank copy for the students, laid out alike so that the full one
// lies over it.
#ifndef CONICS_FIGURE_SVG_WRITER_H
#define CONICS_FIGURE_SVG_WRITER_H

#include <string>

#include "figure/print_style.h"
#include "figure/scene_model.h"

std::string figureSvg(const FigureScene &scene, const PrintOptions &options);

#endif
