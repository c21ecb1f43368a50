// The SVG document: white page, title and subtitle, the plot (grid, axes
// with ticks and numbers, construction lines, the curve, the rays with
// arrowheads, the dots and their labels, all cut at the frame), and the
// caption with the two ray equations. No scripts, no external references,
// fonts by generic family only.
#include "figure/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "figure/axis_ticks.h"
#include "figure/label_placer.h"
#include "figure/plot_frame.h"
#include "figure/titles.h"

namespace {

// Page layout, pixels.
constexpr double PAGE_WIDTH = 800;
constexpr double SIDE = 20;
constexpr double TITLE_Y = 36;
constexpr double SUBTITLE_Y = 60;
constexpr double PLOT_TOP = 76;
constexpr double PLOT_WIDTH = PAGE_WIDTH - 2 * SIDE;
constexpr double PLOT_MIN_HEIGHT = 340;
constexpr double PLOT_MAX_HEIGHT = 600;
constexpr double CAPTION_GAP = 32; // frame bottom to the first caption line
constexpr double CAPTION_LINE = 24;
constexpr double SWATCH_LENGTH = 44;

// Text sizes, pixels.
constexpr double TITLE_SIZE = 22;
constexpr double SUBTITLE_SIZE = 14;
constexpr double LABEL_SIZE = 16;
constexpr double NAME_SIZE = 14; // tangenta, asimptote, direktrisa
constexpr double TICK_SIZE = 12;
constexpr double CAPTION_SIZE = 15;

// Marks, pixels.
constexpr double TICK_HALF = 4;
constexpr double FOCUS_RADIUS = 4.5;
constexpr double POINT_RADIUS = 3.5;
constexpr double LABEL_GAP = 7;      // dot to label
constexpr double NAME_GAP = 6;       // line to its name
constexpr double ENOUGH_ROOM = 10;   // a label this far from all is fine
constexpr double TICK_SPACING = 45;  // at least this far between ticks
constexpr double TICK_GAP = 12;      // at least this between tick numbers

// Colours and widths for print.
const char *const INK = "#1a1a1a";
const char *const INCIDENT = "#c62828";
const char *const REFLECTED = "#1565c0";
const char *const TANGENT = "#2e7d32";
const char *const DIRECTRIX = "#8d6200";
const char *const ASYMPTOTE = "#616161";
const char *const GRID = "#e6e6e6";
const char *const FRAME = "#9e9e9e";
const char *const SUBTLE = "#333333";
constexpr double CURVE_WIDTH = 2.2;
constexpr double RAY_WIDTH = 2;
constexpr double VIRTUAL_WIDTH = 1.6;
constexpr double THIN_WIDTH = 1.2;
constexpr double AXIS_WIDTH = 1;
const char *const DASHES = "7 5";
const char *const FINE_DASHES = "4 4";

std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string text = buffer;
    if (text == "-0.00")
        text = "0.00";
    return text;
}

std::string escaped(const std::string &text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '"')
            out += "&quot;";
        else
            out += ch;
    }
    return out;
}

std::string pathData(const std::vector<PixelPoint> &points, bool closed)
{
    std::string d;
    for (std::size_t i = 0; i < points.size(); ++i)
        d += (i == 0 ? "M" : " L") + number(points[i].x) + " " +
             number(points[i].y);
    if (closed)
        d += " Z";
    return d;
}

struct Page {
    std::ostringstream out;
    // A tick number and the place it takes if the first one is in the way
    // of a ray or a dot; written over the plot once those are drawn.
    struct TickNumber {
        std::string cls, text;
        PixelPoint at, other;
        const char *anchor, *otherAnchor;
    };
    std::vector<TickNumber> tickNumbers;
    PlotFrame frame;
    Obstacles obstacles;
    std::vector<Box> dots;

