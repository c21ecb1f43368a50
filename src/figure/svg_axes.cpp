// Axes for the figure: one 1-2-5 step for both axes, light grid lines at
// the ticks, numbers beside the axes where they cover nothing else that is
// drawn or written, the names x and y at the arrowheads. The foci and the
// vertices get a tick of their own where the step passes them by, and
// their numbers come first; the numbers of an axis keep one baseline,
// chosen where most of them fit, and move only along it, beside their
// tick, to find room.
#include "figure/svg_axes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "figure/plot_frame.h"

namespace {

constexpr double TICK_SPACING_MM = 10; // at least this far between ticks
constexpr double TICK_GAP_MM = 3;      // at least this between tick numbers
constexpr double NUMBER_GAP_MM = 0.7;  // tick mark's end to its number
// The baselines tried, farther from the axis, beyond the nearest, mm.
const double FARTHER_MM[] = {0, 2.5, 5};
// A key number beside its tick, tried nearest first, mm.
const double BESIDE_MM[] = {0.8, 2, 3.5, 5};
constexpr double INSET_MM = 0.5; // numbers this far inside the frame
// The axes' names by their arrowheads, tried this much farther in, mm.
const double AXIS_NAME_IN_MM[] = {0, 3, 6, 10, 15};
constexpr double CLEAR_OF_LINES_MM = 0.5;
constexpr double CLEAR_OF_DOTS_MM = 0.4;
constexpr double CLEAR_OF_TEXTS_MM = 1;
constexpr int LEAST_TICK_NUMBERS = 2; // on each axis, if at all possible
constexpr int KEY_WEIGHT = 10;        // a key number, in choosing a baseline
constexpr int FARTHER_GAIN = 2; // a baseline farther out must fit this more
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

// Marks across the x axis, and their numbers' places: centred on the
// baseline under (or over) the tick or, for a key value, beside it on
// either side, outwards first.
void writeXTicks(Page &page, PixelPoint origin,
                 const std::vector<AxisTick> &ticks)
{
    for (const AxisTick &t : ticks) {
        const double x = page.frame.toPixel({t.value, 0}).x;
        line(page.out, "", {x, origin.y - page.style.tickHalf},
             {x, origin.y + page.style.tickHalf}, INK, page.style.axis);
        std::vector<Page::TickPlace> places = {{0, 0, "middle"}};
        if (t.key)
            for (double mm : BESIDE_MM) {
                const Page::TickPlace right = {page.mm(mm), 0, "start"};
                const Page::TickPlace left = {-page.mm(mm), 0, "end"};
                places.push_back(t.value > 0 ? right : left);
                places.push_back(t.value > 0 ? left : right);
            }
        page.tickNumbers.push_back({"tick-x", t.text, {x, origin.y}, t.key,
                                    places, false, t.focus, t.rank});
    }
}

// Marks across the y axis, and their numbers' places: level with the tick
// or, for a key value, just above or below it, outwards first.
void writeYTicks(Page &page, PixelPoint origin,
                 const std::vector<AxisTick> &ticks)
{
    const double size = page.style.tick;
    const double level = (TEXT_ASCENT - TEXT_DESCENT) / 2 * size;
    for (const AxisTick &t : ticks) {
        const double y = page.frame.toPixel({0, t.value}).y;
        line(page.out, "", {origin.x - page.style.tickHalf, y},
             {origin.x + page.style.tickHalf, y}, INK, page.style.axis);
        std::vector<Page::TickPlace> places = {{0, level, nullptr}};
        if (t.key)
            for (double mm : BESIDE_MM) {
                const Page::TickPlace above = {
                    0, -page.mm(mm) - TEXT_DESCENT * size, nullptr};
                const Page::TickPlace below = {
                    0, page.mm(mm) + TEXT_ASCENT * size, nullptr};
                places.push_back(t.value > 0 ? above : below);
                places.push_back(t.value > 0 ? below : above);
            }
        page.tickNumbers.push_back({"tick-y", t.text, {origin.x, y}, t.key,
                                    places, false, t.focus, t.rank});
    }
}

// Where a number in a place writes its text: its point and anchor.
struct NumberAt {
    PixelPoint base; // the text's x and y attributes
    double dx, dy;
    const char *anchor;
};

NumberAt numberAt(const Page &page, const Page::TickNumber &n,
                  const Page::TickPlace &place)
{
    if (n.cls == "tick-x")
        return {{n.at.x, n.at.y + page.xBaseline}, place.dx, 0,
                place.anchor};
    return {{n.at.x + page.yAlign, n.at.y}, 0, place.dy,
            place.anchor ? place.anchor : page.yAnchor};
}

Box tickBox(const Page &page, const Page::TickNumber &n,
            const Page::TickPlace &place)
{
    const NumberAt a = numberAt(page, n, place);
    return textBox(a.base.x + a.dx, a.base.y + a.dy, n.text, page.style.tick,
                   a.anchor);
}

// What a text by an axis must keep clear of: all that is drawn but the
// axes (the grid is no obstacle); or all but the fan's pale rays; or all
// but those and the construction's thin lines.
enum class Clear { All, ButFan, ButFanAndConstruction };

// The room a box leaves to what is drawn and written in the plot, less the
// clearances; negative when it leaves the frame.
double roomFor(const Page &page, const Box &box, Clear clear)
{
    const Box inside = grown(page.plotBox(), -page.mm(INSET_MM));
    if (!within(box, inside))
        return -1;
    Obstacles lines;
    for (const Obstacles::Segment &s : page.obstacles.segments) {
        const bool construction = s.owner == "tangent" ||
                                  s.owner == "directrix" ||
                                  s.owner.rfind("asymptote", 0) == 0;
        if (s.owner != "x-axis" && s.owner != "y-axis" &&
            (clear == Clear::All || s.owner != "fan") &&
            (clear != Clear::ButFanAndConstruction || !construction))
            lines.segments.push_back(s);
    }
    Obstacles boxes, texts;
    boxes.boxes = page.obstacles.boxes;
    texts.boxes = page.texts;
    return std::min({roomAround(box, lines, "") - page.mm(CLEAR_OF_LINES_MM),
                     roomAround(box, boxes, "") - page.mm(CLEAR_OF_DOTS_MM),
                     roomAround(box, texts, "") - page.mm(CLEAR_OF_TEXTS_MM)});
}

// Whether a number's box, or the way from its tick to it, reaches over
// another tick of its axis, where it would read as that tick's or put the
// two numbers in the wrong order.
bool overOtherTick(const Page &page, const Page::TickNumber &n, const Box &b)
{
    const bool along = n.cls == "tick-x";
    const double own = along ? n.at.x : n.at.y;
    const double lo = std::min(own, along ? b.x0 : b.y0);
    const double hi = std::max(own, along ? b.x1 : b.y1);
    for (const Page::TickNumber &other : page.tickNumbers) {
        if (other.cls != n.cls || &other == &n)
            continue;
        const double at = along ? other.at.x : other.at.y;
        if (at != own && at > lo && at < hi)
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
        if (roomFor(page, b, strict ? Clear::All : Clear::ButFan) >= 0 &&
            !overOtherTick(page, n, b))
            return &place;
    }
    return nullptr;
}

// How well a baseline suits an axis's numbers: how many find a clear
// place on it, the keys counting most.
int baselineScore(const Page &page, const std::string &cls)
{
    int score = 0;
    for (const Page::TickNumber &n : page.tickNumbers)
        if (n.cls == cls && clearPlace(page, n, false))
            score += n.key ? KEY_WEIGHT : 1;
    return score;
}

// The baselines: the x numbers below the axis or above it, the y numbers
// left of it or right of it, each nearest first and then farther out; the
// one where most fit, a later one only if it fits two more (or a key).
void chooseBaselines(Page &page)
{
    const double size = page.style.tick;
    const double near = page.style.tickHalf + page.mm(NUMBER_GAP_MM);
    int best = -1;
    double chosen = 0;
    for (double farther : FARTHER_MM)
        for (int side : {1, -1}) {
            page.xBaseline =
                side > 0 ? near + page.mm(farther) + TEXT_ASCENT * size
                         : -near - page.mm(farther) - TEXT_DESCENT * size;
            const int score = baselineScore(page, "tick-x");
            if (score >= best + FARTHER_GAIN || best < 0) {
                best = score;
                chosen = page.xBaseline;
            }
        }
    page.xBaseline = chosen;
    best = -1;
    const char *anchor = "end";
    for (double farther : FARTHER_MM)
        for (int side : {-1, 1}) {
            page.yAlign = side * (near + page.mm(farther));
            page.yAnchor = side < 0 ? "end" : "start";
            const int score = baselineScore(page, "tick-y");
            if (score >= best + FARTHER_GAIN || best < 0) {
                best = score;
                chosen = page.yAlign;
                anchor = page.yAnchor;
            }
        }
    page.yAlign = chosen;
    page.yAnchor = anchor;
}

void writeTickNumber(Page &page, const Page::TickNumber &n,
                     const Page::TickPlace &place)
{
    const NumberAt a = numberAt(page, n, place);
    std::string extra;
    if (a.dx != 0)
        extra += " dx=\"" + number(a.dx) + "\"";
    if (a.dy != 0)
        extra += " dy=\"" + number(a.dy) + "\"";
    extra += std::string(" text-anchor=\"") + a.anchor + "\"";
    const Box b = tickBox(page, n, place);
    const Box halo = grown(b, page.mm(CLEAR_OF_DOTS_MM) / 2);
    text(page.out, "", n.cls, a.base.x, a.base.y, page.style.tick, INK, n.text,
         extra, &halo);
    page.obstacles.boxes.push_back(b);
    page.texts.push_back(b);
}

// Writes the tick numbers of one class (tick-x or tick-y) that find a
// place, keys or not; returns how many did. Each goes in the first of its
// places that is clear of the drawing, `strict` or not; a key number with
// none may also cross the fan's pale rays; a focus's number that is still
// left out gives the focus's label its coordinates. Keys go in their
// rank's order.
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

} // namespace

