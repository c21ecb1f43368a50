// Axes for the figure: one 1-2-5 step for both axes, light grid lines at
// the ticks, numbers beside the axes where they cover nothing else that is
// drawn or written, the names x and y at the arrowheads.
#include "figure/svg_axes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "figure/plot_frame.h"

namespace {

constexpr double TICK_HALF = 4;      // a tick mark reaches this far, px
constexpr double TICK_SPACING = 45;  // at least this far between ticks, px
constexpr double TICK_GAP = 12;      // at least this between tick numbers
constexpr double TICK_CLEARANCE = 2; // tick number to anything drawn, px
constexpr double TICK_FARTHER = 16;  // a tick number's farther places, px
constexpr int LEAST_TICK_NUMBERS = 2; // on each axis, if at all possible
const char *const GRID = "#e6e6e6";

double widestText(const std::vector<Tick> &ticks, double size)
{
    double widest = 0;
    for (const Tick &t : ticks)
        widest = std::max(widest, textWidth(t.text, size));
    return widest;
}

// One step on both axes: 1, 2 or 5 times a power of ten, wide enough
// for the longest x number.
double chooseTickStep(const PlotFrame &f)
{
    double step = std::max(
        tickStep(f.xMin, f.xMax(), int(f.width / TICK_SPACING)),
        tickStep(f.yMin(), f.yMax, int(f.height / TICK_SPACING)));
    while (step * f.scale <
           widestText(axisTicks(f.xMin, f.xMax(), step), TICK_SIZE) +
               TICK_GAP)
        step = nextTickStep(step);
    return step;
}

void writeGrid(Page &page, const std::vector<Tick> &xTicks,
               const std::vector<Tick> &yTicks)
{
    const Box box = page.plotBox();
    page.out << "<g id=\"grid\">\n";
    for (const Tick &t : xTicks) {
        const double x = page.frame.toPixel({t.value, 0}).x;
        line(page, "", {x, box.y0}, {x, box.y1}, GRID, AXIS_WIDTH);
    }
    for (const Tick &t : yTicks) {
        const double y = page.frame.toPixel({0, t.value}).y;
        line(page, "", {box.x0, y}, {box.x1, y}, GRID, AXIS_WIDTH);
    }
    page.out << "</g>\n";
}

void writeAxisLines(Page &page, PixelPoint origin)
{
    const Box box = page.plotBox();
    line(page, "x-axis", {box.x0, origin.y}, {box.x1 - 2, origin.y}, INK,
         AXIS_WIDTH, " marker-end=\"url(#arrow-axis)\"");
    line(page, "y-axis", {origin.x, box.y1}, {origin.x, box.y0 + 2}, INK,
         AXIS_WIDTH, " marker-end=\"url(#arrow-axis)\"");
    page.obstacles.segments.push_back(
        {{box.x0, origin.y}, {box.x1, origin.y}, "x-axis"});
    page.obstacles.segments.push_back(
        {{origin.x, box.y0}, {origin.x, box.y1}, "y-axis"});
}

// The box of a tick number (its dy of 4 px included for the y axis).
Box tickBox(const std::string &cls, const std::string &content, PixelPoint at,
            const char *anchor)
{
    const double w = textWidth(content, TICK_SIZE);
    const double y = cls == "tick-y" ? at.y + 4 : at.y;
    const double x0 = std::string(anchor) == "middle" ? at.x - w / 2
                      : std::string(anchor) == "end"  ? at.x - w
                                                      : at.x;
    return textBox(x0, y, glyphCount(content), TICK_SIZE);
}

// Marks across the x axis, their numbers below it (above it when the axis
// runs along the bottom, or when a ray or dot is in the way); a number
// that would run over the frame is left out.
void writeXTicks(Page &page, PixelPoint origin, const std::vector<Tick> &ticks)
{
    const Box box = page.plotBox();
    const double below = origin.y + TICK_HALF + TICK_SIZE;
    const double above = origin.y - TICK_HALF - 3;
    const bool roomBelow = below + 0.3 * TICK_SIZE < box.y1;
    for (const Tick &t : ticks) {
        const double x = page.frame.toPixel({t.value, 0}).x;
        line(page, "", {x, origin.y - TICK_HALF}, {x, origin.y + TICK_HALF},
             INK, AXIS_WIDTH);
        const double w = textWidth(t.text, TICK_SIZE);
        if (x - w / 2 < box.x0 + 2 || x + w / 2 > box.x1 - 2)
            continue;
        const double near = roomBelow ? below : above;
        const double far = roomBelow ? above : below;
        const double out = roomBelow ? TICK_FARTHER : -TICK_FARTHER;
        page.tickNumbers.push_back({"tick-x", t.text,
                                    {{{x, near}, "middle"},
                                     {{x, far}, "middle"},
                                     {{x, near + out}, "middle"},
                                     {{x, far - out}, "middle"}}});
    }
}

// Marks across the y axis, their numbers left of it (right of it along
// the left side of the frame, or when a ray or dot is in the way).
void writeYTicks(Page &page, PixelPoint origin, const std::vector<Tick> &ticks)
{
    const Box box = page.plotBox();
    const bool left = origin.x - 5 * TICK_SIZE > box.x0;
    const double leftX = origin.x - TICK_HALF - 3;
    const double rightX = origin.x + TICK_HALF + 3;
    for (const Tick &t : ticks) {
        const double y = page.frame.toPixel({0, t.value}).y;
        line(page, "", {origin.x - TICK_HALF, y}, {origin.x + TICK_HALF, y},
             INK, AXIS_WIDTH);
        if (y - TICK_SIZE < box.y0 + 2 || y + TICK_SIZE / 2 > box.y1 - 2)
            continue;
        const char *nearAnchor = left ? "end" : "start";
        const char *farAnchor = left ? "start" : "end";
        const double out = left ? -TICK_FARTHER : TICK_FARTHER;
        const double nearX = left ? leftX : rightX;
        const double farX = left ? rightX : leftX;
        page.tickNumbers.push_back({"tick-y", t.text,
                                    {{{nearX, y}, nearAnchor},
                                     {{farX, y}, farAnchor},
                                     {{nearX + out, y}, nearAnchor},
                                     {{farX - out, y}, farAnchor}}});
    }
}

// Whether a box is inside the frame and clear of what is drawn and written
// in the plot: everything but the axes it stands by (and the grid, which
// is no obstacle), or, `strict` false, only the curve, the chosen rays,
// the dots and the texts.
bool clearOfDrawing(const Page &page, const Box &box, bool strict)
{
    const Box plot = page.plotBox();
    if (box.x0 < plot.x0 || box.x1 > plot.x1 || box.y0 < plot.y0 ||
        box.y1 > plot.y1)
        return false;
    Obstacles others;
    for (const Obstacles::Segment &s : page.obstacles.segments)
        if (strict ? s.owner != "x-axis" && s.owner != "y-axis"
                   : s.owner == "curve" || s.owner == "incident-ray" ||
                         s.owner == "reflected-ray" ||
                         s.owner == "virtual-ray")
            others.segments.push_back(s);
    others.boxes = page.obstacles.boxes;
    return roomAround(box, others, "") >= TICK_CLEARANCE;
}

// Writes the tick numbers of one class (tick-x or tick-y) that find a
// place; returns how many did. Each goes in the first of its places that
// is clear of the drawing, `strict` or not, or is left out.
int placeTickNumbers(Page &page, const std::string &cls, bool strict,
                     std::vector<bool> &written)
{
    int count = 0;
    for (std::size_t i = 0; i < page.tickNumbers.size(); ++i) {
        const Page::TickNumber &n = page.tickNumbers[i];
        if (n.cls != cls || written[i])
            continue;
        for (const Page::TickPlace &place : n.places) {
            const Box b = tickBox(n.cls, n.text, place.at, place.anchor);
            if (!clearOfDrawing(page, b, strict))
                continue;
            text(page.out, "", n.cls, place.at.x, place.at.y, TICK_SIZE, INK,
                 n.text,
                 std::string(n.cls == "tick-y" ? " dy=\"4\"" : "") +
                     " text-anchor=\"" + place.anchor + "\"");
            page.obstacles.boxes.push_back(b);
            written[i] = true;
            ++count;
            break;
        }
    }
    return count;
}

void writeAxisNames(Page &page, PixelPoint origin)
{
    const Box box = page.plotBox();
    const PixelPoint x = {box.x1 - 14, origin.y - 9};
    const PixelPoint y = {origin.x + 9, box.y0 + 16};
    text(page.out, "axis-name-x", "axis-name", x.x, x.y, LABEL_SIZE, INK, "x",
         " font-style=\"italic\"");
    text(page.out, "axis-name-y", "axis-name", y.x, y.y, LABEL_SIZE, INK, "y",
         " font-style=\"italic\"");
    page.obstacles.boxes.push_back(textBox(x.x, x.y, 1, LABEL_SIZE));
    page.obstacles.boxes.push_back(textBox(y.x, y.y, 1, LABEL_SIZE));
}


} // namespace

// The tick numbers, each in the first of its places that leaves the
// curve, the lines, the dots and the labels whole, or not at all; where an
// axis would keep fewer than two numbers so, its others may also cross the
// construction lines and the fan (never the curve, a ray or a text).
void writeTickNumbers(Page &page)
{
    std::vector<bool> written(page.tickNumbers.size(), false);
    for (const char *cls : {"tick-x", "tick-y"})
        if (placeTickNumbers(page, cls, true, written) < LEAST_TICK_NUMBERS)
            placeTickNumbers(page, cls, false, written);
}

void writeGridAndAxes(Page &page)
{
    const PlotFrame &f = page.frame;
    const PixelPoint origin = f.toPixel({0, 0});
    const double step = chooseTickStep(f);
    const std::vector<Tick> xTicks = axisTicks(f.xMin, f.xMax(), step);
    const std::vector<Tick> yTicks = axisTicks(f.yMin(), f.yMax, step);
    writeGrid(page, xTicks, yTicks);
    page.out << "<g id=\"axes\">\n";
    writeAxisLines(page, origin);
    writeXTicks(page, origin, xTicks);
    writeYTicks(page, origin, yTicks);
    writeAxisNames(page, origin);
    page.out << "</g>\n";
}
