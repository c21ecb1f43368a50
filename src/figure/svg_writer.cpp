// The SVG document: white page, title and subtitle, the plot (grid, axes
// with ticks and numbers, construction lines, the curve, the rays with
// arrowheads, the dots and their labels, all cut at the frame), and the
// caption with the two ray equations. No scripts, no external references,
// fonts by generic family only.
#include "figure/svg_writer.h"

#include <cmath>

#include "figure/labels.h"
#include "figure/number_text.h"
#include "figure/svg_axes.h"
#include "figure/svg_page.h"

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
constexpr double CAPTION_BELOW = 18; // last caption line to the page's end
constexpr double SWATCH_LENGTH = 44;

// Text sizes, pixels.
constexpr double TITLE_SIZE = 22;
constexpr double SUBTITLE_SIZE = 14;
constexpr double CAPTION_SIZE = 15;

// Marks, pixels.
constexpr double FOCUS_RADIUS = 4.5;
constexpr double POINT_RADIUS = 3.5;

// Colours, widths and dashes for print.
const char *const FRAME = "#9e9e9e";
const char *const SUBTLE = "#333333";
constexpr double CURVE_WIDTH = 2.2;
constexpr double VIRTUAL_WIDTH = 1.6;
constexpr double THIN_WIDTH = 1.2;
constexpr double TANGENT_WIDTH = 1.5;
const char *const DASHES = "7 5";
const char *const FINE_DASHES = "4 4";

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

// The visible part of a line through a and b (whole, or from a on when
// `ray`), or nothing.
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

// A construction line as far as the frame shows it, to be named later.
struct ShownLine {
    const ConstructionLine *line;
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
                 << ASYMPTOTE << "\" stroke-width=\"" << number(THIN_WIDTH)
                 << "\" stroke-dasharray=\"" << FINE_DASHES << "\"/>\n";
        corners.push_back(corners.front());
        page.obstacles.addPolyline(corners, polygon.id);
    }
}

std::vector<ShownLine> writeLines(Page &page, const FigureScene &scene)
{
    std::vector<ShownLine> shown;
    for (const ConstructionLine &l : scene.lines) {
        PixelPoint from, to;
        if (!visibleLine(page, l.a, l.b, false, false, from, to))
            continue;
        line(page, l.id, from, to, lineColour(l.id),
             l.id == "tangent" ? TANGENT_WIDTH : THIN_WIDTH);
        page.obstacles.segments.push_back({from, to, l.id});
        shown.push_back({&l, from, to});
    }
    return shown;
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

void writeHeader(Page &page, const FigureScene &scene, double height)
{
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

// Everything drawn inside the frame, cut at it; returns the construction
// lines it showed.
std::vector<ShownLine> writeDrawing(Page &page, const FigureScene &scene)
{
    page.out << "<g clip-path=\"url(#plot-clip)\">\n";
    writePolygons(page, scene);
    const std::vector<ShownLine> shown = writeLines(page, scene);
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
    return shown;
}

// Texts last, each where it leaves most room to what is drawn: a focus
// label first tried above it on its outer side, the point of reflection's
// away from the centre.
void writeLabels(Page &page, const FigureScene &scene,
                 const std::vector<ShownLine> &shown)
{
    writeTickNumbers(page);
    const PixelPoint centre = page.frame.toPixel({0, 0});
    for (const MarkedPoint &focus : scene.foci) {
        const PixelPoint f = page.frame.toPixel(focus.at);
        labelDot(page, focus, unit(f.x < centre.x ? -1 : 1, -1));
    }
    const PixelPoint r = page.frame.toPixel(scene.reflection.at);
    labelDot(page, scene.reflection, unit(r.x - centre.x, r.y - centre.y));
    for (const ShownLine &s : shown)
        nameLine(page, s.line->id, s.line->label, s.from, s.to,
                 lineColour(s.line->id));
}

} // namespace

std::string figureSvg(const FigureScene &scene)
{
    Page page;
    page.frame = fitFrame(scene.mustShow, SIDE, PLOT_TOP, PLOT_WIDTH,
                          PLOT_MIN_HEIGHT, PLOT_MAX_HEIGHT);
    const double height = page.bottom() + CAPTION_GAP +
                          CAPTION_LINE * (captionLines(scene) - 1) +
                          CAPTION_BELOW;
    writeHeader(page, scene, height);
    page.out << "<g id=\"plot\">\n";
    writeGridAndAxes(page);
    const std::vector<ShownLine> shown = writeDrawing(page, scene);
    writeFrame(page);
    writeLabels(page, scene, shown);
    page.out << "</g>\n";
    writeCaption(page, scene);
    page.out << "</svg>\n";
    return page.out.str();
}
