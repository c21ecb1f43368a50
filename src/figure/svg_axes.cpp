// Axes for the figure: one 1-2-5 step for both axes, light grid lines at
// the ticks, numbers beside the axes where they cover nothing else that is
// drawn or written, the names x and y at the arrowheads. The foci and the
// vertices get a tick of their own where the step passes them by, and
// their numbers come first and always; a number keeps its axis's baseline
// and moves only along it, beside its tick, to find room.
#include "figure/svg_axes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "figure/plot_frame.h"

namespace {

constexpr double TICK_SPACING_MM = 10; // at least this far between ticks
constexpr double TICK_GAP_MM = 3;      // at least this between tick numbers
constexpr double NUMBER_GAP_MM = 0.7;  // tick mark's end to its number
constexpr double BESIDE_MM = 0.8;      // a key number beside its tick
constexpr double INSET_MM = 0.5;       // numbers this far inside the frame
constexpr double CLEAR_OF_LINES_MM = 0.5;
constexpr double CLEAR_OF_DOTS_MM = 0.4;
constexpr double CLEAR_OF_TEXTS_MM = 1;
constexpr int LEAST_TICK_NUMBERS = 2; // on each axis, if at all possible
constexpr double SAME_TICK = 1e-6;    // of the step: a key value on a tick
const char *const GRID = "#e6e6e6";

double widestText(const std::vector<Tick> &ticks, double size)
{
    double widest = 0;
    for (const Tick &t : ticks)
        widest = std::max(widest, textWidth(t.text, size));
    return widest;
}

Notation notationFor(const PlotFrame &f, double step)
{
    const double reach = std::max({std::fabs(f.xMin), std::fabs(f.xMax()),
                                   std::fabs(f.yMin()), std::fabs(f.yMax)});
    return tickNotation(-reach, reach, step);
}

// One step on both axes: 1, 2 or 5 times a power of ten, wide enough
// for the longest x number.
double chooseTickStep(const Page &page)
{
    const PlotFrame &f = page.frame;
    const double spacing = page.mm(TICK_SPACING_MM);
    double step = std::max(
        tickStep(f.xMin, f.xMax(), std::max(1, int(f.width / spacing))),
        tickStep(f.yMin(), f.yMax, std::max(1, int(f.height / spacing))));
    while (step * f.scale <
           widestText(axisTicks(f.xMin, f.xMax(), step, notationFor(f, step),
                                page.numbers),
                      page.style.tick) +
               page.mm(TICK_GAP_MM))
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
        line(page.out, "", {x, box.y0}, {x, box.y1}, GRID, page.style.grid);
    }
    for (const Tick &t : yTicks) {
        const double y = page.frame.toPixel({0, t.value}).y;
        line(page.out, "", {box.x0, y}, {box.x1, y}, GRID, page.style.grid);
    }
    page.out << "</g>\n";
}

void writeAxisLines(Page &page, PixelPoint origin)
{
    const Box box = page.plotBox();
    const double end = page.mm(INSET_MM);
    line(page.out, "x-axis", {box.x0, origin.y}, {box.x1 - end, origin.y},
         INK, page.style.axis, " marker-end=\"url(#arrow-axis)\"");
    line(page.out, "y-axis", {origin.x, box.y1}, {origin.x, box.y0 + end},
         INK, page.style.axis, " marker-end=\"url(#arrow-axis)\"");
    page.obstacles.segments.push_back(
        {{box.x0, origin.y}, {box.x1, origin.y}, "x-axis"});
    page.obstacles.segments.push_back(
        {{origin.x, box.y0}, {origin.x, box.y1}, "y-axis"});
}

// An axis's ticks: those of the step, and the key values (foci, vertices)
// among them or between them, marked.
struct AxisTick {
    double value;
    std::string text;
    bool key;
    std::string focus;
    int rank;
};

