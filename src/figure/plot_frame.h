// The plot's frame: which part of the model plane the figure shows and how
// it maps to pixels (one scale for x and y, y pointing up), and the
// clipping of rays and lines to the frame; the ticks along its axes:
// steps of 1, 2 or 5 times a power of ten, and their numbers.
#ifndef CONICS_FIGURE_PLOT_FRAME_H
#define CONICS_FIGURE_PLOT_FRAME_H

#include <string>
#include <vector>

#include "figure/number_text.h"
#include "figure/scene_model.h"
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

struct Tick {
    double value;
    std::string text;
};

// The smallest 1-2-5 step that gives at most `most` steps across lo..hi.
double tickStep(double lo, double hi, int most);

// The 1-2-5 step after `step`.
double nextTickStep(double step);

// How the numbers of an axis from lo to hi with this step are written:
// plain, or all with a power of ten (steps below 10⁻⁴, numbers from 10⁶).
Notation tickNotation(double lo, double hi, double step);

// A tick's number: as many decimals as the step has, or with a power of
// ten.
std::string tickText(double value, double step, Notation notation,
                     const NumberStyle &style);

// The ticks strictly between lo and hi, 0 left out, with their texts.
std::vector<Tick> axisTicks(double lo, double hi, double step,
                            Notation notation, const NumberStyle &style);

#endif