void writeAxisNames(Page &page)
{
    const Box box = page.plotBox();
    const PixelPoint origin = page.frame.toPixel({0, 0});
    const double size = page.style.axisName;
    const double off = page.mm(1.5);
    const double top = box.y0 + page.mm(1) + TEXT_ASCENT * size;
    // x by its arrowhead, above the axis or below it, farther in if it
    // must be; y by its arrowhead, right of the axis or left of it, lower
    // if it must be: the first place clear of all but the fan, else of all
    // but the construction's thin lines too, else the one with most room.
    std::vector<PixelPoint> xPlaces, yPlaces;
    for (double in : AXIS_NAME_IN_MM) {
        const double x = box.x1 - page.mm(3.5) - page.mm(in);
        xPlaces.push_back({x, origin.y - off - TEXT_DESCENT * size});
        xPlaces.push_back({x, origin.y + off + TEXT_ASCENT * size});
        const double y = top + page.mm(in);
        yPlaces.push_back({origin.x + off, y});
        yPlaces.push_back({origin.x - off - textWidth("y", size), y});
    }
    for (const auto &[id, name, places] :
         {std::make_tuple("axis-name-x", "x", &xPlaces),
          std::make_tuple("axis-name-y", "y", &yPlaces)}) {
        PixelPoint at = places->front();
        bool found = false;
        for (Clear clear : {Clear::ButFan, Clear::ButFanAndConstruction})
            for (const PixelPoint &p : *places)
                if (!found &&
                    roomFor(page, textBox(p.x, p.y, name, size), clear) >= 0) {
                    at = p;
                    found = true;
                }
        double most = -1e300;
        for (const PixelPoint &p : *places) {
            const double room = roomFor(page, textBox(p.x, p.y, name, size),
                                        Clear::ButFanAndConstruction);
            if (!found && room > most) {
                most = room;
                at = p;
            }
        }
        text(page.out, id, "axis-name", at.x, at.y, size, INK, name,
             " font-style=\"italic\"");
        const Box b = textBox(at.x, at.y, name, size);
        page.obstacles.boxes.push_back(b);
        page.texts.push_back(b);
    }
}

void writeKeyTickNumbers(Page &page)
{
    chooseBaselines(page);
    for (const char *cls : {"tick-x", "tick-y"})
        placeTickNumbers(page, cls, true, true);
}

// The other tick numbers, each in the first of its places that leaves the
// curve, the lines, the dots and the labels whole, or not at all; where an
// axis would keep fewer than two numbers so, its others may also cross the
// fan's pale rays (never a line or a text).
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
    page.out << "</g>\n";
}
