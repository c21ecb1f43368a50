// What the page's explorer is told after each change, as one JSON object:
// the record (its fields by name, and its bytes), the chosen curve's
// questions with their sliders' limits and the answers' texts, the words
// that tell the scene (its texts' keys, and which echoed values fill
// them), the dialogue's echo, the ray's and the trace's colours, the camera's view
// (its reach, its scale, the pan's offset), the sweep's range, the
// overlay of the law of reflection in canvas pixels, and the trace's
// size. Pure: the matrices come in a CanvasView.
#ifndef CONICS_WEB_PAGE_STATE_H
#define CONICS_WEB_PAGE_STATE_H

#include <cstddef>
#include <string>
#include <vector>

#include "canvas_view.h"
#include "geometry/scene_parameters.h"
#include "kept_rays.h"
#include "overlay.h"
#include "strike.h"

// The part of the view the sweep keeps the strike point in: this share of
// the camera's reach at its home position.
constexpr double SWEEP_SHARE_OF_REACH = 0.9;

struct PageFacts {
    const SceneParameters &record;
    const SceneFigure &figure; // sceneFigure(record)
    const CanvasView &view;
    const std::vector<std::string> &echo;
    std::size_t traceRays; // rays the trace holds
};

std::string pageStateJson(const PageFacts &facts);

// The answers nearest a pointer (nearestStrike) as JSON: {"answers":
// {field: text, ...}, "at": [x, y]}, or null.
std::string nearestJson(const SceneParameters &record, const CanvasView &view,
                        CanvasPoint pointer);

// The ray's colour of the curve (the curve table's); black for no curve.
Colour rayColourOf(std::int32_t curveKind);

// The camera's reach at its home position: half the visible side of the
// plane, in model units.
double homeReach(const CanvasView &view);

#endif