std::vector<AxisTick> withKeys(const std::vector<Tick> &ticks,
                               const std::vector<AxisValue> &keys, double lo,
                               double hi, double step, Notation notation,
                               const Page &page)
{
    std::vector<AxisTick> all;
    for (const Tick &t : ticks)
        all.push_back({t.value, t.text, false, "", 0});
    int rank = 0;
    for (const AxisValue &key : keys) {
        const double v = key.value;
        ++rank;
        if (!(v > lo && v < hi) || v == 0)
            continue;
        bool onTick = false;
        for (AxisTick &t : all)
            if (std::fabs(t.value - v) < SAME_TICK * step) {
                t.key = true;
                t.focus = key.focus;
                t.rank = rank;
                onTick = true;
            }
        if (!onTick)
            all.push_back({v,
                           numberText(v, page.options.digits, page.numbers,
                                      notation),
                           true, key.focus, rank});
    }
    return all;
}

// Marks across the x axis; their numbers on one baseline below it (above
// it when the axis runs along the bottom), each centred under its tick or,
// for a key value, beside it on either side.
void writeXTicks(Page &page, PixelPoint origin,
                 const std::vector<AxisTick> &ticks)
{
    const Box box = page.plotBox();
    const double size = page.style.tick;
    const double near = page.style.tickHalf + page.mm(NUMBER_GAP_MM);
    double baseline = origin.y + near + TEXT_ASCENT * size;
    if (baseline + TEXT_DESCENT * size > box.y1 - page.mm(INSET_MM))
        baseline = origin.y - near - TEXT_DESCENT * size;
    const double beside = page.mm(BESIDE_MM);
    for (const AxisTick &t : ticks) {
        const double x = page.frame.toPixel({t.value, 0}).x;
        line(page.out, "", {x, origin.y - page.style.tickHalf},
             {x, origin.y + page.style.tickHalf}, INK, page.style.axis);
        std::vector<Page::TickPlace> places = {{0, 0, "middle"}};
        if (t.key) {
            const Page::TickPlace right = {beside, 0, "start"};
            const Page::TickPlace left = {-beside, 0, "end"};
            places.push_back(t.value > 0 ? right : left);
            places.push_back(t.value > 0 ? left : right);
        }
        page.tickNumbers.push_back({"tick-x", t.text, {x, baseline}, t.key,
                                    places, false, t.focus, t.rank});
    }
}

// Marks across the y axis; their numbers right-aligned left of it (left-
// aligned right of it along the left side of the frame), each level with
// its tick or, for a key value, just above or below it.
void writeYTicks(Page &page, PixelPoint origin,
                 const std::vector<AxisTick> &ticks)
{
    const Box box = page.plotBox();
    const double size = page.style.tick;
    const double near = page.style.tickHalf + page.mm(NUMBER_GAP_MM);
    double widest = 0;
    for (const AxisTick &t : ticks)
        widest = std::max(widest, textWidth(t.text, size));
    const bool left = origin.x - near - widest > box.x0 + page.mm(INSET_MM);
    const double x = left ? origin.x - near : origin.x + near;
    const char *anchor = left ? "end" : "start";
    const double level = (TEXT_ASCENT - TEXT_DESCENT) / 2 * size;
    const double beside = page.mm(BESIDE_MM);
    for (const AxisTick &t : ticks) {
        const double y = page.frame.toPixel({0, t.value}).y;
        line(page.out, "", {origin.x - page.style.tickHalf, y},
             {origin.x + page.style.tickHalf, y}, INK, page.style.axis);
        std::vector<Page::TickPlace> places = {{0, level, anchor}};
        if (t.key) {
            const Page::TickPlace above = {0, -beside - TEXT_DESCENT * size,
                                           anchor};
            const Page::TickPlace below = {0, beside + TEXT_ASCENT * size,
                                           anchor};
            places.push_back(t.value > 0 ? above : below);
            places.push_back(t.value > 0 ? below : above);
        }
        page.tickNumbers.push_back({"tick-y", t.text, {x, y}, t.key, places,
                                    false, t.focus, t.rank});
    }
}

