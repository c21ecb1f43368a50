// Where the ray strikes the curve, worked out by the program's own
// geometry: the point for the record's answers, the answers whose point
// lies nearest a pixel of the canvas (a drag), and how far the fraction
// may go before the point leaves the camera's view (the sweep's range).
#ifndef CONICS_WEB_STRIKE_H
#define CONICS_WEB_STRIKE_H

#include <string>
#include <utility>
#include <vector>

#include "canvas_view.h"
#include "geometry/scene_parameters.h"

// The strike point the scene draws for the record (model units); not
// finite where the curve has none, or for no curve.
Point2d strikePoint(const SceneParameters &record);

// New answers for the strike point (field, text as typed), and where the
// program will then draw it.
struct StrikeAnswers {
    std::vector<std::pair<std::string, std::string>> answers;
    CanvasPoint at;
};

// The answers whose strike point lies nearest `pointer` among the curve's
// points the dialogue can store: the ellipse's whole degrees; the
// hyperbola's left branch, the side following the axis; the parabola's
// lower half. A fraction is written with the fewest decimals that keep the
// point within a quarter of a pixel of the nearest point of the curve.
// False where the curve has no strike point on the canvas to give.
bool nearestStrike(const SceneParameters &record, const CanvasView &view,
                   CanvasPoint pointer, StrikeAnswers &found);

// The largest fraction whose strike point stays within `reach` model units
// of the origin along both axes (the hyperbola above the axis); 1 where
// none but 0 does, or for the ellipse.
float fractionReach(const SceneParameters &record, double reach);

#endif
