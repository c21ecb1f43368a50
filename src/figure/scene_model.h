// The one place where the figure program calls the scene geometry: it turns
// the answers into the plain FigureScene that the SVG writer draws.
#ifndef CONICS_FIGURE_SCENE_MODEL_H
#define CONICS_FIGURE_SCENE_MODEL_H

#include <string>

#include "figure/arguments.h"
#include "figure/figure_scene.h"

// False, with a one-line Serbian message, when the numbers are so large
// that the scene's own values (the foci, the point of reflection) are no
// longer finite.
bool buildFigureScene(const FigureAnswers &answers, FigureScene &scene,
                      std::string &message);

#endif
