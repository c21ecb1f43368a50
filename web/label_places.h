// Where the overlay's names go: each name has a few places to choose from
// near what it names, and takes the one that covers the least of the
// picture's lines (the curve, the rays, the normal, the axes) and of the
// names placed before it, inside the canvas. Pure geometry in canvas
// pixels; a name's box is estimated from its length.
#ifndef CONICS_WEB_LABEL_PLACES_H
#define CONICS_WEB_LABEL_PLACES_H

#include <string>
#include <vector>

#include "canvas_view.h"

struct PixelSegment {
    CanvasPoint a, b;
    double weight; // what covering it costs
};

// What covering a line costs a name: the faint curve least, the rays and
// the normal most.
constexpr double FAINT_LINE = 3;
constexpr double PLAIN_LINE = 5;
constexpr double KEY_LINE = 10;

struct PixelBox {
    double x0, y0, x1, y1;
};

// A name's box around its centre, for `text` (UTF-8) set at `size` pixels.
PixelBox labelBox(const std::string &text, double size, CanvasPoint centre);

class LabelPlaces {
public:
    explicit LabelPlaces(PixelBox canvasBox) : canvas(canvasBox) {}

    // Lines and boxes a name should not cover.
    void addSegment(CanvasPoint a, CanvasPoint b, double weight = KEY_LINE);
    void addPolyline(const std::vector<CanvasPoint> &points,
                     double weight = KEY_LINE);
    void addBox(const PixelBox &box);

    // The best of `candidates` (centres, the first preferred) for `text`
    // at `size`; the chosen box is then an obstacle for later names.
    CanvasPoint place(const std::string &text, double size,
                      const std::vector<CanvasPoint> &candidates);

private:
    double cost(const PixelBox &box) const;

    PixelBox canvas;
    std::vector<PixelSegment> segments;
    std::vector<PixelBox> boxes;
};

#endif
