// Drawing the rays, the fan and the law of reflection; see svg_rays.h.
#include "figure/svg_rays.h"

#include <cmath>

#include "figure/labels.h"
#include "figure/number_text.h"
#include "texts/texts.h"

namespace {

// Arrowheads, pixels long.
constexpr double ARROW_SIZE = 12;
constexpr double FAN_ARROW_SIZE = 8;
// The angle's label, pixels.
constexpr double ANGLE_SIZE = 15;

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
constexpr double ANGLE_ROOM = 4; // the angle's label this clear is near enough
constexpr double ANGLE_PAST_NORMAL = 4; // its place past the normal's end

// Where the two rays run along one line, the reflected ray's arrowhead
// sits at the one of these places farthest from the incident ray's, so
// that both show.
const double ARROW_AT_SHARED[] = {0.15, 0.3, 0.5, 0.7, 0.85};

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
        return ARROW_AT_HALF;
    double best = ARROW_AT_HALF, farthest = -1;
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

} // namespace

void writeRayMarkers(Page &page, bool fan)
{
    writeMarker(page, "arrow-incident", INCIDENT, ARROW_SIZE);
    writeMarker(page, "arrow-reflected", REFLECTED, ARROW_SIZE);
    if (fan) {
        writeMarker(page, "arrow-fan-incident", INCIDENT, FAN_ARROW_SIZE);
        writeMarker(page, "arrow-fan-reflected", REFLECTED, FAN_ARROW_SIZE);
    }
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
                               FAN_WIDTH, ARROW_AT_HALF};
    const RayStyle reflected = {REFLECTED, "arrow-fan-reflected", FAN_DASHES,
                                FAN_WIDTH, ARROW_AT_HALF};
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
    normal = {"normal", text(TextKey::DrawingNormal), INK,
              {p.x + t0 * n.x, p.y + t0 * n.y},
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

void writeChosenRays(Page &page, const FigureScene &scene,
                     std::vector<ShownLine> &rays)
{
    RayStyle reflected = REFLECTED_STYLE;
    PixelPoint from, to;
    if (writeRay(page, "incident-ray", scene.incident, INCIDENT_STYLE,
                 "incident-ray", from, to))
        rays.push_back({"incident-ray", text(TextKey::DrawingIncidentRay),
                        INCIDENT, from, to});
    if (!scene.law.shown && !rays.empty())
        reflected.arrowAt = sharedArrowAt(
            page, scene.reflected,
            {(from.x + to.x) / 2, (from.y + to.y) / 2});
    if (writeRay(page, "reflected-ray", scene.reflected, reflected,
                 "reflected-ray", from, to))
        rays.push_back({"reflected-ray", text(TextKey::DrawingReflectedRay),
                        REFLECTED, from, to});
}

// The shared label of the two equal angles: first tried on the normal,
// just past its end between the two rays, then where there is room near
// the arcs.
void labelAngles(Page &page, const FigureScene &scene)
{
    const PixelPoint p = page.frame.toPixel(scene.reflection.at);
    const PixelPoint n =
        pixelDirection(page, scene.law.normal.x, scene.law.normal.y);
    const NearLabel label = {"angle-label", "angle",
                             formatText(TextKey::DrawingAngle,
                                        {degreesText(scene.law.incidence)}),
                             ANGLE_SIZE, INK, " font-style=\"italic\"",
                             ANGLE_GAPS, ANGLE_ROOM};
    labelNear(page, label, p, n, NORMAL_REACH + ANGLE_PAST_NORMAL);
}