    Box plotBox() const
    {
        return {frame.left, frame.top, frame.left + frame.width,
                frame.top + frame.height};
    }
    double bottom() const { return frame.top + frame.height; }
};

// A label with a white halo under it, so that lines behind stay apart
// from the letters.
void text(std::ostream &out, const std::string &id, const std::string &cls,
          double x, double y, double size, const std::string &colour,
          const std::string &content, const std::string &extra = "")
{
    const std::string at = " x=\"" + number(x) + "\" y=\"" + number(y) +
                           "\" font-size=\"" + number(size) + "\"" + extra;
    out << "<text class=\"halo\"" << at
             << " fill=\"#ffffff\" stroke=\"#ffffff\" stroke-width=\"4\""
                " stroke-linejoin=\"round\">"
             << escaped(content) << "</text>\n";
    out << "<text" << (id.empty() ? "" : " id=\"" + id + "\"")
             << " class=\"" << cls << "\"" << at << " fill=\"" << colour
             << "\">" << escaped(content) << "</text>\n";
}

void line(Page &page, const std::string &id, PixelPoint a, PixelPoint b,
          const std::string &colour, double width,
          const std::string &extra = "")
{
    page.out << "<line" << (id.empty() ? "" : " id=\"" + id + "\"")
             << " x1=\"" << number(a.x) << "\" y1=\"" << number(a.y)
             << "\" x2=\"" << number(b.x) << "\" y2=\"" << number(b.y)
             << "\" stroke=\"" << colour << "\" stroke-width=\""
             << number(width) << "\"" << extra << "/>\n";
}

void writeDefinitions(Page &page)
{
    const Box b = page.plotBox();
    page.out << "<defs>\n";
    const std::pair<const char *, const char *> arrows[] = {
        {"arrow-incident", INCIDENT},
        {"arrow-reflected", REFLECTED},
        {"arrow-axis", INK}};
    for (const auto &arrow : arrows)
        page.out << "<marker id=\"" << arrow.first
                 << "\" viewBox=\"0 0 12 12\" refX=\"6\" refY=\"6\""
                    " markerWidth=\"12\" markerHeight=\"12\""
                    " markerUnits=\"userSpaceOnUse\" orient=\"auto\">"
                    "<path d=\"M1 1.5 L11 6 L1 10.5 Z\" fill=\""
                 << arrow.second << "\"/></marker>\n";
    page.out << "<clipPath id=\"plot-clip\"><rect x=\"" << number(b.x0)
             << "\" y=\"" << number(b.y0) << "\" width=\""
             << number(b.x1 - b.x0) << "\" height=\"" << number(b.y1 - b.y0)
             << "\"/></clipPath>\n</defs>\n";
}

