// Drawing the rays, the fan and the law of reflection; see svg_rays.h.
#include "figure/svg_rays.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "figure/labels.h"
#include "figure/number_text.h"
#include "texts/texts.h"

namespace {

const char *const FAN_OPACITY = "0.55";
const double ARROW_AT_HALF = 0.5;

// The law of reflection at the point, mm.
constexpr double NORMAL_REACH_MM = 12; // the normal, each side of the point
constexpr double ARC_LEAST_MM = 7;     // the arcs' radius, at least ...
constexpr double ARC_MOST_MM = 14;     // ... and at most
constexpr double ARC_LENGTH_MM = 4;    // an arc at least this long if it can
constexpr double ARC_OF_RAY = 0.6;     // and no longer than this of a ray
constexpr double ARC_TICK_MM = 1.1;    // the tick across it, each side
constexpr int ARC_SEGMENTS = 12;       // an arc as an obstacle for labels
constexpr double HALF_TURN = 3.14159265358979324; // radians
// α beside its arc: these far from it, tried in turn; at most this far,
// clear of every other line by the clearance.
const double ANGLE_GAPS_MM[] = {0.6, 1.2, 2.0, 2.8};
// Where around the arc, of its turn from the normal: inside the angle, the
// middle first; past the ray, only where the angle has no room.
const double ANGLE_IN[] = {0.5, 0.3, 0.7, 0.15, 0.85};
const double ANGLE_PAST[] = {1.2, 1.4};
constexpr double ANGLE_NEAREST_MM = 3;
constexpr double ANGLE_CLEARANCE_MM = 0.4;
constexpr double ANGLE_GRID_MM = 0.4; // the last search for α's place
constexpr double HALO_PADDING_MM = 0.3;
constexpr double FAN_POINT_MM = 0.7; // the blank's marks of the fan's points

// Where the two rays run along one line, the reflected ray's arrowhead
// sits at the one of these places farthest from the incident ray's, so
// that both show.
const double ARROW_AT_SHARED[] = {0.15, 0.3, 0.5, 0.7, 0.85};

// A ray cut at the frame, with an arrowhead along what shows, into `out`.
// False when none of it shows.
bool writeRay(Page &page, std::ostream &out, const std::string &id,
              const Ray &ray, const RayStyle &style, const std::string &owner,
              PixelPoint &from, PixelPoint &to)
{
    if (!visibleLine(page, ray.from, ray.to, true, !ray.toFrame, from, to))
        return false;
    const PixelPoint arrow = {from.x + style.arrowAt * (to.x - from.x),
                              from.y + style.arrowAt * (to.y - from.y)};
    out << "<path" << (id.empty() ? "" : " id=\"" + id + "\"") << " d=\""
        << pathData({from, arrow, to}, false) << "\" fill=\"none\" stroke=\""
        << style.colour << "\" stroke-width=\"" << number(style.width)
        << "\"";
    if (!style.dashes.empty())
        out << " stroke-dasharray=\"" << style.dashes << "\"";
    out << " marker-mid=\"url(#" << style.arrow << ")\"/>\n";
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

// The law of reflection in pixels: the point, the normal towards the rays,
// the directions back along the incident ray and on along the reflected
// one, and the arcs' radius.
struct AngleMarks {
    PixelPoint p, n, back, onward;
    double radius;
};

double visibleLength(const Page &page, const Ray &ray)
{
    PixelPoint from, to;
    if (!visibleLine(page, ray.from, ray.to, true, !ray.toFrame, from, to))
        return 0;
    return std::hypot(to.x - from.x, to.y - from.y);
}

AngleMarks angleMarks(const Page &page, const FigureScene &scene)
{
    AngleMarks m;
    m.p = page.frame.toPixel(scene.reflection.at);
    m.n = pixelDirection(page, scene.law.normal.x, scene.law.normal.y);
    const Ray &in = scene.incident;
    const Ray &out = scene.reflected;
    m.back = pixelDirection(page, in.from.x - in.to.x, in.from.y - in.to.y);
    m.onward =
        pixelDirection(page, out.to.x - out.from.x, out.to.y - out.from.y);
    const double alpha = scene.law.incidence * HALF_TURN / 180;
    double radius = page.mm(ARC_LENGTH_MM) / std::max(alpha, 1e-9);
    radius = std::clamp(radius, page.mm(ARC_LEAST_MM), page.mm(ARC_MOST_MM));
    const double shortest = std::min(visibleLength(page, scene.incident),
                                     visibleLength(page, scene.reflected));
    m.radius = std::min(radius, ARC_OF_RAY * shortest);
    return m;
}

PixelPoint bisector(PixelPoint u, PixelPoint v)
{
    return unitVector(u.x + v.x, u.y + v.y);
}

// One arc of the angle at `at` from direction u to direction v (pixels,
// units), with a tick mark across its middle; its points go to the
// obstacles as `id`'s.
void writeArc(Page &page, const std::string &id, const AngleMarks &m,
              PixelPoint u, PixelPoint v)
{
    const double r = m.radius;
    const PixelPoint a = {m.p.x + r * u.x, m.p.y + r * u.y};
    const PixelPoint b = {m.p.x + r * v.x, m.p.y + r * v.y};
    // With y pointing down a positive cross product turns clockwise, the
    // direction SVG's sweep flag 1 names.
    const bool clockwise = u.x * v.y - u.y * v.x > 0;
    std::ostream &out = page.key();
    out << "<path id=\"" << id << "\" d=\"M" << number(a.x) << " "
        << number(a.y) << " A" << number(r) << " " << number(r) << " 0 0 "
        << (clockwise ? 1 : 0) << " " << number(b.x) << " " << number(b.y)
        << "\" fill=\"none\" stroke=\"" << INK << "\" stroke-width=\""
        << number(page.style.arc) << "\"/>\n";
    const PixelPoint mid = bisector(u, v);
    const double t = page.mm(ARC_TICK_MM);
    const PixelPoint t0 = {m.p.x + (r - t) * mid.x, m.p.y + (r - t) * mid.y};
    const PixelPoint t1 = {m.p.x + (r + t) * mid.x, m.p.y + (r + t) * mid.y};
    line(out, id + "-mark", t0, t1, INK, page.style.arc);

    const double from = std::atan2(u.y, u.x);
    double turn = std::atan2(v.y, v.x) - from;
    turn = std::remainder(turn, 2 * HALF_TURN);
    std::vector<PixelPoint> points;
    for (int i = 0; i <= ARC_SEGMENTS; ++i) {
        const double angle = from + turn * i / ARC_SEGMENTS;
        points.push_back(
            {m.p.x + r * std::cos(angle), m.p.y + r * std::sin(angle)});
    }
    page.obstacles.addPolyline(points, id);
    page.obstacles.segments.push_back({t0, t1, id + "-mark"});
}

// The distance from a box to the arc of `id`.
double toArc(const Page &page, const Box &box, const std::string &id)
{
    double d = 1e300;
    for (const Obstacles::Segment &s : page.obstacles.segments)
        if (s.owner == id)
            d = std::min(d, segmentToBox(s.a, s.b, box));
    return d;
}

// Whether the whole box lies on the side of the tangent the rays are on.
bool onRaysSide(const AngleMarks &m, const Box &b)
{
    for (const PixelPoint &c :
         {PixelPoint{b.x0, b.y0}, PixelPoint{b.x1, b.y0},
          PixelPoint{b.x0, b.y1}, PixelPoint{b.x1, b.y1}})
        if ((c.x - m.p.x) * m.n.x + (c.y - m.p.y) * m.n.y <= 0)
            return false;
    return true;
}

// Whether the direction d lies strictly between the directions u and v.
bool between(PixelPoint u, PixelPoint v, PixelPoint d)
{
    const auto cross = [](PixelPoint a, PixelPoint b) {
        return a.x * b.y - a.y * b.x;
    };
    const double turn = cross(u, v);
    return cross(u, d) * turn > 0 && cross(d, v) * turn > 0;
}

// α by the arc of `id` from the normal to the ray along `ray`: inside the
// angle it names, just past the arc, else just inside it, else the nearest
// place in the angle on a grid round the arc; only where the angle has no
// room, beyond the ray next to the arc's end, else the nearest place
// anywhere on the grid. Each within reach of the arc, on the rays' side of
// the tangent and clear of all else (the fan's pale rays aside); or none.
void labelArc(Page &page, const AngleMarks &m, const std::string &id,
              PixelPoint ray)
{
    const std::string content = "α";
    const double size = page.style.angle;
    const double w = textWidth(content, size);
    const double h = (TEXT_ASCENT + TEXT_DESCENT) * size;
    const double half = std::hypot(w, h) / 2;
    // Away from the normal, across the ray.
    const double turn = (m.n.x * ray.y - m.n.y * ray.x) > 0 ? 1 : -1;
    const PixelPoint across = {-turn * ray.y, turn * ray.x};
    const double from = std::atan2(m.n.y, m.n.x);
    const double span = std::remainder(std::atan2(ray.y, ray.x) - from,
                                       2 * HALF_TURN);
    const auto at = [&](double part, double distance) {
        const double angle = from + part * span;
        return PixelPoint{m.p.x + distance * std::cos(angle),
                          m.p.y + distance * std::sin(angle)};
    };
    // In the angle: past the arc at each gap, then inside it.
    std::vector<PixelPoint> inAngle, pastRay;
    for (double gapMm : ANGLE_GAPS_MM)
        for (double part : ANGLE_IN)
            inAngle.push_back(at(part, m.radius + page.mm(gapMm) + half));
    for (double gapMm : ANGLE_GAPS_MM)
        for (double part : ANGLE_IN)
            if (m.radius - page.mm(gapMm) - half > 0)
                inAngle.push_back(at(part, m.radius - page.mm(gapMm) - half));
    for (double gapMm : ANGLE_GAPS_MM) {
        const double g = page.mm(gapMm);
        for (double part : ANGLE_PAST)
            pastRay.push_back(at(part, m.radius + g + half));
        const PixelPoint end = {m.p.x + m.radius * ray.x,
                                m.p.y + m.radius * ray.y};
        pastRay.push_back({end.x + (g + half) * across.x,
                           end.y + (g + half) * across.y});
    }
    const double nearest = page.mm(ANGLE_NEAREST_MM);
    const double clearance = page.mm(ANGLE_CLEARANCE_MM);
    // The fan's pale rays may run under it; nothing else may.
    Obstacles firm;
    firm.boxes = page.obstacles.boxes;
    for (const Obstacles::Segment &s : page.obstacles.segments)
        if (s.owner != "fan")
            firm.segments.push_back(s);
    const auto boxAt = [&](const PixelPoint &c) {
        return Box{c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
    };
    const auto fits = [&](const Box &b) {
        return within(b, page.plotBox()) && onRaysSide(m, b) &&
               toArc(page, b, id) <= nearest &&
               roomAround(b, firm, "") >= clearance;
    };
    const auto first = [&](const std::vector<PixelPoint> &centres,
                           bool angleOnly, Box &found) {
        for (const PixelPoint &c : centres)
            if ((!angleOnly || between(m.n, ray, {c.x - m.p.x, c.y - m.p.y})) &&
                fits(boxAt(c))) {
                found = boxAt(c);
                return true;
            }
        return false;
    };
    // The grid round the arc, nearest its middle first: made only when the
    // places above leave α none.
    std::vector<PixelPoint> grid;
    const auto aroundArc = [&]() -> const std::vector<PixelPoint> & {
        if (!grid.empty())
            return grid;
        const PixelPoint mid = at(0.5, m.radius);
        const double step = page.mm(ANGLE_GRID_MM);
        const double reach = m.radius + nearest + std::max(w, h);
        for (double dy = -reach; dy <= reach; dy += step)
            for (double dx = -reach; dx <= reach; dx += step)
                grid.push_back({m.p.x + dx, m.p.y + dy});
        std::stable_sort(grid.begin(), grid.end(),
                         [&](const PixelPoint &a, const PixelPoint &b) {
                             return std::hypot(a.x - mid.x, a.y - mid.y) <
                                    std::hypot(b.x - mid.x, b.y - mid.y);
                         });
        return grid;
    };
    Box best{};
    // None by its arc and clear: the tick marks show the equal angles and
    // the caption gives α.
    if (!first(inAngle, true, best) && !first(aroundArc(), true, best) &&
        !first(pastRay, false, best) && !first(aroundArc(), false, best))
        return;
    const Box halo = grown(best, page.mm(HALO_PADDING_MM));
    text(page.key(), id + "-label", "angle", best.x0,
         best.y1 - TEXT_DESCENT * size, size, INK, content,
         " font-style=\"italic\"", &halo);
    page.obstacles.boxes.push_back(best);
    page.texts.push_back(best);
}

} // namespace

RayStyle incidentStyle(const PrintStyle &style)
{
    return {INCIDENT, "arrow-incident", "", style.ray, ARROW_AT_HALF};
}

RayStyle reflectedStyle(const PrintStyle &style)
{
    return {REFLECTED, "arrow-reflected", style.reflectedDashes, style.ray,
            ARROW_AT_HALF};
}

RayStyle extensionStyle(const PrintStyle &style)
{
    return {REFLECTED, nullptr, style.extensionDashes, style.extension,
            ARROW_AT_HALF};
}

void writeRayMarkers(Page &page, bool fan)
{
    writeMarker(page, "arrow-incident", INCIDENT, page.style.arrow);
    writeMarker(page, "arrow-reflected", REFLECTED, page.style.arrow);
    if (fan) {
        writeMarker(page, "arrow-fan-incident", INCIDENT,
                    page.style.fanArrow);
        writeMarker(page, "arrow-fan-reflected", REFLECTED,
                    page.style.fanArrow);
    }
}

void writeExtension(Page &page, const Ray &ray)
{
    PixelPoint from, to;
    if (!visibleLine(page, ray.from, ray.to, true, true, from, to))
        return;
    const RayStyle style = extensionStyle(page.style);
    page.key() << "<path id=\"virtual-ray\" d=\""
               << pathData({from, to}, false) << "\" fill=\"none\" stroke=\""
               << style.colour << "\" stroke-width=\"" << number(style.width)
               << "\" stroke-dasharray=\"" << style.dashes << "\"/>\n";
    page.obstacles.segments.push_back({from, to, "virtual-ray"});
}

// The other rays of the fan, pale and thin under the chosen one; in the
// blank copy a small ring at each of their points of reflection instead.
void writeFan(Page &page, const FigureScene &scene)
{
    if (scene.fan.empty())
        return;
    const RayStyle incident = {INCIDENT, "arrow-fan-incident", "",
                               page.style.fan, ARROW_AT_HALF};
    const RayStyle reflected = {REFLECTED, "arrow-fan-reflected",
                                page.style.fanDashes, page.style.fan,
                                ARROW_AT_HALF};
    page.key() << "<g id=\"fan\" opacity=\"" << FAN_OPACITY << "\">\n";
    for (std::size_t i = 0; i < scene.fan.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        PixelPoint from, to;
        writeRay(page, page.key(), "fan-incident-" + n, scene.fan[i].incident,
                 incident, "fan", from, to);
        writeRay(page, page.key(), "fan-reflected-" + n,
                 scene.fan[i].reflected, reflected, "fan", from, to);
    }
    page.key() << "</g>\n";
    if (!page.options.blank)
        return;
    page.out << "<g id=\"points-to-draw\">\n";
    for (std::size_t i = 0; i < scene.fan.size(); ++i) {
        const PixelPoint p = page.frame.toPixel(scene.fan[i].incident.to);
        page.out << "<circle id=\"point-to-draw-" << i + 1 << "\" cx=\""
                 << number(p.x) << "\" cy=\"" << number(p.y) << "\" r=\""
                 << number(page.mm(FAN_POINT_MM)) << "\" fill=\"" << HALO
                 << "\" stroke=\"" << INK << "\" stroke-width=\""
                 << number(page.style.construction) << "\"/>\n";
    }
    page.out << "</g>\n";
}

// The law of reflection: the normal dotted through the point, an arc from
// it to each ray with its tick; the names come with the labels.
bool writeNormal(Page &page, const FigureScene &scene, ShownLine &normal)
{
    if (!scene.law.shown)
        return false;
    const AngleMarks m = angleMarks(page, scene);
    const double reach = page.mm(NORMAL_REACH_MM);
    double t0 = -reach, t1 = reach;
    if (!clipToFrame(page.frame, m.p, m.n, t0, t1))
        return false;
    normal = {"normal", ::text(TextKey::DrawingNormal), INK,
              {m.p.x + t0 * m.n.x, m.p.y + t0 * m.n.y},
              {m.p.x + t1 * m.n.x, m.p.y + t1 * m.n.y}};
    line(page.key(), "normal", normal.from, normal.to, INK, page.style.normal,
         " stroke-dasharray=\"" + page.style.normalDots +
             "\" stroke-linecap=\"round\"");
    page.obstacles.segments.push_back({normal.from, normal.to, "normal"});

    page.key() << "<g id=\"equal-angles\">\n";
    writeArc(page, "angle-incidence", m, m.n, m.back);
    writeArc(page, "angle-reflection", m, m.n, m.onward);
    page.key() << "</g>\n";
    return true;
}

void writeChosenRays(Page &page, const FigureScene &scene,
                     std::vector<ShownLine> &rays)
{
    RayStyle reflected = reflectedStyle(page.style);
    PixelPoint from, to;
    if (writeRay(page, page.key(), "incident-ray", scene.incident,
                 incidentStyle(page.style), "incident-ray", from, to))
        rays.push_back({"incident-ray", ::text(TextKey::DrawingIncidentRay),
                        INCIDENT, from, to});
    if (!scene.law.shown && !rays.empty())
        reflected.arrowAt = sharedArrowAt(
            page, scene.reflected,
            {(from.x + to.x) / 2, (from.y + to.y) / 2});
    if (writeRay(page, page.key(), "reflected-ray", scene.reflected,
                 reflected, "reflected-ray", from, to))
        rays.push_back({"reflected-ray", ::text(TextKey::DrawingReflectedRay),
                        REFLECTED, from, to});
}

void labelAngles(Page &page, const FigureScene &scene)
{
    const AngleMarks m = angleMarks(page, scene);
    labelArc(page, m, "angle-incidence", m.back);
    labelArc(page, m, "angle-reflection", m.onward);
}
