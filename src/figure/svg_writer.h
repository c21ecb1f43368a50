// Writes a FigureScene as a self-contained SVG 1.1 document for print,
// `widthMm` millimetres wide (the drawing, in the viewBox, is the same at
// any width).
#ifndef CONICS_FIGURE_SVG_WRITER_H
#define CONICS_FIGURE_SVG_WRITER_H

#include <string>

#include "figure/scene_model.h"

std::string figureSvg(const FigureScene &scene, double widthMm);

#endif
