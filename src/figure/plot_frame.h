// The plot's frame: which part of the model plane the figure shows and how
// it maps to pixels (one scale for x and y, y pointing up), and the
// clipping of rays and lines to the frame.
#ifndef CONICS_FIGURE_PLOT_FRAME_H
#define CONICS_FIGURE_PLOT_FRAME_H

#include <vector>

#include "figure/figure_scene.h"
#include "geometry/plane.h"

using PixelPoint = Point2d; // pixels, y down

struct PlotFrame {
    double left, top, width, height; // pixels
    double xMin, yMax;               // model coordinates of the top left
    double scale;                    // pixels per model unit

    double xMax() const { return xMin + width / scale; }
    double yMin() const { return yMax - height / scale; }
    PixelPoint toPixel(const ModelPoint &p) const;
    // A model direction in pixels (y flipped).
    PixelPoint toPixelDirection(double dx, double dy) const;
};

// The smallest view around the points, with a margin, fitted into a plot
// of the given width and a height between the two bounds.
PlotFrame fitFrame(const std::vector<ModelPoint> &mustShow, double left,
                   double top, double width, double minHeight,
                   double maxHeight);

// The part of the line start + t * direction with t0 <= t <= t1 that lies
// in the frame. False when none does.
bool clipToFrame(const PlotFrame &frame, const PixelPoint &start,
                 const PixelPoint &direction, double &t0, double &t1);

#endif
