// The law of reflection drawn over the canvas: the named foci (and the
// parabola's directrix), the strike point, the incident and reflected rays
// with their names, the normal and the two equal angles with their value,
// all in canvas pixels where the program draws them. Built from the
// figure's scene model (the program's own geometry), so it follows the
// answers, the pan and the zoom.
#ifndef CONICS_WEB_OVERLAY_H
#define CONICS_WEB_OVERLAY_H

#include <string>
#include <vector>

#include "canvas_view.h"
#include "figure/scene_model.h"
#include "geometry/scene_parameters.h"
#include "kept_rays.h"

// A name: its text, the centre of its box and its size, in pixels.
struct OverlayLabel {
    std::string text;
    CanvasPoint at;
    double size;
};

struct OverlayPoint {
    std::string id;
    CanvasPoint at;
    OverlayLabel label;
};

// A piece of a line as far as the canvas shows it, and its name.
struct OverlayLine {
    std::string id;
    CanvasPoint from, to;
    OverlayLabel label;
};

// An arc round the strike point from the normal to a ray.
struct OverlayArc {
    std::string id;
    CanvasPoint from, to;
    double radius;
    bool clockwise; // as the canvas turns (y down): SVG's sweep flag 1
    OverlayLabel label;
};

struct Overlay {
    bool drawn = false; // false: nothing to draw, `why` may say why
    std::string why;
    std::vector<OverlayPoint> foci;
    OverlayPoint strike;
    std::vector<OverlayLine> rays;  // the incident ray, then the reflected
    std::vector<OverlayLine> lines; // the directrix
    bool lawShown = false;          // false: no normal or angles, see lawWhy
    std::string lawWhy;
    OverlayLine normal;
    OverlayArc incidence, reflection; // named by their letters
    OverlayLabel legend;              // the angles' values, in a corner
};

// The figure's model of the record's scene (figure/scene_model.h), built
// once for a change and shared by the overlay and the trace.
struct SceneFigure {
    bool built = false; // false: no curve, or values it cannot hold
    std::string why;    // then, for values too large, the reason
    FigureScene figure;
};
SceneFigure sceneFigure(const SceneParameters &record);

Overlay buildOverlay(const SceneFigure &model, const CanvasView &view);

// The scene's incident and reflected ray in model units, for the trace: a
// ray that runs on to the frame is carried as far as the program draws its
// parabola's reflected ray. False where the scene has none.
bool raysOf(const SceneFigure &model, KeptRay &ray);

#endif
