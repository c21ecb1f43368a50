// The canvas's view of the plane (see canvas_view.h).
#include "canvas_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The plane's scale and shift on the canvas: pixel = at + x * alongX +
// y * alongY.
struct PlaneMap {
    CanvasPoint at, alongX, alongY;
};

PlaneMap planeMap(const CanvasView &view)
{
    const CanvasPoint o = canvasPoint(view, {0.0, 0.0});
    const CanvasPoint x = canvasPoint(view, {1.0, 0.0});
    const CanvasPoint y = canvasPoint(view, {0.0, 1.0});
    return {o, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

} // namespace

CanvasPoint canvasPoint(const CanvasView &view, Point2d model)
{
    const ClipPoint c =
        toClip(view.modelview, view.projection, model.x, model.y, 0.0);
    if (!(c.w > 0.0))
        return {NOT_A_NUMBER, NOT_A_NUMBER};
    const WindowPoint w = toWindow(c, view.viewport);
    // GL counts rows from the bottom, the page from the top.
    return {w.x, 2.0 * view.viewport.y + view.viewport.height - w.y};
}

CanvasPoint canvasDirection(const CanvasView &view, Point2d direction)
{
    const PlaneMap m = planeMap(view);
    const CanvasPoint d = {m.alongX.x * direction.x + m.alongY.x * direction.y,
                           m.alongX.y * direction.x + m.alongY.y * direction.y};
    const double length = std::hypot(d.x, d.y);
    if (!(length > 0) || !std::isfinite(length))
        return {0.0, 0.0};
    return {d.x / length, d.y / length};
}

double pixelsPerUnit(const CanvasView &view)
{
    const PlaneMap map = planeMap(view);
    return std::hypot(map.alongX.x, map.alongX.y);
}

Point2d modelPoint(const CanvasView &view, CanvasPoint pixel)
{
    const PlaneMap m = planeMap(view);
    const double det = m.alongX.x * m.alongY.y - m.alongY.x * m.alongX.y;
    const double dx = pixel.x - m.at.x;
    const double dy = pixel.y - m.at.y;
    return {(dx * m.alongY.y - m.alongY.x * dy) / det,
            (m.alongX.x * dy - dx * m.alongX.y) / det};
}

Box visibleBox(const CanvasView &view)
{
    const Viewport &v = view.viewport;
    const double top = v.y; // the canvas's top row, as the page counts
    const Point2d a = modelPoint(view, {v.x, top});
    const Point2d b = modelPoint(view, {v.x + v.width, top + v.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
            std::max(a.y, b.y)};
}

ViewOffset viewOffset(const CanvasView &view)
{
    // modelview = home * T(offset): the home matrix's rotation (its upper
    // 3 x 3, orthonormal) turns the offset into the change of translation.
    const float *h = view.home;
    const float *m = view.modelview;
    const double dx = double(m[12]) - h[12];
    const double dy = double(m[13]) - h[13];
    const double dz = double(m[14]) - h[14];
    return {h[0] * dx + h[1] * dy + h[2] * dz,
            h[4] * dx + h[5] * dy + h[6] * dz,
            h[8] * dx + h[9] * dy + h[10] * dz};
}
