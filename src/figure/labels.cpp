// Room around a label box (the distance to the nearest segment or box),
// and the labels: candidate boxes around a dot, or along a line on either
// side, and the one with most room wins.
#include "figure/labels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "figure/svg_page.h"

namespace {

constexpr double ASCENT = 0.78;  // of the font size, above the baseline
constexpr double DESCENT = 0.25; // below it
constexpr double ADVANCE = 0.6;  // average glyph width, of the font size
constexpr double NAME_SIZE = 14;   // tangenta, asimptote, direktrisa, px
const std::vector<double> DOT_GAPS = {7, 14, 21}; // dot to label, px
const double NAME_GAPS[] = {6, 12, 18, 26, 34}; // line to its name, px
// Where along the line a name is tried, of its visible length.
const double NAME_ALONG[] = {0.9, 0.1, 0.8, 0.2, 0.7, 0.3,
                             0.6, 0.4, 0.5, 1.0, 0.0};
constexpr double ENOUGH_ROOM = 10; // a label this far from all is fine, px
constexpr double NAME_ROOM = 4;    // and a line's name this far
const char *const PALE_OWNER = "fan"; // the fan's rays, drawn pale
constexpr int DIRECTIONS = 16;     // tried around a dot
constexpr double FULL_TURN = 6.283185307179586; // radians

double pointToSegment(const PixelPoint &p, const PixelPoint &a,
                      const PixelPoint &b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2
                           : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double pointToBox(const PixelPoint &p, const Box &b)
{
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
    double t0 = 0, t1 = 1;
    return clipToFrame(frame, a, {b.x - a.x, b.y - a.y}, t0, t1);
}

double segmentToBox(const PixelPoint &a, const PixelPoint &b, const Box &box)
{
    if (inBox(a, box) || inBox(b, box) || crossesBox(a, b, box))
        return 0;
    const PixelPoint corners[4] = {
        {box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}};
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

Box textBox(double x, double y, std::size_t glyphs, double size)
{
    return {x, y - ASCENT * size, x + ADVANCE * size * double(glyphs),
            y + DESCENT * size};
}

std::size_t bestPlace(const std::vector<Box> &candidates,
                      const Obstacles &obstacles, const Box &inside,
                      const std::string &own, double enough)
{
    std::size_t best = 0;
    double bestRoom = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Box &c = candidates[i];
        if (c.x0 < inside.x0 || c.x1 > inside.x1 || c.y0 < inside.y0 ||
            c.y1 > inside.y1)
            continue;
        const double r = std::min(roomAround(c, obstacles, own), enough);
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
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)
            ++n;
    return n;
}

double textWidth(const std::string &text, double size)
{
    return ADVANCE * size * double(glyphCount(text));
}

// The name of a construction line, beside it where there is most room.
void nameLine(Page &page, const std::string &id, const std::string &name,
              PixelPoint from, PixelPoint to, const char *colour,
              const std::string &cls)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (name.empty() || length == 0)
        return;
    const PixelPoint normal = {-(to.y - from.y) / length,
                               (to.x - from.x) / length};
    const double w = textWidth(name, NAME_SIZE);
    const double h = NAME_SIZE;
    std::vector<Box> candidates;
    for (double gap : NAME_GAPS)
        for (double along : NAME_ALONG)
            for (double side : {1.0, -1.0}) {
                const PixelPoint at = {from.x + along * (to.x - from.x),
                                       from.y + along * (to.y - from.y)};
                // Centre of the box, pushed off the line by half its size.
                const double reach = gap + std::fabs(normal.x) * w / 2 +
                                     std::fabs(normal.y) * h / 2;
                const double cx = at.x + side * normal.x * reach;
                const double cy = at.y + side * normal.y * reach;
                candidates.push_back(
                    {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
            }
    std::size_t best = bestPlace(candidates, page.obstacles, page.plotBox(),
                                 id, NAME_ROOM);
    if (roomAround(candidates[best], page.obstacles, id) < 1) {
        // Crowded by a fan: its pale rays may run under the name, nothing
        // else may.
        Obstacles firm;
        firm.boxes = page.obstacles.boxes;
        for (const Obstacles::Segment &s : page.obstacles.segments)
            if (s.owner != PALE_OWNER)
                firm.segments.push_back(s);
        best = bestPlace(candidates, firm, page.plotBox(), id, NAME_ROOM);
    }
    const Box b = candidates[best];
    const double baseline = b.y1 - 0.25 * NAME_SIZE;
    text(page.out, "name-" + id, cls, b.x0, baseline, NAME_SIZE, colour,
         name, " font-style=\"italic\"");
    page.obstacles.boxes.push_back(b);
}

// A text near a point, in the direction with most room.
void labelNear(Page &page, const NearLabel &label, PixelPoint at,
               PixelPoint preferred, double beyond)
{
    const double w = textWidth(label.content, label.size);
    const double h = 0.8 * label.size;
    std::vector<Box> candidates;
    if (beyond > 0) {
        // The box's centre so far out that its near side is `beyond` away.
        const double reach = beyond + std::fabs(preferred.x) * w / 2 +
                             std::fabs(preferred.y) * h / 2;
        const double cx = at.x + preferred.x * reach;
        const double cy = at.y + preferred.y * reach;
        candidates.push_back({cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
    }
    std::vector<PixelPoint> directions = {preferred};
    for (int i = 0; i < DIRECTIONS; ++i) {
        const double angle = i * FULL_TURN / DIRECTIONS;
        directions.push_back({std::cos(angle), std::sin(angle)});
    }
    for (double gap : label.gaps) {
        for (const PixelPoint &d : directions) {
            const double cx = at.x + d.x * (gap + w / 2);
            const double cy = at.y + d.y * (gap + h / 2);
            candidates.push_back(
                {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
        }
    }
    const Box b = candidates[bestPlace(candidates, page.obstacles,
                                       page.plotBox(), "", label.room)];
    text(page.out, label.id, label.cls, b.x0, b.y1, label.size, label.colour,
         label.content, label.extra);
    page.obstacles.boxes.push_back(b);
}

// The label of a dot, in the direction with most room.
void labelDot(Page &page, const MarkedPoint &point, PixelPoint preferred)
{
    labelNear(page,
              {"label-" + point.id, "label", point.label, LABEL_SIZE, INK,
               " font-weight=\"bold\"", DOT_GAPS, ENOUGH_ROOM},
              page.frame.toPixel(point.at), preferred);
}
