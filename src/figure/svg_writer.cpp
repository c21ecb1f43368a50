// The SVG document: white page, title and subtitle (with the reason when
// the law of reflection cannot be drawn), the plot (grid and axes, the
// construction lines, the curve, the rays of svg_rays, the dots, then all
// the labels, cut at the frame), and the legend with the rays' patterns
// and their two equations, typeset, each with the console's text kept in
// a desc. No scripts, no external references, fonts by generic family
// only. Reads the whole FigureScene.
#include "figure/svg_writer.h"

#include "figure/labels.h"
#include "figure/number_text.h"
#include "figure/svg_axes.h"
#include "figure/svg_page.h"
#include "figure/svg_rays.h"
#include "texts/texts.h"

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

// Marks, pixels.
constexpr double FOCUS_RADIUS = 4.5;
constexpr double POINT_RADIUS = 3.5;
constexpr double AXIS_ARROW_SIZE = 12;

// Colours and widths of the rest.
const char *const FRAME = "#9e9e9e";
const char *const SUBTLE = "#333333";
const char *const RECTANGLE = "#9e9e9e";
constexpr double CURVE_WIDTH = 2.2;
constexpr double THIN_WIDTH = 1.2;
constexpr double TANGENT_WIDTH = 1.3;

void writeDefinitions(Page &page, bool fan)
{
    const Box b = page.plotBox();
    page.out << "<defs>\n";
    writeRayMarkers(page, fan);
    writeMarker(page, "arrow-axis", INK, AXIS_ARROW_SIZE);
    page.out << "<clipPath id=\"plot-clip\"><rect x=\"" << number(b.x0)
             << "\" y=\"" << number(b.y0) << "\" width=\""
             << number(b.x1 - b.x0) << "\" height=\"" << number(b.y1 - b.y0)
             << "\"/></clipPath>\n</defs>\n";
}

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
    writeChosenRays(page, scene, drawn.rays);
    page.out << "</g>\n";
    for (const MarkedPoint &focus : scene.foci)
        writeDot(page, focus, FOCUS_RADIUS);
    writeDot(page, scene.reflection, POINT_RADIUS);
    return drawn;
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
        labelDot(page, focus, unitVector(f.x < centre.x ? -1 : 1, -1));
    }
    const PixelPoint r = page.frame.toPixel(scene.reflection.at);
    labelDot(page, scene.reflection,
             unitVector(r.x - centre.x, r.y - centre.y));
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
    const RayLine &in = scene.incidentLine;
    const RayLine &out = scene.reflectedLine;
    page.out << "<g id=\"caption\">\n";
    writeLegendLine(page, y,
                    {"incident", INCIDENT_STYLE,
                     text(TextKey::DrawingIncidentRay),
                     typesetEquation(in.form, in.slope, in.offset),
                     scene.incidentEquation});
    y += CAPTION_LINE;
    writeLegendLine(page, y,
                    {"reflected", REFLECTED_STYLE,
                     text(TextKey::DrawingReflectedRay),
                     typesetEquation(out.form, out.slope, out.offset),
                     scene.reflectedEquation});
    if (scene.hasVirtual) {
        y += CAPTION_LINE;
        writeLegendLine(page, y,
                        {"virtual", EXTENSION_STYLE,
                         text(TextKey::DrawingExtension), "", ""});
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
