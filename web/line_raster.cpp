// Screen-space geometry of wide and stippled lines (see line_raster.h).
#include "line_raster.h"

#include <cmath>

// Follows the stages GL applies, but in doubles and on plain numbers: model point to clip space, a
// cut at the near plane, division by w with the viewport transform, then a trim to the grown
// viewport and the four corners of a wide line. The order matters, because toWindow divides by w
// and expects a segment that clipToNearPlane has already cut. PointCulling takes another way: it
// multiplies the two matrices once in its constructor and then tests points in clip space without
// dividing.
ClipPoint toClip(const float modelview[16], const float projection[16],
                 double x, double y, double z)
{
    double eye[4];
    for (int row = 0; row < 4; ++row)
        eye[row] = modelview[row] * x + modelview[4 + row] * y +
                   modelview[8 + row] * z + modelview[12 + row];
    double clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = projection[row] * eye[0] + projection[4 + row] * eye[1] +
                    projection[8 + row] * eye[2] +
                    projection[12 + row] * eye[3];
    return {clip[0], clip[1], clip[2], clip[3]};
}

bool clipToNearPlane(ClipPoint &a, ClipPoint &b)
{
    const double da = a.z + a.w; // >= 0 in front of the near plane
    const double db = b.z + b.w;
    if (da < 0.0 && db < 0.0)
        return false;
    if (da >= 0.0 && db >= 0.0)
        return true;
    // The ends lie on opposite sides here, so da - db cannot be zero. With da = 3 and db = -1, t
    // is 0.75 and the cut lies three quarters of the way to b.
    const double t = da / (da - db);
    const ClipPoint cut = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y),
                           a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
    if (da < 0.0)
        a = cut;
    else
        b = cut;
    return true;
}

WindowPoint toWindow(const ClipPoint &c, const Viewport &viewport)
{
    const double x = c.x / c.w;
    const double y = c.y / c.w;
    return {viewport.x + (x + 1.0) * 0.5 * viewport.width,
            viewport.y + (y + 1.0) * 0.5 * viewport.height};
}

bool visibleRange(WindowPoint a, WindowPoint b, const Viewport &viewport,
                  double margin, double &from, double &to)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
        !std::isfinite(b.y))
        return false;
    const Box grown = {viewport.x - margin, viewport.y - margin,
                       viewport.x + viewport.width + margin,
                       viewport.y + viewport.height + margin};
    from = 0.0;
    to = 1.0;
    return clipToBox(grown, a, {b.x - a.x, b.y - a.y}, from, to);
}

bool wideLineCorners(WindowPoint a, WindowPoint b, double width,
                     WindowPoint corners[4])
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // Written as a negated test so that a NaN length is refused along with zero, before the
    // divisions below.
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    // Half the width along the segment's normal. From (0, 0) to (10, 0) at width 4 it is (0, 2),
    // which gives the corners (0, 2), (10, 2), (10, -2), (0, -2).
    const double nx = -dy / length * width * 0.5;
    const double ny = dx / length * width * 0.5;
    corners[0] = {a.x + nx, a.y + ny};
    corners[1] = {b.x + nx, b.y + ny};
    corners[2] = {b.x - nx, b.y - ny};
    corners[3] = {a.x - nx, a.y - ny};
    return true;
}

PointCulling::PointCulling(const float modelview[16],
                           const float projection[16],
                           const Viewport &viewport, double margin)
{
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += double(projection[k * 4 + row]) * modelview[col * 4 + k];
            m[col * 4 + row] = sum;
        }
    // The viewport spans 2w in clip space, so a margin of 10 pixels on a width of 200 widens the
    // limit from w to 1.1w.
    growX = 1 + 2 * margin / viewport.width;
    growY = 1 + 2 * margin / viewport.height;
}

bool PointCulling::shows(double x, double y, double z) const
{
    const double cx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const double cy = m[1] * x + m[5] * y + m[9] * z + m[13];
    const double cz = m[2] * x + m[6] * y + m[10] * z + m[14];
    const double w = m[3] * x + m[7] * y + m[11] * z + m[15];
    // Written so that a NaN anywhere keeps the point (GL decides).
    return !(std::fabs(cx) > growX * w || std::fabs(cy) > growY * w ||
             std::fabs(cz) > w);
}
