// The law of reflection over the canvas (see overlay.h).
#include "overlay.h"

#include <algorithm>
#include <cmath>

#include "figure/number_text.h"
#include "figure/scene_model.h"
#include "geometry/curve.h"
#include "label_places.h"
#include "texts/texts.h"

namespace {

// Turns a figure's scene model into lines, arcs and name positions in canvas pixels. sceneFigure
// builds the model from a record; buildOverlay and raysOf read it without changing it.
// buildOverlay first tells LabelPlaces what the names should keep off, then places the names one
// by one, and each placed name becomes an obstacle for the next, so the order of the calls decides
// which name has the freest choice. addLaw measures its arcs from the strike point and the rays,
// so both must be in the overlay before it runs.
constexpr double CANVAS_MARGIN = 20;  // pixels a line runs past the canvas
constexpr double FAR_ALONG = 1e6;     // a ray to the frame, in its lengths
constexpr double NORMAL_REACH = 80;   // pixels each side of the strike point
constexpr double ARC_MOST = 34;       // pixels: an arc's radius at most,
constexpr double ARC_LEAST = 14;      // at least,
constexpr double ARC_SHARE = 0.4;     // and this share of the shorter ray
constexpr double FOCUS_RADIUS = 4;    // pixels, the rings the page draws
constexpr double STRIKE_RADIUS = 6;
constexpr double POINT_NAME_SIZE = 16; // pixels
constexpr double NAME_SIZE = 15;
constexpr double NAME_GAP = 4;        // pixels between a name and its thing
constexpr double LEGEND_INSET = 10;   // pixels from the canvas's corner
constexpr double RAY_REACH = 1000;    // model units, a ray to the frame
constexpr double DEGREES = 57.295779513082321; // per radian
constexpr double ANGLE_TURNS[] = {0, 25, -25, 50, -50}; // degrees off the
                                                         // bisector
constexpr double INSIDE_SHARE = 0.7; // at most this share of the half-angle
constexpr double ALONG_A_LINE[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8};
constexpr double FARTHER[] = {0, 1, 2.5}; // name sizes farther out, in turn
constexpr double FULL_TURN_RADIANS = 6.283185307179586;
constexpr int ARC_PIECES = 8; // an arc as lines, for the names to avoid


bool finite(CanvasPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// t counts lengths of d: pixels when d is a unit vector, a share of the line when d is its whole
// extent. The callers below use it both ways.
CanvasPoint along(CanvasPoint a, CanvasPoint d, double t)
{
    return {a.x + d.x * t, a.y + d.y * t};
}

// A vector of no length stays {0, 0} instead of being divided by zero; byAnAngle tests for exactly
// that result.
CanvasPoint unit(CanvasPoint d)
{
    const double length = std::hypot(d.x, d.y);
    return length > 0 ? CanvasPoint{d.x / length, d.y / length}
                      : CanvasPoint{0, 0};
}

// With y pointing down, positive degrees turn clockwise on the canvas: (1, 0) turned by 90 becomes
// (0, 1), which points down.
CanvasPoint turned(CanvasPoint d, double degrees)
{
    const double r = degrees / DEGREES;
    return {d.x * std::cos(r) - d.y * std::sin(r),
            d.x * std::sin(r) + d.y * std::cos(r)};
}

Box canvasBox(const CanvasView &view, double margin)
{
    const Viewport &v = view.viewport;
    return {v.x - margin, v.y - margin, v.x + v.width + margin,
            v.y + v.height + margin};
}

// The shown part of the line from `start` along `direction` (pixels) for
// t in [from, to].
bool shownLine(const CanvasView &view, CanvasPoint start,
               CanvasPoint direction, double from, double to,
               OverlayLine &line)
{
    // A direction of no length gives no line, and values that are not finite are stopped before
    // the clipping. On either refusal `line` keeps the ends it had.
    if (!finite(start) || !finite(direction) ||
        !(std::hypot(direction.x, direction.y) > 0))
        return false;
    // `from` and `to` are this function's own copies; the clipping narrows them to the part inside
    // the grown canvas, and the two ends are computed from what remains.
    if (!clipToBox(canvasBox(view, CANVAS_MARGIN), start, direction, from,
                   to))
        return false;
    line.from = along(start, direction, from);
    line.to = along(start, direction, to);
    return true;
}

// The direction is the ray's full extent in pixels, so t = 1 is ray.to. A ray that runs to the
// frame goes on far past it and is cut by the canvas box instead.
bool rayLine(const CanvasView &view, const Ray &ray, OverlayLine &line)
{
    const CanvasPoint from = canvasPoint(view, ray.from);
    const CanvasPoint to = canvasPoint(view, ray.to);
    return shownLine(view, from, {to.x - from.x, to.y - from.y}, 0,
                     ray.toFrame ? FAR_ALONG : 1, line);
}

// How far a name's box reaches from its centre in the direction d (unit).
double reachOfName(const std::string &text, double size, CanvasPoint d)
{
    // The box is centred on the origin, so x1 and y1 are half its width and height. Straight up, d
    // = (0, -1), the reach is half the height; sideways it is half the width. A centre moved out
    // by the reach plus a gap leaves the whole box beyond that gap.
    const PixelBox b = labelBox(text, size, {0, 0});
    return std::fabs(d.x) * b.x1 + std::fabs(d.y) * b.y1;
}

// Places round a point for its name: up and to the right first.
std::vector<CanvasPoint> roundAPoint(CanvasPoint at, double radius,
                                     const std::string &text, double size)
{
    std::vector<CanvasPoint> places;
    for (double out : FARTHER)
        for (int eighth : {7, 1, 5, 3, 6, 2, 0, 4}) {
            const CanvasPoint d = turned({1, 0}, 45.0 * eighth);
            // For a strike point (radius 6) named at size 16, the second round starts at 6 + 4 +
            // 16 = 26 pixels, plus the reach of the name in that direction.
            places.push_back(along(at, d,
                                   radius + NAME_GAP + out * size +
                                       reachOfName(text, size, d)));
        }
    return places;
}

// Places beside a line, along its shown part, either side.
std::vector<CanvasPoint> besideALine(const OverlayLine &line,
                                     const std::string &text, double size)
{
    const CanvasPoint d = {line.to.x - line.from.x, line.to.y - line.from.y};
    // Perpendicular to the line and of unit length, so that the gap below counts pixels, while d
    // keeps its full length so that t is a share of the line.
    CanvasPoint side = unit({d.y, -d.x});
    // Smaller y is higher on the canvas. A line from right to left gives (0, 1) here and is
    // flipped to (0, -1), so the first side offered does not depend on which way the line runs.
    if (side.y > 0)
        side = {-side.x, -side.y}; // above first
    std::vector<CanvasPoint> places;
    for (double out : FARTHER) {
        const double gap = NAME_GAP + out * size + reachOfName(text, size, side);
        // At each distance the middle of the line comes first, then points ever nearer its ends,
        // each with the upper side before the lower.
        for (double t : ALONG_A_LINE)
            for (double s : {1.0, -1.0})
                places.push_back(along(along(line.from, d, t), side, s * gap));
    }
    return places;
}

// u and v must be unit vectors for the two ends to lie `radius` pixels from `at`.
OverlayArc arc(const std::string &id, CanvasPoint at, CanvasPoint u,
               CanvasPoint v, double radius)
{
    OverlayArc a;
    a.id = id;
    a.radius = radius;
    a.from = along(at, u, radius);
    a.to = along(at, v, radius);
    // The sign of the cross product with y down: from u = (1, 0) to v = (0, 1) it is 1, a
    // clockwise turn on the canvas.
    a.clockwise = u.x * v.y - u.y * v.x > 0;
    return a;
}

std::vector<CanvasPoint> arcPoints(CanvasPoint at, const OverlayArc &a)
{
    const double from = std::atan2(a.from.y - at.y, a.from.x - at.x);
    // The remainder brings the difference into half a turn either way, so the points follow the
    // shorter arc. From 170 to -170 degrees the plain difference is -340, which becomes 20.
    const double turn = std::remainder(
        std::atan2(a.to.y - at.y, a.to.x - at.x) - from, FULL_TURN_RADIANS);
    std::vector<CanvasPoint> points;
    // Both ends are included: nine points make the eight pieces.
    for (int i = 0; i <= ARC_PIECES; ++i) {
        const double t = from + turn * i / ARC_PIECES;
        points.push_back({at.x + a.radius * std::cos(t),
                          at.y + a.radius * std::sin(t)});
    }
    return points;
}

// Places for an angle's name, inside the angle it names: on its bisector
// past the arc, then turned off it as far as the angle leaves room, then
// farther out.
std::vector<CanvasPoint> byAnAngle(CanvasPoint at, CanvasPoint u,
                                   CanvasPoint v, double radius,
                                   const std::string &text, double size)
{
    // The sum of two unit vectors points along their bisector. Opposite vectors cancel to zero and
    // have no single bisector, so u stands in for it.
    CanvasPoint middle = unit({u.x + v.x, u.y + v.y});
    if (middle.x == 0 && middle.y == 0)
        middle = u;
    const CanvasPoint a = unit(u), b = unit(v);
    // Rounding can push the product of two unit vectors just past 1, where acos would give NaN;
    // the clamp prevents that.
    const double halfAngle =
        0.5 * DEGREES * std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0, 1.0));
    std::vector<CanvasPoint> places;
    for (double out : FARTHER)
        for (double degrees : ANGLE_TURNS) {
            // For a right angle the half-angle is 45 and the limit 31.5 degrees, so 0, 25 and -25
            // stay and the turns of 50 are dropped. The turn of 0 passes for every angle, so the
            // list is never empty.
            if (std::fabs(degrees) > INSIDE_SHARE * halfAngle)
                continue;
            const CanvasPoint d = turned(middle, degrees);
            places.push_back(along(at, d,
                                   radius + NAME_GAP + out * size +
                                       reachOfName(text, size, d)));
        }
    return places;
}

