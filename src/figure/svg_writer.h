// Writes a FigureScene as a self-contained SVG 1.1 document for print.
#ifndef CONICS_FIGURE_SVG_WRITER_H
#define CONICS_FIGURE_SVG_WRITER_H

#include <string>

#include "figure/scene_model.h"

std::string figureSvg(const FigureScene &scene);

#endif
