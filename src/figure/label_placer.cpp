// Room around a label box: the distance to the nearest segment or box.
#include "figure/label_placer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Picks a place for a label by measuring the free room around candidate boxes. Obstacles are
// gathered first, with addPolyline cutting curves into segments; bestPlace then discards boxes
// that leave the allowed area and compares the rest through roomAround. Box sizes are estimated
// from a glyph count and these font-size ratios, with y growing downward.
constexpr double ASCENT = 0.78;  // of the font size, above the baseline
constexpr double DESCENT = 0.25; // below it
constexpr double ADVANCE = 0.6;  // average glyph width, of the font size

double pointToSegment(const PixelPoint &p, const PixelPoint &a,
                      const PixelPoint &b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // A zero-length segment is treated as the point a, which avoids dividing by zero.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2
                           : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double pointToBox(const PixelPoint &p, const Box &b)
{
    // At most one of the outer terms is positive; between the sides 0 wins, so a point inside the
    // box is at distance 0.
    const double dx = std::max({b.x0 - p.x, 0.0, p.x - b.x1});
    const double dy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
    return std::hypot(dx, dy);
}

bool inBox(const PixelPoint &p, const Box &b)
{
    return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1;
}

// Whether the segment crosses one of the box's sides.
bool crossesBox(const PixelPoint &a, const PixelPoint &b, const Box &box)
{
    PlotFrame frame{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, 0, 0,
                    1};
    // The range 0 to 1 covers just the stretch from a to b. This catches a segment that passes
    // through with both ends outside.
    double t0 = 0, t1 = 1;
    return clipToFrame(frame, a, {b.x - a.x, b.y - a.y}, t0, t1);
}

double segmentToBox(const PixelPoint &a, const PixelPoint &b, const Box &box)
{
    if (inBox(a, box) || inBox(b, box) || crossesBox(a, b, box))
        return 0;
    const PixelPoint corners[4] = {
        {box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}};
    // Once they are known not to touch, the shortest distance starts at an end of the segment or
    // at a corner of the box.
    double d = std::min(pointToBox(a, box), pointToBox(b, box));
    for (const PixelPoint &c : corners)
        d = std::min(d, pointToSegment(c, a, b));
    return d;
}

double boxToBox(const Box &a, const Box &b)
{
    const double dx = std::max({a.x0 - b.x1, 0.0, b.x0 - a.x1});
    const double dy = std::max({a.y0 - b.y1, 0.0, b.y0 - a.y1});
    return std::hypot(dx, dy);
}

} // namespace

// Segments owned by `own` are ignored, so a label may sit close to its own line; boxes have no
// owner and always count. Without obstacles the result is infinity.
double roomAround(const Box &box, const Obstacles &obstacles,
                  const std::string &own)
{
    double d = std::numeric_limits<double>::infinity();
    for (const Obstacles::Segment &s : obstacles.segments)
        if (own.empty() || s.owner != own)
            d = std::min(d, segmentToBox(s.a, s.b, box));
    for (const Box &b : obstacles.boxes)
        d = std::min(d, boxToBox(box, b));
    return d;
}

void Obstacles::addPolyline(const std::vector<PixelPoint> &points,
                            const std::string &owner)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        segments.push_back({points[i - 1], points[i], owner});
}

// y is the baseline: 4 glyphs of size 10 at (0, 0) span x 0 to 24 and y -7.8 to 2.5.
Box textBox(double x, double y, std::size_t glyphs, double size)
{
    return {x, y - ASCENT * size, x + ADVANCE * size * double(glyphs),
            y + DESCENT * size};
}

std::size_t bestPlace(const std::vector<Box> &candidates,
                      const Obstacles &obstacles, const Box &inside,
                      const std::string &own, double enough)
{
    // Also the answer when no candidate fits or the list is empty.
    std::size_t best = 0;
    double bestRoom = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Box &c = candidates[i];
        if (c.x0 < inside.x0 || c.x1 > inside.x1 || c.y0 < inside.y0 ||
            c.y1 > inside.y1)
            continue;
        // Room beyond `enough` earns nothing: with 20 enough, rooms of 30 and 50 tie and the
        // earlier candidate stays.
        const double r = std::min(roomAround(c, obstacles, own), enough);
        // The half-pixel margin favours earlier candidates: after 4.0, 4.3 loses but 4.6 wins.
        // Starting from -1 lets a box with no room still be chosen.
        if (r > bestRoom + 0.5) {
            best = i;
            bestRoom = r;
        }
    }
    return best;
}

std::size_t glyphCount(const std::string &text)
{
    std::size_t n = 0;
    // Counts the bytes that begin a character: "F₁" is four bytes but two glyphs.
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)
            ++n;
    return n;
}

double textWidth(const std::string &text, double size)
{
    return ADVANCE * size * double(glyphCount(text));
}