Box tickBox(const Page &page, const Page::TickNumber &n,
            const Page::TickPlace &place)
{
    return textBox(n.at.x + place.dx, n.at.y + place.dy, n.text,
                   page.style.tick, place.anchor);
}

// The room a box leaves to what is drawn and written in the plot: to
// everything but the axes it stands by (the grid is no obstacle), or,
// `strict` false, only to the curve, the chosen rays, the dots and the
// texts; negative when it leaves the frame.
double roomFor(const Page &page, const Box &box, bool strict)
{
    const Box inside = grown(page.plotBox(), -page.mm(INSET_MM));
    if (!within(box, inside))
        return -1;
    Obstacles lines;
    for (const Obstacles::Segment &s : page.obstacles.segments)
        if (strict ? s.owner != "x-axis" && s.owner != "y-axis"
                   : s.owner == "curve" || s.owner == "incident-ray" ||
                         s.owner == "reflected-ray" ||
                         s.owner == "virtual-ray")
            lines.segments.push_back(s);
    Obstacles boxes, texts;
    boxes.boxes = page.obstacles.boxes;
    texts.boxes = page.texts;
    return std::min({roomAround(box, lines, "") - page.mm(CLEAR_OF_LINES_MM),
                     roomAround(box, boxes, "") - page.mm(CLEAR_OF_DOTS_MM),
                     roomAround(box, texts, "") - page.mm(CLEAR_OF_TEXTS_MM)});
}

void writeTickNumber(Page &page, const Page::TickNumber &n,
                     const Page::TickPlace &place)
{
    std::string extra;
    if (place.dx != 0)
        extra += " dx=\"" + number(place.dx) + "\"";
    if (place.dy != 0)
        extra += " dy=\"" + number(place.dy) + "\"";
    extra += std::string(" text-anchor=\"") + place.anchor + "\"";
    const Box b = tickBox(page, n, place);
    const Box halo = grown(b, page.mm(CLEAR_OF_DOTS_MM) / 2);
    text(page.out, "", n.cls, n.at.x, n.at.y, page.style.tick, INK, n.text,
         extra, &halo);
    page.obstacles.boxes.push_back(b);
    page.texts.push_back(b);
}

// Whether a number's box reaches over another tick of its axis, where it
// would read as that tick's.
bool overOtherTick(const Page &page, const Page::TickNumber &n, const Box &b)
{
    for (const Page::TickNumber &other : page.tickNumbers) {
        if (other.cls != n.cls || &other == &n)
            continue;
        const bool along = n.cls == "tick-x";
        const double at = along ? other.at.x : other.at.y;
        const double own = along ? n.at.x : n.at.y;
        if (at == own)
            continue;
        if (along ? at > b.x0 && at < b.x1 : at > b.y0 && at < b.y1)
            return true;
    }
    return false;
}

// The place of a tick number: the first of its places that is clear of
// the drawing (`strict` or not), or none.
const Page::TickPlace *clearPlace(const Page &page, const Page::TickNumber &n,
                                  bool strict)
{
    for (const Page::TickPlace &place : n.places) {
        const Box b = tickBox(page, n, place);
        if (roomFor(page, b, strict) >= 0 && !overOtherTick(page, n, b))
            return &place;
    }
    return nullptr;
}

// A key number's place when none is clear: the one with most room to the
// curve, the chosen rays, the dots and the texts, never over a text.
const Page::TickPlace *roomiestPlace(const Page &page,
                                     const Page::TickNumber &n)
{
    const Page::TickPlace *best = nullptr;
    double bestRoom = -1e300;
    Obstacles texts;
    texts.boxes = page.texts;
    for (const Page::TickPlace &place : n.places) {
        const Box b = tickBox(page, n, place);
        if (!within(b, page.plotBox()) || !(roomAround(b, texts, "") > 0) ||
            overOtherTick(page, n, b))
            continue;
        const double room = roomFor(page, b, false);
        if (room > bestRoom) {
            bestRoom = room;
            best = &place;
        }
    }
    return best;
}

