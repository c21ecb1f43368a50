// Fitting the view to the scene and cutting lines at the frame.
#include "figure/plot_frame.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MARGIN = 0.12;        // of the larger extent, each side
constexpr double LEAST_EXTENT = 0.5;   // the smaller extent, of the larger
constexpr double NOTHING_SHOWN = 1.0;  // extent when every point coincides

} // namespace

PixelPoint PlotFrame::toPixel(const ModelPoint &p) const
{
    return {left + (p.x - xMin) * scale, top + (yMax - p.y) * scale};
}

PixelPoint PlotFrame::toPixelDirection(double dx, double dy) const
{
    return {dx * scale, -dy * scale};
}

PlotFrame fitFrame(const std::vector<ModelPoint> &mustShow, double left,
                   double top, double width, double minHeight,
                   double maxHeight)
{
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const ModelPoint &p : mustShow) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    double dx = x1 - x0;
    double dy = y1 - y0;
    const double larger = std::max(dx, dy) > 0 ? std::max(dx, dy)
                                               : NOTHING_SHOWN;
    dx = std::max(dx, LEAST_EXTENT * larger);
    dy = std::max(dy, LEAST_EXTENT * larger);
    dx += 2 * MARGIN * larger;
    dy += 2 * MARGIN * larger;

    PlotFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.scale = std::min(width / dx, maxHeight / dy);
    frame.height = std::clamp(dy * frame.scale, minHeight, maxHeight);
    const double cx = (x0 + x1) / 2;
    const double cy = (y0 + y1) / 2;
    frame.xMin = cx - width / frame.scale / 2;
    frame.yMax = cy + frame.height / frame.scale / 2;
    return frame;
}

bool clipToFrame(const PlotFrame &frame, const PixelPoint &start,
                 const PixelPoint &direction, double &t0, double &t1)
{
    const Box box = {frame.left, frame.top, frame.left + frame.width,
                     frame.top + frame.height};
    return clipToBox(box, start, direction, t0, t1) && t0 < t1;
}
