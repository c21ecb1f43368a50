// Axes for the figure: one 1-2-5 step for both axes, light grid lines at
// the ticks, numbers beside the axes where they do not cover a ray or a
// dot, the names x and y at the arrowheads.
#include "figure/svg_axes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "figure/plot_frame.h"

namespace {

constexpr double TICK_HALF = 4;      // a tick mark reaches this far, px
constexpr double TICK_SPACING = 45;  // at least this far between ticks, px
constexpr double TICK_GAP = 12;      // at least this between tick numbers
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
        page.tickNumbers.push_back({"tick-x", t.text,
                                    {x, roomBelow ? below : above},
                                    {x, roomBelow ? above : below},
                                    "middle", "middle"});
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
        page.tickNumbers.push_back({"tick-y", t.text,
                                    {left ? leftX : rightX, y},
                                    {left ? rightX : leftX, y},
                                    left ? "end" : "start",
                                    left ? "start" : "end"});
    }
}

// Whether a box is clear of the rays and the dots.
bool clearOfRaysAndDots(const Page &page, const Box &box)
{
    Obstacles rays;
    for (const Obstacles::Segment &s : page.obstacles.segments)
        if (s.owner == "incident-ray" || s.owner == "reflected-ray" ||
            s.owner == "virtual-ray")
            rays.segments.push_back(s);
    rays.boxes = page.dots;
    return roomAround(box, rays, "") >= 1;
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

// The tick numbers, each where it leaves the rays and dots whole, or not
// at all.
void writeTickNumbers(Page &page)
{
    for (const Page::TickNumber &n : page.tickNumbers) {
        for (int choice = 0; choice < 2; ++choice) {
            const PixelPoint at = choice == 0 ? n.at : n.other;
            const char *anchor = choice == 0 ? n.anchor : n.otherAnchor;
            const Box b = tickBox(n.cls, n.text, at, anchor);
            if (!clearOfRaysAndDots(page, b))
                continue;
            text(page.out, "", n.cls, at.x, at.y, TICK_SIZE, INK, n.text,
                 std::string(n.cls == "tick-y" ? " dy=\"4\"" : "") +
                     " text-anchor=\"" + anchor + "\"");
            page.obstacles.boxes.push_back(b);
            break;
        }
    }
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