// Writes the tick numbers of one class (tick-x or tick-y) that find a
// place, keys or not; returns how many did. Each goes in the first of its
// places that is clear of the drawing, `strict` or not; a key number with
// none goes where it crosses only the construction and the fan, or at
// worst where it has most room off the other texts; a focus's number that
// is still left out gives the focus's label its coordinates. Any other
// number is left out. Keys go in their rank's order.
int placeTickNumbers(Page &page, const std::string &cls, bool keys,
                     bool strict)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < page.tickNumbers.size(); ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) {
                         return page.tickNumbers[a].rank <
                                page.tickNumbers[b].rank;
                     });
    int count = 0;
    for (std::size_t i : order) {
        const Page::TickNumber &n = page.tickNumbers[i];
        if (n.cls != cls || n.key != keys || n.written)
            continue;
        const Page::TickPlace *place = clearPlace(page, n, strict);
        if (!place && keys)
            place = clearPlace(page, n, false);
        if (!place && keys)
            place = roomiestPlace(page, n);
        if (!place && !n.focus.empty())
            page.fociWithCoordinates.push_back(n.focus);
        if (!place)
            continue;
        writeTickNumber(page, n, *place);
        page.tickNumbers[i].written = true;
        ++count;
    }
    return count;
}

void writeAxisNames(Page &page, PixelPoint origin)
{
    const Box box = page.plotBox();
    const double size = page.style.axisName;
    const PixelPoint x = {box.x1 - page.mm(3.5), origin.y - page.mm(1.8)};
    const PixelPoint y = {origin.x + page.mm(1.8),
                          box.y0 + page.mm(1) + TEXT_ASCENT * size};
    text(page.out, "axis-name-x", "axis-name", x.x, x.y, size, INK, "x",
         " font-style=\"italic\"");
    text(page.out, "axis-name-y", "axis-name", y.x, y.y, size, INK, "y",
         " font-style=\"italic\"");
    for (const Box &b : {textBox(x.x, x.y, "x", size),
                         textBox(y.x, y.y, "y", size)}) {
        page.obstacles.boxes.push_back(b);
        page.texts.push_back(b);
    }
}

} // namespace

void writeKeyTickNumbers(Page &page)
{
    for (const char *cls : {"tick-x", "tick-y"})
        placeTickNumbers(page, cls, true, true);
}

// The other tick numbers, each in the first of its places that leaves the
// curve, the lines, the dots and the labels whole, or not at all; where an
// axis would keep fewer than two numbers so, its others may also cross the
// construction lines and the fan (never the curve, a ray or a text).
void writeTickNumbers(Page &page)
{
    for (const char *cls : {"tick-x", "tick-y"}) {
        int keys = 0;
        for (const Page::TickNumber &n : page.tickNumbers)
            keys += n.cls == cls && n.written;
        if (placeTickNumbers(page, cls, false, true) + keys <
            LEAST_TICK_NUMBERS)
            placeTickNumbers(page, cls, false, false);
    }
}

void writeGridAndAxes(Page &page, const FigureScene &scene)
{
    const PlotFrame &f = page.frame;
    const PixelPoint origin = f.toPixel({0, 0});
    const double step = chooseTickStep(page);
    const Notation notation = notationFor(f, step);
    const std::vector<Tick> xTicks =
        axisTicks(f.xMin, f.xMax(), step, notation, page.numbers);
    const std::vector<Tick> yTicks =
        axisTicks(f.yMin(), f.yMax, step, notation, page.numbers);
    writeGrid(page, xTicks, yTicks);
    page.out << "<g id=\"axes\">\n";
    writeAxisLines(page, origin);
    writeXTicks(page, origin, withKeys(xTicks, scene.keyX, f.xMin, f.xMax(),
                                       step, notation, page));
    writeYTicks(page, origin, withKeys(yTicks, scene.keyY, f.yMin(), f.yMax,
                                       step, notation, page));
    writeAxisNames(page, origin);
    page.out << "</g>\n";
}
