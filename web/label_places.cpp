// Choosing the overlay's name places (see label_places.h).
#include "label_places.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Places names by scoring candidate centres against the lines and boxes recorded so far. place()
// turns each candidate into a box, takes the cheapest and records its box as an obstacle for the
// next name. Lines and fixed boxes therefore have to be added first, and names placed early
// restrict later ones, not the reverse.
constexpr double CHARACTER_WIDTH = 0.58; // of the size, an average letter
constexpr double BOX_PAD = 2;            // pixels round a name
constexpr double BOX_COST = 200;         // a name's box covered whole
constexpr double OUTSIDE_COST = 1000;    // a box not wholly on the canvas
constexpr double RANK_COST = 0.2;        // per candidate passed over

std::size_t characters(const std::string &text)
{
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count; // not a UTF-8 continuation byte
    return count;
}

bool inside(const PixelBox &b, CanvasPoint p)
{
    return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1;
}

// Whether the segment meets the box (Liang-Barsky).
bool crosses(const PixelSegment &s, const PixelBox &b)
{
    double from = 0, to = 1;
    const Box box = {b.x0, b.y0, b.x1, b.y1};
    return clipToBox(box, s.a, {s.b.x - s.a.x, s.b.y - s.a.y}, from, to);
}

// The shared area as a fraction of a's own area, so the order of arguments matters: cost() passes
// the candidate first, and a candidate half covered adds 100.
double overlap(const PixelBox &a, const PixelBox &b)
{
    const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h / ((a.x1 - a.x0) * (a.y1 - a.y0)) : 0;
}

} // namespace

// Two characters at size 20 give a half width of 0.58 * 20 * 2 / 2 + 2 = 13.6 and a half height of
// 12. The padding keeps the area above zero even for an empty text.
PixelBox labelBox(const std::string &text, double size, CanvasPoint centre)
{
    const double half = CHARACTER_WIDTH * size * characters(text) / 2 + BOX_PAD;
    const double tall = size / 2 + BOX_PAD;
    return {centre.x - half, centre.y - tall, centre.x + half, centre.y + tall};
}

void LabelPlaces::addSegment(CanvasPoint a, CanvasPoint b, double weight)
{
    // A point that is not finite drops the segments touching it, which leaves a gap in a polyline;
    // cost() then sees two separate lines.
    if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) &&
        std::isfinite(b.y))
        segments.push_back({a, b, weight});
}

void LabelPlaces::addPolyline(const std::vector<CanvasPoint> &points,
                              double weight)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        addSegment(points[i - 1], points[i], weight);
}

void LabelPlaces::addBox(const PixelBox &box)
{
    boxes.push_back(box);
}

double LabelPlaces::cost(const PixelBox &box) const
{
    double total = 0;
    if (!inside(canvas, {box.x0, box.y0}) || !inside(canvas, {box.x1, box.y1}))
        total += OUTSIDE_COST;
    // A line counts once, however many of its pieces the box covers.
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (crosses(segments[i], box)) {
            total += segments[i].weight;
            // Skips the rest of a connected run, which relies on addPolyline storing its pieces in
            // order. Exact comparison works because neighbouring pieces hold copies of the same
            // point.
            while (i + 1 < segments.size() &&
                   segments[i + 1].a.x == segments[i].b.x &&
                   segments[i + 1].a.y == segments[i].b.y)
                ++i;
        }
    for (const PixelBox &b : boxes)
        total += BOX_COST * overlap(box, b);
    return total;
}

CanvasPoint LabelPlaces::place(const std::string &text, double size,
                               const std::vector<CanvasPoint> &candidates)
{
    CanvasPoint best = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::quiet_NaN()};
    double bestCost = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const CanvasPoint c = candidates[i];
        if (!std::isfinite(c.x) || !std::isfinite(c.y))
            continue;
        // The rank term favours earlier candidates: the fifth beats the first only by saving more
        // than 0.8 in cost. On an equal total the earlier one stays.
        const double total = cost(labelBox(text, size, c)) + RANK_COST * i;
        if (total < bestCost) {
            bestCost = total;
            best = c;
        }
    }
    // Testing x is enough: best is either a candidate with both coordinates finite or the initial
    // NaN pair, returned when no candidate was usable.
    if (std::isfinite(best.x))
        boxes.push_back(labelBox(text, size, best));
    return best;
}
