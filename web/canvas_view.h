// Where the program's camera puts the plane z = 0 on the canvas, worked out
// from the GL matrices the frame drew with: a model point's place in canvas
// pixels (as the page's overlay counts them: origin top left, y down), the
// way back from a pixel to the plane, the part of the plane in view, and
// the offset the pan keys have built up since the last reshape. Pure
// computations on the matrices, callable without GL.
#ifndef CONICS_WEB_CANVAS_VIEW_H
#define CONICS_WEB_CANVAS_VIEW_H

#include "geometry/plane.h"
#include "line_raster.h"

using CanvasPoint = Point2d; // pixels, origin top left, y down

struct CanvasView {
    float modelview[16];  // column-major, as GL keeps them
    float projection[16];
    float home[16];       // the modelview as the last reshape left it
    Viewport viewport;    // pixels, GL's origin at the lower left
};

// Where GL puts the model point (x, y, 0): the same product and division
// the program's vertices go through. Not finite behind the eye.
CanvasPoint canvasPoint(const CanvasView &view, Point2d model);

// A model direction as a unit direction on the canvas; (0, 0) for none.
CanvasPoint canvasDirection(const CanvasView &view, Point2d direction);

// The pixels one model unit spans on the canvas (along x).
double pixelsPerUnit(const CanvasView &view);

// The model point of the plane z = 0 that lands on the given pixel. The
// camera looks straight at the plane (the pan and zoom only translate it),
// so the plane meets the canvas by a scale and a shift, worked out here
// from three points.
Point2d modelPoint(const CanvasView &view, CanvasPoint pixel);

// The part of the plane the canvas shows.
Box visibleBox(const CanvasView &view);

// What the pan keys (and e) have moved the scene by since the last
// reshape, in model units: the modelview against the home one.
struct ViewOffset {
    double x, y, z;
};
ViewOffset viewOffset(const CanvasView &view);

#endif