// The lines the program draws, for the names to keep off: the curve, the
// axes, the construction lines and the dashed line.
void addDrawnLines(const CanvasView &view, const FigureScene &figure,
                   LabelPlaces &places)
{
    for (const std::vector<ModelPoint> &piece : figure.curvePieces) {
        std::vector<CanvasPoint> points;
        for (const ModelPoint &p : piece)
            points.push_back(canvasPoint(view, p));
        // The piece does not repeat its first point, so the closing side is added here; otherwise
        // names could cover it at no cost.
        if (figure.curveClosed && !points.empty())
            points.push_back(points.front());
        places.addPolyline(points, FAINT_LINE);
    }
    OverlayLine shown;
    // Two points only give the direction. The line is followed far both ways and then cut to the
    // canvas, so it counts as an obstacle even where neither point is in view.
    const auto wholeLine = [&](ModelPoint a, ModelPoint b) {
        const CanvasPoint pa = canvasPoint(view, a);
        const CanvasPoint pb = canvasPoint(view, b);
        if (shownLine(view, pa, {pb.x - pa.x, pb.y - pa.y}, -FAR_ALONG,
                      FAR_ALONG, shown))
            places.addSegment(shown.from, shown.to, PLAIN_LINE);
    };
    // The two axes, through the model's origin.
    wholeLine({0, 0}, {1, 0});
    wholeLine({0, 0}, {0, 1});
    for (const ConstructionLine &c : figure.lines)
        wholeLine(c.a, c.b);
    // Added at the default weight, the same as the rays, so it costs more to cover than the axes
    // and construction lines above.
    if (figure.hasVirtual && rayLine(view, figure.virtualRay, shown))
        places.addSegment(shown.from, shown.to);
}