double widestText(const std::vector<Tick> &ticks, double size)
{
    double widest = 0;
    for (const Tick &t : ticks)
        widest = std::max(widest, 0.6 * size * double(glyphCount(t.text)));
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
    const double w = 0.6 * TICK_SIZE * double(glyphCount(content));
    const double y = cls == "tick-y" ? at.y + 4 : at.y;
    const double x0 = std::string(anchor) == "middle" ? at.x - w / 2
                      : std::string(anchor) == "end"  ? at.x - w
                                                      : at.x;
    return {x0, y - 0.78 * TICK_SIZE, x0 + w, y + 0.25 * TICK_SIZE};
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
        const double w = 0.6 * TICK_SIZE * double(glyphCount(t.text));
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

// The visible part of a line through a and b (whole, or from a on when
// `ray`), or nothing.
bool visibleLine(const Page &page, const ModelPoint &a, const ModelPoint &b,
                 bool fromA, bool toB, PixelPoint &from, PixelPoint &to)
{
    const PixelPoint start = page.frame.toPixel(a);
    const PixelPoint end = page.frame.toPixel(b);
    const PixelPoint d = {end.x - start.x, end.y - start.y};
    if (d.x == 0 && d.y == 0)
        return false;
    double t0 = fromA ? 0 : -HUGE_VAL;
    double t1 = toB ? 1 : HUGE_VAL;
    if (!clipToFrame(page.frame, start, d, t0, t1))
        return false;
    from = {start.x + t0 * d.x, start.y + t0 * d.y};
    to = {start.x + t1 * d.x, start.y + t1 * d.y};
    return true;
}

// The name of a construction line, beside it where there is most room.
void nameLine(Page &page, const std::string &id, const std::string &name,
              PixelPoint from, PixelPoint to, const char *colour)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (name.empty() || length == 0)
        return;
    const PixelPoint normal = {-(to.y - from.y) / length,
                               (to.x - from.x) / length};
    const double w = 0.6 * NAME_SIZE * double(glyphCount(name));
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

void writeConstruction(Page &page, const FigureScene &scene,
                       std::vector<std::pair<std::string, std::pair<PixelPoint, PixelPoint>>> &toName)
{
    for (const ConstructionPolygon &polygon : scene.polygons) {
        std::vector<PixelPoint> corners;
        for (const ModelPoint &c : polygon.corners)
            corners.push_back(page.frame.toPixel(c));
        page.out << "<path id=\"" << polygon.id << "\" d=\""
                 << pathData(corners, true) << "\" fill=\"none\" stroke=\""
                 << ASYMPTOTE << "\" stroke-width=\"" << number(THIN_WIDTH)
                 << "\" stroke-dasharray=\"" << FINE_DASHES << "\"/>\n";
        corners.push_back(corners.front());
        page.obstacles.addPolyline(corners, polygon.id);
    }
    for (const ConstructionLine &l : scene.lines) {
        PixelPoint from, to;
        if (!visibleLine(page, l.a, l.b, false, false, from, to))
            continue;
        const char *colour = l.id == "tangent"     ? TANGENT
                             : l.id == "directrix" ? DIRECTRIX
                                                   : ASYMPTOTE;
        line(page, l.id, from, to, colour,
             l.id == "tangent" ? RAY_WIDTH * 0.75 : THIN_WIDTH);
        page.obstacles.segments.push_back({from, to, l.id});
        toName.push_back({l.id, {from, to}});
    }
}

void writeCurve(Page &page, const FigureScene &scene)
{
    std::string d;
    for (const std::vector<ModelPoint> &piece : scene.curvePieces) {
        std::vector<PixelPoint> points;
        for (const ModelPoint &p : piece)
            points.push_back(page.frame.toPixel(p));
        if (!d.empty())
            d += " ";
        d += pathData(points, scene.curveClosed);
        if (scene.curveClosed)
            points.push_back(points.front());
        page.obstacles.addPolyline(points, "curve");
    }
    page.out << "<path id=\"curve\" d=\"" << d << "\" fill=\"none\" stroke=\""
             << INK << "\" stroke-width=\"" << number(CURVE_WIDTH)
             << "\" stroke-linejoin=\"round\"/>\n";
}

// A ray cut at the frame, with an arrowhead half-way along what shows.
void writeRay(Page &page, const std::string &id, const Ray &ray,
              const char *colour, const char *arrow)
{
    PixelPoint from, to;
    if (!visibleLine(page, ray.from, ray.to, true, !ray.toFrame, from, to))
        return;
    const PixelPoint mid = {(from.x + to.x) / 2, (from.y + to.y) / 2};
    page.out << "<path id=\"" << id << "\" d=\""
             << pathData({from, mid, to}, false) << "\" fill=\"none\" stroke=\""
             << colour << "\" stroke-width=\"" << number(RAY_WIDTH)
             << "\" marker-mid=\"url(#" << arrow << ")\"/>\n";
    page.obstacles.segments.push_back({from, to, id});
}

void writeVirtualRay(Page &page, const Ray &ray)
{
    PixelPoint from, to;
    if (!visibleLine(page, ray.from, ray.to, true, true, from, to))
        return;
    page.out << "<path id=\"virtual-ray\" d=\"" << pathData({from, to}, false)
             << "\" fill=\"none\" stroke=\"" << REFLECTED
             << "\" stroke-width=\"" << number(VIRTUAL_WIDTH)
             << "\" stroke-dasharray=\"" << DASHES << "\"/>\n";
    page.obstacles.segments.push_back({from, to, "virtual-ray"});
}

void writeDot(Page &page, const MarkedPoint &point, double radius)
{
    const PixelPoint p = page.frame.toPixel(point.at);
    page.out << "<circle id=\"" << point.id << "\" cx=\"" << number(p.x)
             << "\" cy=\"" << number(p.y) << "\" r=\"" << number(radius)
             << "\" fill=\"" << INK << "\"/>\n";
    const Box dot = {p.x - radius, p.y - radius, p.x + radius, p.y + radius};
    page.obstacles.boxes.push_back(dot);
    page.dots.push_back(dot);
}

// The label of a dot, in the direction with most room; `preferred` (a
// unit vector in pixels) is tried first.
void labelDot(Page &page, const MarkedPoint &point, PixelPoint preferred)
{
    const PixelPoint p = page.frame.toPixel(point.at);
    const double w = 0.6 * LABEL_SIZE * double(glyphCount(point.label));
    const double h = 0.8 * LABEL_SIZE;
    std::vector<PixelPoint> directions = {preferred};
    for (int i = 0; i < 16; ++i) {
        const double angle = i * M_PI / 8;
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

PixelPoint unit(double x, double y)
{
    const double length = std::hypot(x, y);
    return length > 0 ? PixelPoint{x / length, y / length} : PixelPoint{0, -1};
}

void writeCaptionLine(Page &page, double y, const std::string &id,
                      const char *colour, const char *arrow,
                      const std::string &name, const std::string &equation,
                      bool dashed)
{
    const double x0 = SIDE + 4;
    const double x1 = x0 + SWATCH_LENGTH;
    const double ly = y - CAPTION_SIZE * 0.3;
    page.out << "<path d=\"M" << number(x0) << " " << number(ly) << " L"
             << number((x0 + x1) / 2) << " " << number(ly) << " L"
             << number(x1) << " " << number(ly) << "\" fill=\"none\" stroke=\""
             << colour << "\" stroke-width=\"" << number(RAY_WIDTH) << "\""
             << (dashed ? std::string(" stroke-dasharray=\"") + DASHES + "\""
                        : std::string(" marker-mid=\"url(#") + arrow + ")\"")
             << "/>\n";
    page.out << "<text id=\"caption-" << id << "\" x=\"" << number(x1 + 12)
             << "\" y=\"" << number(y) << "\" font-size=\""
             << number(CAPTION_SIZE) << "\" fill=\"" << INK
             << "\" xml:space=\"preserve\"><tspan font-weight=\"bold\">"
             << escaped(name) << "</tspan>";
    if (!equation.empty())
        page.out << ": <tspan id=\"equation-" << id << "\">"
                 << escaped(equation) << "</tspan>";
    page.out << "</text>\n";
}

void writeCaption(Page &page, const FigureScene &scene)
{
    double y = page.bottom() + CAPTION_GAP;
    page.out << "<g id=\"caption\">\n";
    writeCaptionLine(page, y, "incident", INCIDENT, "arrow-incident",
                     "upadni zrak", scene.incidentEquation, false);
    y += CAPTION_LINE;
    writeCaptionLine(page, y, "reflected", REFLECTED, "arrow-reflected",
                     "odbijeni zrak", scene.reflectedEquation, false);
    if (scene.hasVirtual) {
        y += CAPTION_LINE;
        writeCaptionLine(page, y, "virtual", REFLECTED, "",
                         "produžetak odbijenog zraka do F₂", "", true);
    }
    page.out << "</g>\n";
}

int captionLines(const FigureScene &scene)
{
    return scene.hasVirtual ? 3 : 2;
}

} // namespace

std::string figureSvg(const FigureScene &scene)
{
    Page page;
    page.frame = fitFrame(scene.mustShow, SIDE, PLOT_TOP, PLOT_WIDTH,
                          PLOT_MIN_HEIGHT, PLOT_MAX_HEIGHT);
    const double height = page.bottom() + CAPTION_GAP +
                          CAPTION_LINE * (captionLines(scene) - 1) + 18;
    const std::string title = figureTitle(scene.numbers);

    page.out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""
             << " width=\"" << number(PAGE_WIDTH) << "\" height=\""
             << number(height) << "\" viewBox=\"0 0 " << number(PAGE_WIDTH)
             << " " << number(height) << "\" font-family=\"sans-serif\">\n"
             << "<title>" << escaped(title) << "</title>\n";
    writeDefinitions(page);
    page.out << "<rect id=\"page\" x=\"0\" y=\"0\" width=\""
             << number(PAGE_WIDTH) << "\" height=\"" << number(height)
             << "\" fill=\"#ffffff\"/>\n";
    text(page.out, "title", "title", SIDE, TITLE_Y, TITLE_SIZE, INK, title,
         " font-weight=\"bold\"");
    text(page.out, "subtitle", "subtitle", SIDE, SUBTITLE_Y, SUBTITLE_SIZE,
         SUBTLE, figureSubtitle(scene.numbers));

    const Box box = page.plotBox();
    page.out << "<g id=\"plot\">\n";
    writeGridAndAxes(page);
    std::vector<std::pair<std::string, std::pair<PixelPoint, PixelPoint>>> toName;
    page.out << "<g clip-path=\"url(#plot-clip)\">\n";
    writeConstruction(page, scene, toName);
    writeCurve(page, scene);
    if (scene.hasVirtual)
        writeVirtualRay(page, scene.virtualRay);
    writeRay(page, "incident-ray", scene.incident, INCIDENT, "arrow-incident");
    writeRay(page, "reflected-ray", scene.reflected, REFLECTED,
             "arrow-reflected");
    page.out << "</g>\n";
    for (const MarkedPoint &focus : scene.foci)
        writeDot(page, focus, FOCUS_RADIUS);
    writeDot(page, scene.reflection, POINT_RADIUS);
    page.out << "<rect id=\"frame\" x=\"" << number(box.x0) << "\" y=\""
             << number(box.y0) << "\" width=\"" << number(box.x1 - box.x0)
             << "\" height=\"" << number(box.y1 - box.y0)
             << "\" fill=\"none\" stroke=\"" << FRAME << "\" stroke-width=\""
             << number(AXIS_WIDTH) << "\"/>\n";

    writeTickNumbers(page);
    // Labels last, each where it leaves most room to what is drawn.
    const PixelPoint centre = page.frame.toPixel({0, 0});
    for (const MarkedPoint &focus : scene.foci) {
        const PixelPoint f = page.frame.toPixel(focus.at);
        labelDot(page, focus, unit(f.x < centre.x ? -1 : 1, -1));
    }
    const PixelPoint r = page.frame.toPixel(scene.reflection.at);
    labelDot(page, scene.reflection, unit(r.x - centre.x, r.y - centre.y));
    for (const auto &named : toName) {
        std::string name;
        for (const ConstructionLine &l : scene.lines)
            if (l.id == named.first)
                name = l.label;
        const char *colour = named.first == "tangent"     ? TANGENT
                             : named.first == "directrix" ? DIRECTRIX
                                                          : ASYMPTOTE;
        nameLine(page, named.first, name, named.second.first,
                 named.second.second, colour);
    }
    page.out << "</g>\n";
    writeCaption(page, scene);
    page.out << "</svg>\n";
    return page.out.str();
}
