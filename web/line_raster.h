// Screen-space geometry for the lines WebGL cannot draw itself: wide lines
// become rectangles, stippled lines are cut into their dashes. Pure
// computations on numbers, callable without GL.
#ifndef CONICS_WEB_LINE_RASTER_H
#define CONICS_WEB_LINE_RASTER_H

#include <algorithm>
#include <cmath>

#include "geometry/plane.h"

struct ClipPoint {
    double x, y, z, w;
};

// Pixels, origin at the viewport's lower left as in GL.
using WindowPoint = Point2d;

struct Viewport {
    double x, y, width, height; // pixels
};

// projection * modelview * (x, y, z, 1); both matrices column-major as GL
// keeps them.
ClipPoint toClip(const float modelview[16], const float projection[16],
                 double x, double y, double z);

// Whether GL draws anything of a point at (x, y, z): it lies inside the
// clip volume grown by `margin` pixels on every side of the viewport
// (room for the point's own size and for rounding). A point outside draws
// nothing, so it need not be sent.
class PointCulling {
public:
    PointCulling() = default; // shows every point
    PointCulling(const float modelview[16], const float projection[16],
                 const Viewport &viewport, double margin);
    bool shows(double x, double y, double z) const;

private:
    double m[16] = {};             // projection * modelview, column-major
    double growX = 1, growY = 1;   // the margin in clip units, per unit of w
};

// Cuts the segment at the near plane (z = -w in clip space). False when no
// part of it lies in front of that plane.
bool clipToNearPlane(ClipPoint &a, ClipPoint &b);

// Perspective division and the viewport transform.
WindowPoint toWindow(const ClipPoint &c, const Viewport &viewport);

// The part of a to b, as parameters 0 <= from <= to <= 1, that lies within
// the viewport grown by margin pixels on every side. False when none does
// or a coordinate is not finite.
bool visibleRange(WindowPoint a, WindowPoint b, const Viewport &viewport,
                  double margin, double &from, double &to);

// Where line stipple draws along a to b: calls emit(from, to) for each
// dash, as parameters along the segment, clipped to [visibleFrom,
// visibleTo]. The pattern starts afresh at a and advances one bit every
// `factor` pixels measured along the segment's major axis, as GL counts
// fragments; bit 0 comes first.
template <class Emit>
void forEachDash(WindowPoint a, WindowPoint b, int factor,
                 unsigned short pattern, double visibleFrom,
                 double visibleTo, Emit emit);

// The rectangle of a line `width` pixels wide around a to b, corners in
// order around it. False for a segment of no length.
bool wideLineCorners(WindowPoint a, WindowPoint b, double width,
                     WindowPoint corners[4]);

template <class Emit>
void forEachDash(WindowPoint a, WindowPoint b, int factor,
                 unsigned short pattern, double visibleFrom,
                 double visibleTo, Emit emit)
{
    constexpr int PATTERN_BITS = 16;
    const double length = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    if (!(length > 0.0))
        return;
    const double bitLength = std::clamp(factor, 1, 256);
    const double end = visibleTo * length; // pixels along the major axis
    double bit = std::floor(visibleFrom * length / bitLength);
    if (bit + 1.0 == bit)
        return; // so far out that the pattern's phase is lost
    double dashStart = -1.0;
    for (; bit * bitLength < end; bit += 1.0) {
        const int index = static_cast<int>(std::fmod(bit, PATTERN_BITS));
        const bool on = (pattern >> index) & 1u;
        const double from = std::max(bit * bitLength, visibleFrom * length);
        if (on && dashStart < 0.0)
            dashStart = from;
        if (!on && dashStart >= 0.0) {
            emit(dashStart / length, from / length);
            dashStart = -1.0;
        }
    }
    if (dashStart >= 0.0)
        emit(dashStart / length, visibleTo);
}

#endif
