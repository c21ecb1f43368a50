// The SVG document: white page, title and subtitle (with the reason when
// the law of reflection cannot be drawn), the plot (grid and axes, the
// construction lines, the curve, the rays of svg_rays, the dots, then all
// the labels, cut at the frame), and the legend with the rays' patterns,
// their two equations as a textbook sets them, each with the console's
// text kept in a desc, and the equal angles. The blank copy has the same
// layout with the rays, the normal, the angles and the equations left out
// (a line to write each equation on instead). No scripts, no external
// references, fonts by generic family only. Reads the whole FigureScene.
#include "figure/svg_writer.h"

#include <algorithm>

#include "figure/labels.h"
#include "figure/number_text.h"
#include "figure/svg_axes.h"
#include "figure/svg_page.h"
#include "figure/svg_rays.h"
#include "texts/texts.h"

namespace {

// Page layout, mm; the text sizes are the print style's.
constexpr double SIDE_MM = 1;
constexpr double TOP_MM = 1;
constexpr double LINE_SPACING = 1.3; // baseline to baseline, of the size
constexpr double HEADER_GAP_MM = 2;  // the last header line to the plot
constexpr double PLOT_LEAST_HEIGHT = 0.45; // of the plot's width
constexpr double PLOT_MOST_HEIGHT = 0.79;
constexpr double CAPTION_GAP_MM = 2.5;     // frame bottom to the caption
constexpr double CAPTION_SPACING = 1.55;   // of the caption's size
constexpr double CAPTION_BELOW_MM = 1.5;   // last caption line to the end
constexpr double SWATCH_MM = 14;
constexpr double SWATCH_TEXT_MM = 3;
constexpr double ANSWER_LINE_MM = 60;      // the blank's line to write on
constexpr double ANSWER_BELOW_MM = 0.6;    // under the baseline

// Colours of the rest.
const char *const FRAME = "#9e9e9e";
const char *const SUBTLE = "#333333";
const char *const RECTANGLE = "#9e9e9e";
const char *const ANSWER_LINE = "#9e9e9e";

// The text cut into lines at its spaces, each no wider than `width` where
// it can be; a space inside parentheses does not break, so that a point
// and its coordinates, P(8,66; 3), stay on one line.
std::vector<std::string> wrapped(const std::string &text, double size,
                                 double width)
{
    std::vector<std::string> words;
    std::string word;
    int depth = 0;
    for (char ch : text) {
        depth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
        if (ch == ' ' && depth <= 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    words.push_back(word);
    std::vector<std::string> lines;
    std::string current;
    for (const std::string &w : words) {
        const std::string longer = current.empty() ? w : current + " " + w;
        if (!current.empty() && textWidth(longer, size) > width) {
            lines.push_back(current);
            current = w;
        } else {
            current = longer;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// The header's lines: the title, the subtitle and the note, each wrapped
// to the page.
struct HeaderLine {
    std::string id, cls, content;
    double size;
    const char *colour;
    bool bold, key;
};

std::vector<HeaderLine> headerLines(const Page &page, const FigureScene &scene)
{
    const double width = page.style.pageWidth - 2 * page.mm(SIDE_MM);
    std::vector<HeaderLine> lines;
    const auto add = [&](const std::string &id, const std::string &cls,
                         const std::string &content, double size,
                         const char *colour, bool bold, bool key) {
        const std::vector<std::string> parts = wrapped(content, size, width);
        for (std::size_t i = 0; i < parts.size(); ++i)
            lines.push_back({i == 0 ? id : id + "-" + std::to_string(i + 1),
                             cls, parts[i], size, colour, bold, key});
    };
    add("title", "title", figureTitle(scene.numbers, page.numbers),
        page.style.title, INK, true, false);
    add("subtitle", "subtitle",
        figureSubtitle(scene.numbers, scene.exactPoint, page.options.digits,
                       scene.size, page.numbers),
        page.style.subtitle, SUBTLE, false, false);
    if (!scene.law.why.empty())
        add("subtitle-note", "subtitle", scene.law.why, page.style.subtitle,
            SUBTLE, false, true);
    return lines;
}

// Writes the header's lines; returns the plot's top.
double writeHeader(Page &page, const std::vector<HeaderLine> &lines)
{
    double y = page.mm(TOP_MM);
    double previous = 0;
    for (const HeaderLine &l : lines) {
        y += previous == 0 ? TEXT_ASCENT * l.size
                           : std::max(LINE_SPACING * l.size,
                                      TEXT_DESCENT * previous +
                                          TEXT_ASCENT * l.size +
                                          page.mm(1));
        text(l.key ? page.key() : page.out, l.id, l.cls, page.mm(SIDE_MM), y,
             l.size, l.colour, l.content,
             l.bold ? " font-weight=\"bold\"" : "");
        previous = l.size;
    }
    return y + TEXT_DESCENT * previous + page.mm(HEADER_GAP_MM);
}

void writeDefinitions(Page &page, bool fan)
{
    const Box b = page.plotBox();
    page.out << "<defs>\n";
    writeRayMarkers(page, fan);
    writeMarker(page, "arrow-axis", INK, page.style.axisArrow);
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
                 << RECTANGLE << "\" stroke-width=\""
                 << number(page.style.construction) << "\"/>\n";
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
        line(page.out, l.id, from, to, lineColour(l.id),
             page.style.construction);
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
             << INK << "\" stroke-width=\"" << number(page.style.curve)
             << "\" stroke-linejoin=\"round\"/>\n";
}

void writeDot(Page &page, const MarkedPoint &point, double radius)
{
    const PixelPoint p = page.frame.toPixel(point.at);
    page.out << "<circle id=\"" << point.id << "\" cx=\"" << number(p.x)
             << "\" cy=\"" << number(p.y) << "\" r=\"" << number(radius)
             << "\" fill=\"" << INK << "\"/>\n";
    page.obstacles.boxes.push_back(
        {p.x - radius, p.y - radius, p.x + radius, p.y + radius});
}

// What the plot shows of the chosen rays and their construction, for the
// labels that follow.
struct Drawn {
    std::vector<ShownLine> lines; // construction lines
    bool normal = false;
    ShownLine normalLine;
    std::vector<ShownLine> rays; // the chosen rays, to be named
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
    drawn.normal = writeNormal(page, scene, drawn.normalLine);
    writeChosenRays(page, scene, drawn.rays);
    page.out << "</g>\n";
    for (const MarkedPoint &focus : scene.foci)
        writeDot(page, focus, page.style.focusRadius);
    writeDot(page, scene.reflection, page.style.pointRadius);
    return drawn;
}

// Texts last, each where it leaves most room to what is drawn: the axes'
// names, the numbers of the foci and vertices on the axes first; then the
// labels of the foci, first tried above them on their outer side, and of
// the point of reflection, away from the centre (its coordinates are in
// the subtitle, beside what the point is); then α at each arc, the names
// of the rays and the lines, each beside its own line; at the very last
// the other tick numbers, which give way to all of them.
void writeLabels(Page &page, const FigureScene &scene, const Drawn &drawn)
{
    writeAxisNames(page);
    writeKeyTickNumbers(page);
    const PixelPoint centre = page.frame.toPixel({0, 0});
    for (const MarkedPoint &focus : scene.foci) {
        const PixelPoint f = page.frame.toPixel(focus.at);
        const bool numbered =
            std::find(page.fociWithCoordinates.begin(),
                      page.fociWithCoordinates.end(),
                      focus.id) == page.fociWithCoordinates.end();
        labelDot(page, focus,
                 numbered ? focus.label
                          : pointWithCoordinates(focus.label, focus.at,
                                                 page.options.digits,
                                                 scene.size, page.numbers),
                 unitVector(f.x < centre.x ? -1 : 1, -1));
    }
    const PixelPoint r = page.frame.toPixel(scene.reflection.at);
    labelDot(page, scene.reflection, scene.reflection.label,
             unitVector(r.x - centre.x, r.y - centre.y));
    if (scene.law.shown)
        labelAngles(page, scene);
    for (const ShownLine &s : drawn.rays)
        nameLine(page, page.key(), s.id, s.name, s.from, s.to, s.colour,
                 "ray-name");
    if (drawn.normal)
        nameLine(page, page.key(), drawn.normalLine.id, drawn.normalLine.name,
                 drawn.normalLine.from, drawn.normalLine.to,
                 drawn.normalLine.colour);
    for (const ShownLine &s : drawn.lines)
        nameLine(page, page.out, s.id, s.name, s.from, s.to, s.colour);
    writeTickNumbers(page);
}

// One line of the legend: the ray's pattern with its arrowhead, its name
// and its equation as a textbook sets it (in the blank copy, a line to
// write it on); the console's text of the same equation is kept beside it
// as the line's description.
struct LegendLine {
    std::string id;
    RayStyle style;
    std::string name, equation, console;
};

// Where the blank copy's lines to write on start: after the longer name.
double answerStart(const Page &page, const std::vector<std::string> &names)
{
    double widest = 0;
    for (const std::string &name : names)
        widest = std::max(widest,
                          textWidth(name + ": ", page.style.caption, true));
    return page.mm(SIDE_MM) + page.mm(1) + page.mm(SWATCH_MM) +
           page.mm(SWATCH_TEXT_MM) + widest;
}

void writeLegendLine(Page &page, double y, const LegendLine &l,
                     double answerX = 0)
{
    const double size = page.style.caption;
    const double x0 = page.mm(SIDE_MM) + page.mm(1);
    const double x1 = x0 + page.mm(SWATCH_MM);
    const double ly = y - size * 0.3;
    page.out << "<g id=\"legend-" << l.id << "\">\n";
    if (!l.console.empty())
        page.key() << "<desc id=\"console-" << l.id << "\">"
                   << escaped(l.console) << "</desc>\n";
    page.out << "<path id=\"swatch-" << l.id << "\" d=\"M" << number(x0)
             << " " << number(ly) << " L" << number((x0 + x1) / 2) << " "
             << number(ly) << " L" << number(x1) << " " << number(ly)
             << "\" fill=\"none\" stroke=\"" << l.style.colour
             << "\" stroke-width=\"" << number(l.style.width) << "\"";
    if (!l.style.dashes.empty())
        page.out << " stroke-dasharray=\"" << l.style.dashes << "\"";
    if (l.style.arrow)
        page.out << " marker-mid=\"url(#" << l.style.arrow << ")\"";
    page.out << "/>\n";
    const double tx = x1 + page.mm(SWATCH_TEXT_MM);
    const std::string head = "<text id=\"caption-" + l.id +
                             "\" class=\"caption\" x=\"" +
                             number(tx) + "\" y=\"" + number(y) +
                             "\" font-size=\"" + number(size) + "\" fill=\"" +
                             INK + "\" xml:space=\"preserve\">" +
                             "<tspan font-weight=\"bold\">" +
                             escaped(l.name) + "</tspan>";
    if (l.equation.empty()) {
        page.out << head << "</text>\n</g>\n";
        return;
    }
    if (page.options.blank) {
        const double start = answerX;
        page.out << head << ":</text>\n";
        line(page.out, "answer-" + l.id,
             {start, y + page.mm(ANSWER_BELOW_MM)},
             {start + page.mm(ANSWER_LINE_MM), y + page.mm(ANSWER_BELOW_MM)},
             ANSWER_LINE, page.style.construction);
        page.out << "</g>\n";
        return;
    }
    page.out << head << ": <tspan id=\"equation-" << l.id << "\">"
             << escaped(l.equation) << "</tspan></text>\n</g>\n";
}

std::string captionEquation(const Page &page, const FigureScene &scene,
                            EquationForm form, const ExactLine &line)
{
    return lineEquation(form, line.a, line.b, page.options.digits,
                        scene.size, page.numbers);
}

int captionLines(const FigureScene &scene)
{
    return 2 + (scene.hasVirtual ? 1 : 0) + (scene.law.shown ? 1 : 0);
}

void writeCaption(Page &page, const FigureScene &scene)
{
    const double size = page.style.caption;
    double y = page.bottom() + page.mm(CAPTION_GAP_MM) + TEXT_ASCENT * size;
    page.out << "<g id=\"caption\">\n";
    const std::string incident = ::text(TextKey::DrawingIncidentRay);
    const std::string reflected = ::text(TextKey::DrawingReflectedRay);
    const double answerX = answerStart(page, {incident, reflected});
    writeLegendLine(page, y,
                    {"incident", incidentStyle(page.style), incident,
                     captionEquation(page, scene, scene.incidentLine.form,
                                     scene.incidentExact),
                     scene.incidentEquation},
                    answerX);
    y += CAPTION_SPACING * size;
    writeLegendLine(page, y,
                    {"reflected", reflectedStyle(page.style), reflected,
                     captionEquation(page, scene, scene.reflectedLine.form,
                                     scene.reflectedExact),
                     scene.reflectedEquation},
                    answerX);
    if (scene.hasVirtual) {
        y += CAPTION_SPACING * size;
        writeLegendLine(page, y,
                        {"virtual", extensionStyle(page.style),
                         ::text(TextKey::DrawingExtension), "", ""});
    }
    if (scene.law.shown) {
        y += CAPTION_SPACING * size;
        text(page.key(), "caption-angle", "caption",
             page.mm(SIDE_MM) + page.mm(1), y, size, INK,
             formatText(TextKey::DrawingAngle,
                        {degreesText(scene.law.incidence, page.numbers)}));
    }
    page.out << "</g>\n";
}

void writeFrame(Page &page)
{
    const Box box = page.plotBox();
    page.out << "<rect id=\"frame\" x=\"" << number(box.x0) << "\" y=\""
             << number(box.y0) << "\" width=\"" << number(box.x1 - box.x0)
             << "\" height=\"" << number(box.y1 - box.y0)
             << "\" fill=\"none\" stroke=\"" << FRAME << "\" stroke-width=\""
             << number(page.style.axis) << "\"/>\n";
}

} // namespace

std::string figureSvg(const FigureScene &scene, const PrintOptions &options)
{
    Page page;
    page.options = options;
    page.style = printStyle(options);
    page.numbers = figureNumberStyle();
    const double width = page.style.pageWidth;
    const double side = page.mm(SIDE_MM);

    const std::vector<HeaderLine> header = headerLines(page, scene);
    // The header's height, found by writing it once aside.
    Page measure;
    measure.options = options;
    measure.style = page.style;
    const double top = writeHeader(measure, header);

    const double plotWidth = width - 2 * side;
    page.frame = fitFrame(scene.mustShow, side, top, plotWidth,
                          PLOT_LEAST_HEIGHT * plotWidth,
                          PLOT_MOST_HEIGHT * plotWidth);
    const double caption = page.style.caption;
    const double height = page.bottom() + page.mm(CAPTION_GAP_MM) +
                          TEXT_ASCENT * caption +
                          CAPTION_SPACING * caption * (captionLines(scene) - 1) +
                          TEXT_DESCENT * caption + page.mm(CAPTION_BELOW_MM);
    const std::string title = figureTitle(scene.numbers, page.numbers);
    page.out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""
             << " width=\"" << number(options.widthMm) << "mm\" height=\""
             << number(height / page.style.mm) << "mm\" viewBox=\"0 0 "
             << number(width) << " " << number(height)
             << "\" font-family=\"sans-serif\">\n"
             << "<title>" << escaped(title) << "</title>\n";
    writeDefinitions(page, !scene.fan.empty());
    page.out << "<rect id=\"page\" x=\"0\" y=\"0\" width=\"" << number(width)
             << "\" height=\"" << number(height) << "\" fill=\"#ffffff\"/>\n";
    writeHeader(page, header);

    page.out << "<g id=\"plot\">\n";
    writeGridAndAxes(page, scene);
    const Drawn drawn = writeDrawing(page, scene);
    writeFrame(page);
    writeLabels(page, scene, drawn);
    page.out << "</g>\n";
    writeCaption(page, scene);
    page.out << "</svg>\n";
    return page.out.str();
}