// Fills in the normal, the two arcs with their letters and the legend. The outcome is left in
// overlay.lawShown, which buildOverlay reads before it names the normal.
void addLaw(const CanvasView &view, const FigureScene &figure,
            LabelPlaces &places, Overlay &overlay)
{
    const ReflectionLaw &law = figure.law;
    overlay.lawShown = law.shown;
    overlay.lawWhy = law.why;
    if (!law.shown)
        return;
    const CanvasPoint at = overlay.strike.at;
    const CanvasPoint n = canvasDirection(view, law.normal);
    const Ray &in = figure.incident;
    const Ray &out = figure.reflected;
    // Runs against the incident ray, towards where it comes from, so that both arcs open from the
    // normal at the strike point.
    const CanvasPoint back = canvasDirection(
        view, {in.from.x - in.to.x, in.from.y - in.to.y});
    const CanvasPoint onward = canvasDirection(
        view, {out.to.x - out.from.x, out.to.y - out.from.y});
    overlay.normal.id = "normal";
    // When the canvas shows nothing of the normal, the whole law is withdrawn, though the model
    // had it: no arcs, no legend, and lawWhy stays as the model gave it.
    if (!shownLine(view, at, n, -NORMAL_REACH, NORMAL_REACH, overlay.normal)) {
        overlay.lawShown = false;
        return;
    }
    places.addSegment(overlay.normal.from, overlay.normal.to);

    // The arcs fit the shorter of the two rays' shown parts.
    double shorter = ARC_MOST / ARC_SHARE;
    // The strike point may be either end of a ray, so the farther end gives the shown length.
    for (const OverlayLine &ray : overlay.rays)
        shorter = std::min(shorter, std::max(std::hypot(ray.from.x - at.x,
                                                        ray.from.y - at.y),
                                             std::hypot(ray.to.x - at.x,
                                                        ray.to.y - at.y)));
    // A shorter ray of 50 pixels gives a radius of 20; one of 20 pixels would give 8 and is raised
    // to 14.
    const double radius = std::clamp(ARC_SHARE * shorter, ARC_LEAST, ARC_MOST);
    overlay.incidence = arc("angle-incidence", at, n, back, radius);
    overlay.reflection = arc("angle-reflection", at, n, onward, radius);
    places.addPolyline(arcPoints(at, overlay.incidence));
    places.addPolyline(arcPoints(at, overlay.reflection));

    // The values in the top left corner, each angle's letter by its arc.
    const std::string legend =
        formatText(TextKey::PageAngleValues,
                   {degreesText(law.incidence), degreesText(law.reflection)});
    // Measured round the origin, so x0 and y0 are negative. With x0 = -40 the centre goes 50
    // pixels from the canvas's left edge and the text begins 10 pixels in.
    const PixelBox box = labelBox(legend, NAME_SIZE, {0, 0});
    overlay.legend = {legend,
                      {view.viewport.x + LEGEND_INSET - box.x0,
                       view.viewport.y + LEGEND_INSET - box.y0},
                      NAME_SIZE};
    // The legend has a fixed place and does not go through place(), so it is made an obstacle by
    // hand, before the letters are placed.
    places.addBox(labelBox(legend, NAME_SIZE, overlay.legend.at));
    // The arcs are held by reference, so the loop below writes the labels into the overlay itself.
    const struct {
        OverlayArc &arc;
        const char *letter;
        CanvasPoint ray;
    } angles[] = {
        {overlay.incidence, text(TextKey::PageAngleIncidence), back},
        {overlay.reflection, text(TextKey::PageAngleReflection), onward},
    };
    for (const auto &angle : angles)
        angle.arc.label = {angle.letter,
                           places.place(angle.letter, NAME_SIZE,
                                        byAnAngle(at, n, angle.ray, radius,
                                                  angle.letter, NAME_SIZE)),
                           NAME_SIZE};
}

