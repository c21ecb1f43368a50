// The SVG document: white page, title and subtitle (with the reason when
// the law of reflection cannot be drawn), the plot (grid, axes with ticks
// and numbers, construction lines, the curve, the fan, the rays with
// arrowheads and their names, the normal with the equal angles, the dots
// and their labels, all cut at the frame), and the legend with the two
// ray equations, typeset, each with the console's text kept in a desc.
// No scripts, no external references, fonts by generic family only.
#include "figure/svg_writer.h"

#include <cmath>

#include "figure/labels.h"
#include "figure/number_text.h"
#include "figure/svg_axes.h"
#include "figure/svg_page.h"

namespace {

// Page layout, pixels of the viewBox; the printed size is set apart.
constexpr double PAGE_WIDTH = 800;
constexpr double SIDE = 20;
constexpr double TITLE_Y = 36;
constexpr double SUBTITLE_Y = 60;
constexpr double NOTE_LINE = 18; // the subtitle's second line, below it
constexpr double PLOT_TOP = 76;
constexpr double PLOT_WIDTH = PAGE_WIDTH - 2 * SIDE;
constexpr double PLOT_MIN_HEIGHT = 340;
constexpr double PLOT_MAX_HEIGHT = 600;
constexpr double CAPTION_GAP = 32; // frame bottom to the first caption line
constexpr double CAPTION_LINE = 24;
constexpr double CAPTION_BELOW = 18; // last caption line to the page's end
constexpr double SWATCH_LENGTH = 56;

// Text sizes, pixels.
constexpr double TITLE_SIZE = 22;
constexpr double SUBTITLE_SIZE = 14;
constexpr double CAPTION_SIZE = 15;
constexpr double ANGLE_SIZE = 15;

// Marks, pixels.
constexpr double FOCUS_RADIUS = 4.5;
constexpr double POINT_RADIUS = 3.5;
constexpr double ARROW_SIZE = 12;
constexpr double FAN_ARROW_SIZE = 8;

// Colours and widths of the rest.
const char *const FRAME = "#9e9e9e";
const char *const SUBTLE = "#333333";
const char *const RECTANGLE = "#9e9e9e";
constexpr double CURVE_WIDTH = 2.2;
constexpr double THIN_WIDTH = 1.2;
constexpr double TANGENT_WIDTH = 1.3;

// The fan's other rays: thin and pale, in the chosen rays' patterns.
constexpr double FAN_WIDTH = 1.2;
const char *const FAN_OPACITY = "0.55";
const char *const FAN_DASHES = "6 3";

// The law of reflection at the point, pixels.
constexpr double NORMAL_REACH = 80; // the normal, each side of the point
constexpr double NORMAL_WIDTH = 1.4;
constexpr double ARC_RADIUS = 34;
constexpr double ARC_WIDTH = 1.3;
constexpr int ARC_SEGMENTS = 12; // an arc as an obstacle for labels
constexpr double HALF_TURN = 3.14159265358979324; // radians
const std::vector<double> ANGLE_GAPS = {ARC_RADIUS + 4, ARC_RADIUS + 14,
                                        ARC_RADIUS + 28, ARC_RADIUS + 48};

// Where along a ray its arrowhead sits: half-way; where the two rays run
// along one line, the reflected ray's sits at the one of these places
// farthest from the incident ray's, so that both arrowheads show.
constexpr double ARROW_AT = 0.5;
const double ARROW_AT_SHARED[] = {0.15, 0.3, 0.5, 0.7, 0.85};

// How a ray is drawn.
struct RayStyle {
    const char *colour;
    const char *arrow;  // marker id
    const char *dashes; // nullptr: solid
    double width;
    double arrowAt;     // of the visible length, from its start
};

void writeMarker(Page &page, const char *id, const char *colour, double size)
{
    page.out << "<marker id=\"" << id << "\" viewBox=\"0 0 12 12\""
             << " refX=\"6\" refY=\"6\" markerWidth=\"" << number(size)
             << "\" markerHeight=\"" << number(size)
             << "\" markerUnits=\"userSpaceOnUse\" orient=\"auto\">"
                "<path d=\"M1 1.5 L11 6 L1 10.5 Z\" fill=\""
             << colour << "\"/></marker>\n";
}

void writeDefinitions(Page &page, bool fan)
{
    const Box b = page.plotBox();
    page.out << "<defs>\n";
    writeMarker(page, "arrow-incident", INCIDENT, ARROW_SIZE);
    writeMarker(page, "arrow-reflected", REFLECTED, ARROW_SIZE);
    writeMarker(page, "arrow-axis", INK, ARROW_SIZE);
    if (fan) {
        writeMarker(page, "arrow-fan-incident", INCIDENT, FAN_ARROW_SIZE);
        writeMarker(page, "arrow-fan-reflected", REFLECTED, FAN_ARROW_SIZE);
    }
    page.out << "<clipPath id=\"plot-clip\"><rect x=\"" << number(b.x0)
             << "\" y=\"" << number(b.y0) << "\" width=\""
             << number(b.x1 - b.x0) << "\" height=\"" << number(b.y1 - b.y0)
             << "\"/></clipPath>\n</defs>\n";
}

// The visible part of a line through a and b (whole, or from a on when
// `fromA`, up to b when `toB`), or nothing.
bool visibleLine(const Page &page, const ModelPoint &a, const ModelPoint &b,
                 bool fromA, bool toB, PixelPoint &from, PixelPoint &to)
{
    // The direction is scaled on its own, so that a step far below a
    // pixel (one unit in a figure of 10^20 units) still gives the line.
    const PixelPoint start = page.frame.toPixel(a);
    const PixelPoint d = page.frame.toPixelDirection(b.x - a.x, b.y - a.y);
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

// A line as far as the frame shows it, to be named later.
struct ShownLine {
    std::string id, name;
    const char *colour;
    PixelPoint from, to;
};

const char *lineColour(const std::string &id)
{
    if (id == "tangent")
        return TANGENT;
    if (id == "directrix")
        return DIRECTRIX;
    return ASYMPTOTE;
}

void writePolygons(Page &page, const FigureScene &scene)
{
    for (const ConstructionPolygon &polygon : scene.polygons) {
        std::vector<PixelPoint> corners;
        for (const ModelPoint &c : polygon.corners)
            corners.push_back(page.frame.toPixel(c));
        page.out << "<path id=\"" << polygon.id << "\" d=\""
                 << pathData(corners, true) << "\" fill=\"none\" stroke=\""
                 << RECTANGLE << "\" stroke-width=\"" << number(AXIS_WIDTH)
                 << "\"/>\n";
        corners.push_back(corners.front());
        page.obstacles.addPolyline(corners, polygon.id);
    }
}

void writeLines(Page &page, const FigureScene &scene,
                std::vector<ShownLine> &shown)
{
    for (const ConstructionLine &l : scene.lines) {
        PixelPoint from, to;
        if (!visibleLine(page, l.a, l.b, false, false, from, to))
            continue;
        line(page, l.id, from, to, lineColour(l.id),
             l.id == "tangent" ? TANGENT_WIDTH : THIN_WIDTH);
        page.obstacles.segments.push_back({from, to, l.id});
        shown.push_back({l.id, l.label, lineColour(l.id), from, to});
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

// A ray cut at the frame, with an arrowhead along what shows. False when
// none of it shows.
bool writeRay(Page &page, const std::string &id, const Ray &ray,
              const RayStyle &style, const std::string &owner,
              PixelPoint &from, PixelPoint &to)
{
    if (!visibleLine(page, ray.from, ray.to, true, !ray.toFrame, from, to))
        return false;
    const PixelPoint arrow = {from.x + style.arrowAt * (to.x - from.x),
                              from.y + style.arrowAt * (to.y - from.y)};
    page.out << "<path" << (id.empty() ? "" : " id=\"" + id + "\"")
             << " d=\"" << pathData({from, arrow, to}, false)
             << "\" fill=\"none\" stroke=\"" << style.colour
             << "\" stroke-width=\"" << number(style.width) << "\"";
    if (style.dashes)
        page.out << " stroke-dasharray=\"" << style.dashes << "\"";
    page.out << " marker-mid=\"url(#" << style.arrow << ")\"/>\n";
    page.obstacles.segments.push_back({from, to, owner});
    return true;
}

// Where along the visible part of the ray its arrowhead is farthest from
// the point `other` (the other ray's arrowhead on the same line).
double sharedArrowAt(const Page &page, const Ray &ray, PixelPoint other)
{
    PixelPoint from, to;
    if (!visibleLine(page, ray.from, ray.to, true, !ray.toFrame, from, to))
        return ARROW_AT;
    double best = ARROW_AT, farthest = -1;
    for (double t : ARROW_AT_SHARED) {
        const double d = std::hypot(from.x + t * (to.x - from.x) - other.x,
                                    from.y + t * (to.y - from.y) - other.y);
        if (d > farthest) {
            farthest = d;
            best = t;
        }
    }
    return best;
}

void writeExtension(Page &page, const Ray &ray)
{
    PixelPoint from, to;
    if (!visibleLine(page, ray.from, ray.to, true, true, from, to))
        return;
    page.out << "<path id=\"virtual-ray\" d=\"" << pathData({from, to}, false)
             << "\" fill=\"none\" stroke=\"" << REFLECTED
             << "\" stroke-width=\"" << number(EXTENSION_WIDTH)
             << "\" stroke-dasharray=\"" << EXTENSION_DASHES << "\"/>\n";
    page.obstacles.segments.push_back({from, to, "virtual-ray"});
}

// The other rays of the fan, pale and thin under the chosen one.
void writeFan(Page &page, const FigureScene &scene)
{
    if (scene.fan.empty())
        return;
    const RayStyle incident = {INCIDENT, "arrow-fan-incident", nullptr,
                               FAN_WIDTH, ARROW_AT};
    const RayStyle reflected = {REFLECTED, "arrow-fan-reflected", FAN_DASHES,
                                FAN_WIDTH, ARROW_AT};
    page.out << "<g id=\"fan\" opacity=\"" << FAN_OPACITY << "\">\n";
    for (std::size_t i = 0; i < scene.fan.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        PixelPoint from, to;
        writeRay(page, "fan-incident-" + n, scene.fan[i].incident, incident,
                 "fan", from, to);
        writeRay(page, "fan-reflected-" + n, scene.fan[i].reflected,
                 reflected, "fan", from, to);
    }
    page.out << "</g>\n";
}

PixelPoint unit(double x, double y)
{
    const double length = std::hypot(x, y);
    return length > 0 ? PixelPoint{x / length, y / length} : PixelPoint{0, -1};
}

// The unit direction, in pixels, of a model direction.
PixelPoint pixelDirection(const Page &page, double dx, double dy)
{
    const PixelPoint d = page.frame.toPixelDirection(dx, dy);
    return unit(d.x, d.y);
}

// One arc of the angle at `at` from direction u to direction v (pixels,
// units), as an SVG path; its points go to the obstacles.
void writeArc(Page &page, const std::string &id, PixelPoint at, PixelPoint u,
              PixelPoint v)
{
    const PixelPoint a = {at.x + ARC_RADIUS * u.x, at.y + ARC_RADIUS * u.y};
    const PixelPoint b = {at.x + ARC_RADIUS * v.x, at.y + ARC_RADIUS * v.y};
    // With y pointing down a positive cross product turns clockwise, the
    // direction SVG's sweep flag 1 names.
    const bool clockwise = u.x * v.y - u.y * v.x > 0;
    page.out << "<path id=\"" << id << "\" d=\"M" << number(a.x) << " "
             << number(a.y) << " A" << number(ARC_RADIUS) << " "
             << number(ARC_RADIUS) << " 0 0 " << (clockwise ? 1 : 0) << " "
             << number(b.x) << " " << number(b.y)
             << "\" fill=\"none\" stroke=\"" << INK << "\" stroke-width=\""
             << number(ARC_WIDTH) << "\"/>\n";
    const double from = std::atan2(u.y, u.x);
    double turn = std::atan2(v.y, v.x) - from;
    turn = std::remainder(turn, 2 * HALF_TURN);
    std::vector<PixelPoint> points;
    for (int i = 0; i <= ARC_SEGMENTS; ++i) {
        const double t = from + turn * i / ARC_SEGMENTS;
        points.push_back({at.x + ARC_RADIUS * std::cos(t),
                          at.y + ARC_RADIUS * std::sin(t)});
    }
    page.obstacles.addPolyline(points, "angle");
}

// The law of reflection: the normal dotted through the point, an arc from
// it to each ray; its name and the angle's label come with the labels.
bool writeNormal(Page &page, const FigureScene &scene, ShownLine &normal)
{
    if (!scene.law.shown)
        return false;
    const PixelPoint p = page.frame.toPixel(scene.reflection.at);
    const PixelPoint n =
        pixelDirection(page, scene.law.normal.x, scene.law.normal.y);
    double t0 = -NORMAL_REACH, t1 = NORMAL_REACH;
    if (!clipToFrame(page.frame, p, n, t0, t1))
        return false;
    normal = {"normal", "normala", INK, {p.x + t0 * n.x, p.y + t0 * n.y},
              {p.x + t1 * n.x, p.y + t1 * n.y}};
    line(page, "normal", normal.from, normal.to, INK, NORMAL_WIDTH,
         std::string(" stroke-dasharray=\"") + NORMAL_DOTS +
             "\" stroke-linecap=\"round\"");
    page.obstacles.segments.push_back({normal.from, normal.to, "normal"});

    const Ray &in = scene.incident;
    const Ray &out = scene.reflected;
    const PixelPoint back =
        pixelDirection(page, in.from.x - in.to.x, in.from.y - in.to.y);
    const PixelPoint onward =
        pixelDirection(page, out.to.x - out.from.x, out.to.y - out.from.y);
    page.out << "<g id=\"equal-angles\">\n";
    writeArc(page, "angle-incidence", p, n, back);
    writeArc(page, "angle-reflection", p, n, onward);
    page.out << "</g>\n";
    return true;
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

// What the plot shows of the chosen rays and their construction, for the
// labels that follow.
struct Drawn {
    std::vector<ShownLine> lines; // construction lines and the normal
    std::vector<ShownLine> rays;  // the chosen rays, to be named
};

// Everything drawn inside the frame, cut at it.
Drawn writeDrawing(Page &page, const FigureScene &scene)
{
    Drawn drawn;
    page.out << "<g clip-path=\"url(#plot-clip)\">\n";
    writePolygons(page, scene);
    writeLines(page, scene, drawn.lines);
    writeCurve(page, scene);
    writeFan(page, scene);
    if (scene.hasVirtual)
        writeExtension(page, scene.virtualRay);
    ShownLine normal;
    if (writeNormal(page, scene, normal))
        drawn.lines.push_back(normal);
    const RayStyle incident = {INCIDENT, "arrow-incident", nullptr,
                               RAY_WIDTH, ARROW_AT};
    RayStyle reflected = {REFLECTED, "arrow-reflected", REFLECTED_DASHES,
                          RAY_WIDTH, ARROW_AT};
    PixelPoint from, to;
    if (writeRay(page, "incident-ray", scene.incident, incident,
                 "incident-ray", from, to))
        drawn.rays.push_back(
            {"incident-ray", "upadni zrak", INCIDENT, from, to});
    if (!scene.law.shown && !drawn.rays.empty())
        reflected.arrowAt = sharedArrowAt(
            page, scene.reflected,
            {(from.x + to.x) / 2, (from.y + to.y) / 2});
    if (writeRay(page, "reflected-ray", scene.reflected, reflected,
                 "reflected-ray", from, to))
        drawn.rays.push_back(
            {"reflected-ray", "odbijeni zrak", REFLECTED, from, to});
    page.out << "</g>\n";
    for (const MarkedPoint &focus : scene.foci)
        writeDot(page, focus, FOCUS_RADIUS);
    writeDot(page, scene.reflection, POINT_RADIUS);
    return drawn;
}

// The shared label of the two equal angles, where there is room near them,
// tried first between the normal and the incident ray.
void labelAngles(Page &page, const FigureScene &scene)
{
    const PixelPoint p = page.frame.toPixel(scene.reflection.at);
    const PixelPoint n =
        pixelDirection(page, scene.law.normal.x, scene.law.normal.y);
    const Ray &in = scene.incident;
    const PixelPoint back =
        pixelDirection(page, in.from.x - in.to.x, in.from.y - in.to.y);
    labelNear(page,
              {"angle-label", "angle",
               "α = " + degreesText(scene.law.incidence), ANGLE_SIZE, INK,
               " font-style=\"italic\"", ANGLE_GAPS},
              p, unit(n.x + back.x, n.y + back.y));
}

// Texts last, each where it leaves most room to what is drawn: a focus
// label first tried above it on its outer side, the point of reflection's
// away from the centre; then the names of the lines and rays, the angle,
// and at the very last the tick numbers, which give way to all of them.
void writeLabels(Page &page, const FigureScene &scene, const Drawn &drawn)
{
    const PixelPoint centre = page.frame.toPixel({0, 0});
    for (const MarkedPoint &focus : scene.foci) {
        const PixelPoint f = page.frame.toPixel(focus.at);
        labelDot(page, focus, unit(f.x < centre.x ? -1 : 1, -1));
    }
    const PixelPoint r = page.frame.toPixel(scene.reflection.at);
    labelDot(page, scene.reflection, unit(r.x - centre.x, r.y - centre.y));
    if (scene.law.shown)
        labelAngles(page, scene);
    for (const ShownLine &s : drawn.lines)
        nameLine(page, s.id, s.name, s.from, s.to, s.colour);
    for (const ShownLine &s : drawn.rays)
        nameLine(page, s.id, s.name, s.from, s.to, s.colour, "ray-name");
    writeTickNumbers(page);
}

// One line of the legend: the ray's pattern with its arrowhead, its name
// and its equation as a textbook sets it; the console's text of the same
// equation is kept beside it as the line's description.
struct LegendLine {
    std::string id;
    RayStyle style;
    std::string name, equation, console;
};

void writeLegendLine(Page &page, double y, const LegendLine &l)
{
    const double x0 = SIDE + 4;
    const double x1 = x0 + SWATCH_LENGTH;
    const double ly = y - CAPTION_SIZE * 0.3;
    page.out << "<g id=\"legend-" << l.id << "\">\n";
    if (!l.console.empty())
        page.out << "<desc id=\"console-" << l.id << "\">"
                 << escaped(l.console) << "</desc>\n";
    page.out << "<path id=\"swatch-" << l.id << "\" d=\"M" << number(x0)
             << " " << number(ly) << " L" << number((x0 + x1) / 2) << " "
             << number(ly) << " L" << number(x1) << " " << number(ly)
             << "\" fill=\"none\" stroke=\"" << l.style.colour
             << "\" stroke-width=\"" << number(l.style.width) << "\"";
    if (l.style.dashes)
        page.out << " stroke-dasharray=\"" << l.style.dashes << "\"";
    if (l.style.arrow)
        page.out << " marker-mid=\"url(#" << l.style.arrow << ")\"";
    page.out << "/>\n";
    page.out << "<text id=\"caption-" << l.id << "\" x=\"" << number(x1 + 12)
             << "\" y=\"" << number(y) << "\" font-size=\""
             << number(CAPTION_SIZE) << "\" fill=\"" << INK
             << "\" xml:space=\"preserve\"><tspan font-weight=\"bold\">"
             << escaped(l.name) << "</tspan>";
    if (!l.equation.empty())
        page.out << ": <tspan id=\"equation-" << l.id << "\">"
                 << escaped(l.equation) << "</tspan>";
    page.out << "</text>\n</g>\n";
}

void writeCaption(Page &page, const FigureScene &scene)
{
    double y = page.bottom() + CAPTION_GAP;
    const RayEquation &in = scene.incidentLine;
    const RayEquation &out = scene.reflectedLine;
    page.out << "<g id=\"caption\">\n";
    writeLegendLine(page, y,
                    {"incident",
                     {INCIDENT, "arrow-incident", nullptr, RAY_WIDTH, 0.5},
                     "upadni zrak", typesetEquation(in.form, in.slope,
                                                    in.offset),
                     scene.incidentEquation});
    y += CAPTION_LINE;
    writeLegendLine(page, y,
                    {"reflected",
                     {REFLECTED, "arrow-reflected", REFLECTED_DASHES,
                      RAY_WIDTH, 0.5},
                     "odbijeni zrak", typesetEquation(out.form, out.slope,
                                                      out.offset),
                     scene.reflectedEquation});
    if (scene.hasVirtual) {
        y += CAPTION_LINE;
        writeLegendLine(page, y,
                        {"virtual",
                         {REFLECTED, nullptr, EXTENSION_DASHES,
                          EXTENSION_WIDTH, 0.5},
                         "produžetak odbijenog zraka do F₂", "", ""});
    }
    page.out << "</g>\n";
}

int captionLines(const FigureScene &scene)
{
    return scene.hasVirtual ? 3 : 2;
}

void writeHeader(Page &page, const FigureScene &scene, double height,
                 double widthMm)
{
    const std::string title = figureTitle(scene.numbers);
    page.out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""
             << " width=\"" << number(widthMm) << "mm\" height=\""
             << number(widthMm * height / PAGE_WIDTH) << "mm\" viewBox=\"0 0 "
             << number(PAGE_WIDTH) << " " << number(height)
             << "\" font-family=\"sans-serif\">\n"
             << "<title>" << escaped(title) << "</title>\n";
    writeDefinitions(page, !scene.fan.empty());
    page.out << "<rect id=\"page\" x=\"0\" y=\"0\" width=\""
             << number(PAGE_WIDTH) << "\" height=\"" << number(height)
             << "\" fill=\"#ffffff\"/>\n";
    text(page.out, "title", "title", SIDE, TITLE_Y, TITLE_SIZE, INK, title,
         " font-weight=\"bold\"");
    text(page.out, "subtitle", "subtitle", SIDE, SUBTITLE_Y, SUBTITLE_SIZE,
         SUBTLE, figureSubtitle(scene.numbers));
    if (!scene.law.why.empty())
        text(page.out, "subtitle-note", "subtitle", SIDE,
             SUBTITLE_Y + NOTE_LINE, SUBTITLE_SIZE, SUBTLE, scene.law.why);
}

void writeFrame(Page &page)
{
    const Box box = page.plotBox();
    page.out << "<rect id=\"frame\" x=\"" << number(box.x0) << "\" y=\""
             << number(box.y0) << "\" width=\"" << number(box.x1 - box.x0)
             << "\" height=\"" << number(box.y1 - box.y0)
             << "\" fill=\"none\" stroke=\"" << FRAME << "\" stroke-width=\""
             << number(AXIS_WIDTH) << "\"/>\n";
}

} // namespace

std::string figureSvg(const FigureScene &scene, double widthMm)
{
    Page page;
    const double top = PLOT_TOP + (scene.law.why.empty() ? 0 : NOTE_LINE);
    page.frame = fitFrame(scene.mustShow, SIDE, top, PLOT_WIDTH,
                          PLOT_MIN_HEIGHT, PLOT_MAX_HEIGHT);
    const double height = page.bottom() + CAPTION_GAP +
                          CAPTION_LINE * (captionLines(scene) - 1) +
                          CAPTION_BELOW;
    writeHeader(page, scene, height, widthMm);
    page.out << "<g id=\"plot\">\n";
    writeGridAndAxes(page);
    const Drawn drawn = writeDrawing(page, scene);
    writeFrame(page);
    writeLabels(page, scene, drawn);
    page.out << "</g>\n";
    writeCaption(page, scene);
    page.out << "</svg>\n";
    return page.out.str();
}
