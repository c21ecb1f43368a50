// Label placement: candidate boxes around a dot, or along a line on
// either side, and the one with most room wins.
#include "figure/svg_labels.h"

#include <cmath>
#include <vector>

namespace {

constexpr double NAME_SIZE = 14;   // tangenta, asimptote, direktrisa, px
constexpr double LABEL_GAP = 7;    // dot to label, px
constexpr double NAME_GAP = 6;     // line to its name, px
constexpr double ENOUGH_ROOM = 10; // a label this far from all is fine, px
constexpr int DIRECTIONS = 16;     // tried around a dot
constexpr double FULL_TURN = 6.283185307179586; // radians

} // namespace

// The name of a construction line, beside it where there is most room.
void nameLine(Page &page, const std::string &id, const std::string &name,
              PixelPoint from, PixelPoint to, const char *colour)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (name.empty() || length == 0)
        return;
    const PixelPoint normal = {-(to.y - from.y) / length,
                               (to.x - from.x) / length};
    const double w = textWidth(name, NAME_SIZE);
    const double h = NAME_SIZE;
    std::vector<Box> candidates;
    for (double along : {0.9, 0.1, 0.8, 0.2, 0.7, 0.3, 0.55, 0.45}) {
        for (double side : {1.0, -1.0}) {
            const PixelPoint at = {from.x + along * (to.x - from.x),
                                   from.y + along * (to.y - from.y)};
            // Centre of the box, pushed off the line by half its size.
            const double reach =
                NAME_GAP + std::fabs(normal.x) * w / 2 + std::fabs(normal.y) * h / 2;
            const double cx = at.x + side * normal.x * reach;
            const double cy = at.y + side * normal.y * reach;
            candidates.push_back({cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
        }
    }
    const Box b = candidates[bestPlace(candidates, page.obstacles,
                                       page.plotBox(), id, ENOUGH_ROOM)];
    const double baseline = b.y1 - 0.25 * NAME_SIZE;
    text(page.out, "name-" + id, "name", b.x0, baseline, NAME_SIZE, colour, name,
         " font-style=\"italic\"");
    page.obstacles.boxes.push_back(b);
}

// The label of a dot, in the direction with most room.
void labelDot(Page &page, const MarkedPoint &point, PixelPoint preferred)
{
    const PixelPoint p = page.frame.toPixel(point.at);
    const double w = textWidth(point.label, LABEL_SIZE);
    const double h = 0.8 * LABEL_SIZE;
    std::vector<PixelPoint> directions = {preferred};
    for (int i = 0; i < DIRECTIONS; ++i) {
        const double angle = i * FULL_TURN / DIRECTIONS;
        directions.push_back({std::cos(angle), std::sin(angle)});
    }
    std::vector<Box> candidates;
    for (double gap : {LABEL_GAP, 2 * LABEL_GAP}) {
        for (const PixelPoint &d : directions) {
            const double cx = p.x + d.x * (gap + w / 2);
            const double cy = p.y + d.y * (gap + h / 2);
            candidates.push_back({cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
        }
    }
    const Box b = candidates[bestPlace(candidates, page.obstacles,
                                       page.plotBox(), "", ENOUGH_ROOM)];
    text(page.out, "label-" + point.id, "label", b.x0, b.y1, LABEL_SIZE, INK,
         point.label, " font-weight=\"bold\"");
    page.obstacles.boxes.push_back(b);
}