void nameLine(LabelPlaces &places, OverlayLine &line, const std::string &text)
{
    line.label = {text, places.place(text, NAME_SIZE,
                                     besideALine(line, text, NAME_SIZE)),
                  NAME_SIZE};
}

} // namespace

// For a curveKind that names no curve the scene is not built at all, and `why` stays empty;
// otherwise buildFigureScene decides whether it is built.
SceneFigure sceneFigure(const SceneParameters &record)
{
    SceneFigure made;
    const std::optional<Curve> curve = curveOf(record.curveKind);
    made.built = curve && buildFigureScene(figureAnswersOf(*curve, record), 0,
                                           made.figure, made.why);
    return made;
}

Overlay buildOverlay(const SceneFigure &model, const CanvasView &view)
{
    Overlay overlay;
    overlay.why = model.why;
    // An overlay that is not drawn carries the reason and nothing else.
    if (!model.built)
        return overlay;
    const FigureScene &figure = model.figure;
    overlay.drawn = true;
    const Viewport &v = view.viewport;
    LabelPlaces places({v.x, v.y, v.x + v.width, v.y + v.height});
    addDrawnLines(view, figure, places);

    // Just the text of the label is set for now. Its place and size come from namePoint, once all
    // lines and rings are known as obstacles.
    for (const MarkedPoint &f : figure.foci)
        overlay.foci.push_back({f.id, canvasPoint(view, f.at), {f.label, {}, 0}});
    overlay.strike = {figure.reflection.id,
                      canvasPoint(view, figure.reflection.at),
                      {figure.reflection.label, {}, 0}};
    // One variable serves both rays and the directrix below, so its id is set before each use. A
    // ray with no shown part is left out, so `rays` may hold two, one or none, and later code
    // tells them apart by id, not by position.
    OverlayLine line;
    line.id = "incident-ray";
    if (rayLine(view, figure.incident, line))
        overlay.rays.push_back(line);
    line.id = "reflected-ray";
    if (rayLine(view, figure.reflected, line))
        overlay.rays.push_back(line);
    for (const OverlayLine &ray : overlay.rays)
        places.addSegment(ray.from, ray.to);
    // The construction lines are already obstacles from addDrawnLines; here the directrix is
    // picked out to be named. Its text waits in the label until the last loop.
    for (const ConstructionLine &c : figure.lines) {
        if (c.id != "directrix")
            continue;
        const CanvasPoint a = canvasPoint(view, c.a);
        const CanvasPoint b = canvasPoint(view, c.b);
        line.id = c.id;
        if (shownLine(view, a, {b.x - a.x, b.y - a.y}, -FAR_ALONG, FAR_ALONG,
                      line)) {
            line.label.text = c.label;
            overlay.lines.push_back(line);
        }
    }
    // The ring is taken as the square around it, since obstacles are lines or boxes.
    const auto ring = [&](const OverlayPoint &p, double radius) {
        places.addBox({p.at.x - radius, p.at.y - radius, p.at.x + radius,
                       p.at.y + radius});
    };
    for (const OverlayPoint &f : overlay.foci)
        ring(f, FOCUS_RADIUS);
    ring(overlay.strike, STRIKE_RADIUS);

    // Names, the most needed first.
    const auto namePoint = [&](OverlayPoint &p, double radius) {
        p.label.size = POINT_NAME_SIZE;
        p.label.at = places.place(
            p.label.text, POINT_NAME_SIZE,
            roundAPoint(p.at, radius, p.label.text, POINT_NAME_SIZE));
    };
    namePoint(overlay.strike, STRIKE_RADIUS);
    for (OverlayPoint &f : overlay.foci)
        namePoint(f, FOCUS_RADIUS);
    // Comes before the names of the rays, so the legend and the angles' letters, which have little
    // room to move, claim their places first.
    addLaw(view, figure, places, overlay);
    for (OverlayLine &ray : overlay.rays)
        nameLine(places, ray,
                 text(ray.id == "incident-ray" ? TextKey::DrawingIncidentRay
                                               : TextKey::DrawingReflectedRay));
    // Read from the overlay, not from the model, because addLaw may have cleared it.
    if (overlay.lawShown) {
        const std::string normalName = text(TextKey::DrawingNormal);
        const CanvasPoint n = unit({overlay.normal.to.x - overlay.strike.at.x,
                                    overlay.normal.to.y - overlay.strike.at.y});
        std::vector<CanvasPoint> ends;
        // The places past either end of the normal come first, at 80 + 4 pixels from the strike
        // point plus the name's reach; the places beside the line follow.
        for (double s : {1.0, -1.0}) {
            const CanvasPoint d = {s * n.x, s * n.y};
            ends.push_back(along(overlay.strike.at, d,
                                 NORMAL_REACH + NAME_GAP +
                                     reachOfName(normalName, NAME_SIZE, d)));
        }
        for (const CanvasPoint &p : besideALine(overlay.normal, normalName,
                                                NAME_SIZE))
            ends.push_back(p);
        overlay.normal.label = {normalName,
                                places.place(normalName, NAME_SIZE, ends),
                                NAME_SIZE};
    }
    // The text passed in is the line's own label. nameLine builds the whole new label before it
    // replaces the old one, so the text is still there to be read.
    for (OverlayLine &l : overlay.lines)
        nameLine(places, l, l.label.text);
    return overlay;
}

// When the model was not built, `ray` is left as it was.
bool raysOf(const SceneFigure &model, KeptRay &ray)
{
    if (!model.built)
        return false;
    const FigureScene &figure = model.figure;
    const auto segment = [](const Ray &r) {
        RaySegment s = {r.from, r.to};
        const double length = std::hypot(r.to.x - r.from.x, r.to.y - r.from.y);
        // Stretched to 1000 units from its start, keeping its direction: (0, 0) to (3, 4) has
        // length 5 and ends at (600, 800). A ray of no length keeps its own end, which avoids a
        // division by zero.
        if (r.toFrame && length > 0)
            s.to = {r.from.x + (r.to.x - r.from.x) * RAY_REACH / length,
                    r.from.y + (r.to.y - r.from.y) * RAY_REACH / length};
        return s;
    };
    ray = {segment(figure.incident), segment(figure.reflected)};
    return true;
}
