// The figure's scene from the program's own geometry: the curve sampled
// through the scenes' point functions, the foci, the point of reflection,
// the rays, the construction lines, the two equation texts exactly as a
// redraw writes them to the console with the line values behind them, the
// normal and the angles of the law of reflection, and the fan of rays.
#include "figure/scene_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "figure/program_name.h"
#include "figure/number_text.h"
#include "geometry/ellipse_geometry.h"
#include "geometry/hyperbola_geometry.h"
#include "geometry/parabola_geometry.h"
#include "geometry/ray_lines.h"
#include "geometry/scene_parameters.h"
#include "texts/texts.h"

FigureAnswers figureAnswersOf(Curve curve, const SceneParameters &r)
{
    FigureAnswers in;
    in.kind = curve;
    switch (curve) {
    case Curve::Ellipse:
        in.a = r.ellipseA;
        in.b = r.ellipseB;
        break;
    case Curve::Hyperbola:
        in.a = r.hyperbolaA;
        in.b = r.hyperbolaB;
        break;
    case Curve::Parabola:
        in.p = r.parabolaP;
        break;
    }
    in.angle = r.rayAngle;
    in.fraction = r.rayFraction;
    in.side = r.raySide;
    return in;
}

namespace {

constexpr int ELLIPSE_STEP_DEGREES = 1; // outline points, whole degrees
constexpr int BRANCH_SAMPLES = 400;     // points per hyperbola branch
constexpr int PARABOLA_SAMPLES = 300;   // points per half of the parabola
constexpr double REACH = 3.0;   // curves run this many times the scene's size
constexpr double RAY_SHOWN = 0.3; // reflected ray kept in view, of |QF2|
constexpr double FULL_TURN_DEGREES = 360;
constexpr double DEGREES_PER_RADIAN = 57.295779513082321;
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295; // exact, not the
                                                           // program's factor
constexpr double LEAST_ANGLE = 0.5; // degrees: smaller angles are not drawn
constexpr float FAN_HYPERBOLA_REACH = 0.9f; // highest fan fraction, at least
constexpr float FAN_PARABOLA_REACH = 2.0f;  // farthest fan fraction, at least

ModelPoint at(float x, float y)
{
    return {double(x), double(y)};
}

ModelPoint at(const Point2 &p)
{
    return {double(p.x), double(p.y)};
}

// The two lines, and their equation texts as a redraw writes them after
// the console's prefix.
void takeEquations(const RayLines &lines, FigureScene &figure)
{
    figure.incidentLine = lines.incident;
    figure.reflectedLine = lines.reflected;
    figure.incidentEquation = rayEquationText(lines.incident);
    figure.reflectedEquation = rayEquationText(lines.reflected);
}

double degreesBetween(const ModelPoint &u, const ModelPoint &v)
{
    const double cross = u.x * v.y - u.y * v.x;
    const double dot = u.x * v.x + u.y * v.y;
    return std::atan2(std::fabs(cross), dot) * DEGREES_PER_RADIAN;
}

// The normal at the point of reflection (the curve's gradient there) and
// the angles it makes with the rays as they are drawn: the incident ray
// back towards its source, the reflected ray onwards.
ReflectionLaw reflectionLaw(const FigureScene &figure, ModelPoint gradient)
{
    ReflectionLaw law;
    const ModelPoint p = figure.reflection.at;
    const ModelPoint back = {figure.incident.from.x - p.x,
                             figure.incident.from.y - p.y};
    const ModelPoint onward = {figure.reflected.to.x - figure.reflected.from.x,
                               figure.reflected.to.y - figure.reflected.from.y};
    const double length = std::hypot(gradient.x, gradient.y);
    if (!(length > 0) || !std::isfinite(length) ||
        !(std::hypot(back.x, back.y) > 0) ||
        !(std::hypot(onward.x, onward.y) > 0)) {
        law.why = text(TextKey::DrawingLawUndefined);
        return law;
    }
    law.normal = {gradient.x / length, gradient.y / length};
    if (law.normal.x * back.x + law.normal.y * back.y < 0)
        law.normal = {-law.normal.x, -law.normal.y};
    law.incidence = degreesBetween(law.normal, back);
    law.reflection = degreesBetween(law.normal, onward);
    if (figure.circle) {
        law.why = text(TextKey::DrawingLawCircle);
        return law;
    }
    if (law.incidence < LEAST_ANGLE) {
        law.why =
            formatText(TextKey::DrawingLawAlongNormal,
                       {degreesText(law.incidence, figureNumberStyle())});
        return law;
    }
    law.shown = true;
    return law;
}

// The fan's values of a parameter along a line of strike points: `count`
// values spread evenly over lo..hi, the one nearest the chosen value left
// out (the chosen ray is drawn on its own).
std::vector<float> fanValues(float lo, float hi, float chosen, int count)
{
    std::vector<float> values;
    for (int k = 0; k < count; ++k)
        values.push_back(count == 1 ? lo
                                    : lo + (hi - lo) * float(k) /
                                               float(count - 1));
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < values.size(); ++k)
        if (std::fabs(values[k] - chosen) <
            std::fabs(values[nearest] - chosen))
            nearest = k;
    values.erase(values.begin() + std::ptrdiff_t(nearest));
    return values;
}

double largestCoordinate(const std::vector<ModelPoint> &points)
{
    double most = 0;
    for (const ModelPoint &p : points)
        most = std::max({most, std::fabs(p.x), std::fabs(p.y)});
    return most;
}

// The curve where the float arithmetic keeps it finite: very large or very
// flat curves overflow far out, and the figure draws the runs in between.
std::vector<std::vector<ModelPoint>>
finiteRuns(const std::vector<std::vector<ModelPoint>> &pieces)
{
    std::vector<std::vector<ModelPoint>> runs;
    for (const std::vector<ModelPoint> &piece : pieces) {
        std::vector<ModelPoint> run;
        for (const ModelPoint &p : piece) {
            if (std::isfinite(p.x) && std::isfinite(p.y)) {
                run.push_back(p);
                continue;
            }
            if (run.size() > 1)
                runs.push_back(run);
            run.clear();
        }
        if (run.size() > 1)
            runs.push_back(run);
    }
    return runs;
}

bool isFinite(const ModelPoint &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool allFinite(const std::vector<ModelPoint> &points)
{
    for (const ModelPoint &p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    return true;
}

void buildEllipse(const FigureAnswers &in, int fanRays, FigureScene &figure)
{
    const float a = in.a;
    const float b = in.b;
    const EllipseGeometry e = ellipseGeometry(a, b, in.angle);
    figure.numbers = {Curve::Ellipse, a, b, e.c, 0, 0, in.angle, 0, 0};

    std::vector<ModelPoint> outline;
    for (int t = 0; t < 360; t += ELLIPSE_STEP_DEGREES)
        outline.push_back(at(ellipsePoint(a, b, float(t))));
    figure.curvePieces.push_back(outline);
    figure.curveClosed = true;

    const ModelPoint f1 = at(-e.c, 0.0f);
    const ModelPoint f2 = at(e.c, 0.0f);
    if (e.c == 0) {
        figure.foci.push_back(
            {"focus-1", text(TextKey::DrawingFociTogether), f1});
    } else {
        figure.foci.push_back(
            {"focus-1", text(TextKey::DrawingFirstFocus), f1});
        figure.foci.push_back(
            {"focus-2", text(TextKey::DrawingSecondFocus), f2});
    }
    const ModelPoint p = at(e.p);
    figure.reflection = {"reflection-point",
                         text(TextKey::DrawingEllipsePoint), p};
    figure.incident = {f1, p, false};
    figure.reflected = {p, f2, false};

    // The tangent through P with the scene's slope k (vertical at 0 and
    // 180 degrees, where k is infinite).
    const ModelPoint along = std::isfinite(e.k)
                                 ? ModelPoint{p.x + 1.0, p.y + double(e.k)}
                                 : ModelPoint{p.x, p.y + 1.0};
    figure.lines.push_back(
        {"tangent", text(TextKey::DrawingTangent), p, along});

    figure.mustShow = {at(a, 0), at(-a, 0), at(0, b), at(0, -b), f1, f2, p};

    // The same in exact arithmetic, for the printed numbers.
    const double c = std::sqrt(double(a) * a - double(b) * b);
    const double t = double(in.angle) * RADIANS_PER_DEGREE;
    figure.exactPoint = {double(a) * std::cos(t), double(b) * std::sin(t)};
    figure.incidentExact = {{-c, 0}, figure.exactPoint};
    figure.reflectedExact = {figure.exactPoint, {c, 0}};
    if (c > 0)
        figure.keyX = {{-c, "focus-1"}, {c, "focus-2"}};
    figure.keyX.push_back({-double(a), ""});
    figure.keyX.push_back({double(a), ""});
    figure.keyY = {{-double(b), ""}, {double(b), ""}};

    takeEquations(ellipseRayLines(e), figure);
    figure.circle = e.c == 0;
    figure.law = reflectionLaw(
        figure, {p.x / (double(a) * a), p.y / (double(b) * b)});

    // The fan: whole degrees spread evenly round the ellipse.
    for (int i = 1; i < fanRays; ++i) {
        const float angle = normaliseAngle(
            in.angle + float(std::lround(FULL_TURN_DEGREES * i / fanRays)));
        const ModelPoint q = at(ellipseGeometry(a, b, angle).p);
        figure.fan.push_back({{f1, q, false}, {q, f2, false}});
    }
}

void buildHyperbola(const FigureAnswers &in, int fanRays,
                    FigureScene &figure)
{
    const float a = in.a;
    const float b = in.b;
    const HyperbolaGeometry g =
        hyperbolaGeometry(a, b, in.fraction, in.side);
    figure.numbers = {Curve::Hyperbola, a, b, g.c, 0, 0, 0, in.fraction,
                     in.side};

    const ModelPoint f1 = at(-g.c, 0.0f);
    const ModelPoint f2 = at(g.c, 0.0f);
    const ModelPoint q = at(g.q);
    figure.foci.push_back({"focus-1", text(TextKey::DrawingFirstFocus), f1});
    figure.foci.push_back({"focus-2", text(TextKey::DrawingSecondFocus), f2});
    figure.reflection = {"reflection-point",
                         text(TextKey::DrawingHyperbolaPoint), q};
    figure.incident = {f1, q, false};
    // The reflected ray leaves Q straight away from F2; the dashed line
    // from Q back to F2 shows where it seems to come from.
    const ModelPoint away = {2 * q.x - f2.x, 2 * q.y - f2.y};
    figure.reflected = {q, away, true};
    figure.hasVirtual = true;
    figure.virtualRay = {q, f2, false};

    const ModelPoint origin = {0, 0};
    figure.lines.push_back({"asymptote-1", text(TextKey::DrawingAsymptotes),
                            origin, at(a, b)});
    figure.lines.push_back({"asymptote-2", "", origin, at(a, -b)});
    figure.polygons.push_back(
        {"asymptote-rectangle", {at(a, b), at(-a, b), at(-a, -b), at(a, -b)}});

    const ModelPoint shown = {q.x + RAY_SHOWN * (q.x - f2.x),
                              q.y + RAY_SHOWN * (q.y - f2.y)};
    figure.mustShow = {at(a, b), at(-a, -b), f1, f2, q, shown};

    // The fan: fractions spread evenly from below the axis to above it.
    const float chosen = in.side == -1 ? -in.fraction : in.fraction;
    const float most = std::max(FAN_HYPERBOLA_REACH, in.fraction);
    if (fanRays > 0)
        for (float t : fanValues(-most, most, chosen, fanRays)) {
            const ModelPoint point =
                at(hyperbolaGeometry(a, b, std::fabs(t), t < 0 ? -1 : 1).q);
            if (!isFinite(point))
                continue; // beyond what the float arithmetic holds
            const ModelPoint onward = {2 * point.x - f2.x,
                                       2 * point.y - f2.y};
            figure.fan.push_back({{f1, point, false}, {point, onward, true}});
            figure.mustShow.push_back(point);
        }

    // Both branches, sampled evenly along the curve (y = b sinh u).
    const double reach = REACH * largestCoordinate(figure.mustShow);
    const double uMost = std::asinh(reach / double(b));
    std::vector<ModelPoint> right, left;
    for (int i = 0; i <= BRANCH_SAMPLES; ++i) {
        const double u = -uMost + 2 * uMost * i / BRANCH_SAMPLES;
        const float y = static_cast<float>(double(b) * std::sinh(u));
        const float x = hyperbolaBranchAbscissa(a, b, y);
        right.push_back(at(x, y));
        left.push_back(at(-x, y));
    }
    figure.curvePieces = {right, left};

    // The same in exact arithmetic, for the printed numbers.
    const double c = std::hypot(double(a), double(b));
    const double y1 = double(in.fraction) * c;
    const double x1 = double(a) * std::sqrt(y1 * y1 / (double(b) * b) + 1);
    figure.exactPoint = {-x1, in.side == -1 ? -y1 : y1};
    figure.incidentExact = {{-c, 0}, figure.exactPoint};
    figure.reflectedExact = {figure.exactPoint, {c, 0}};
    figure.keyX = {{-c, "focus-1"}, {c, "focus-2"}, {-double(a), ""},
                   {double(a), ""}};
    figure.keyY = {{-double(b), ""}, {double(b), ""}};

    takeEquations(hyperbolaRayLines(g), figure);
    figure.law = reflectionLaw(
        figure, {q.x / (double(a) * a), -q.y / (double(b) * b)});
}

void buildParabola(const FigureAnswers &in, int fanRays, FigureScene &figure)
{
    const float p = in.p;
    const ParabolaGeometry g = parabolaGeometry(p, in.fraction);
    const float h = g.focus;
    figure.numbers = {Curve::Parabola, 0, 0, 0, p, h, 0, in.fraction, 0};

    const ModelPoint f = at(h, 0.0f);
    const ModelPoint r = at(g.r);
    figure.foci.push_back({"focus", text(TextKey::DrawingFocus), f});
    figure.reflection = {"reflection-point",
                         text(TextKey::DrawingParabolaPoint), r};
    figure.incident = {f, r, false};
    // The reflected ray runs parallel to the axis, the way the window
    // draws it.
    figure.reflected = {r, {r.x + double(g.reflectedDirection), r.y}, true};
    figure.lines.push_back({"directrix", text(TextKey::DrawingDirectrix),
                            at(-h, 0.0f), at(-h, 1.0f)});

    // The vertex, the focus, the ends of the chord through the focus
    // (h, +-P), the directrix's foot and R.
    figure.mustShow = {{0, 0}, f, at(h, std::fabs(p)), at(h, -std::fabs(p)),
                      at(-h, 0.0f), r};

    // The fan: the points of reflection spread evenly along the curve's
    // height over both halves, below the axis as the program strikes it
    // (the fractions growing as the squares 1, 4, 9, ...) and their mirror
    // images above it; the one nearest the chosen ray left out.
    const float most = std::sqrt(std::max(FAN_PARABOLA_REACH, in.fraction));
    std::vector<float> heights;
    if (fanRays > 0)
        heights = fanValues(-most, most, -std::sqrt(in.fraction), fanRays);
    for (float height : heights) {
        const float t = height * height;
        const ParabolaGeometry fanGeometry = parabolaGeometry(p, t);
        ModelPoint point = at(fanGeometry.r);
        if (height > 0)
            point.y = -point.y; // the upper half, by symmetry
        if (!isFinite(point))
            continue; // beyond what the float arithmetic holds
        const ModelPoint onward = {
            point.x + double(fanGeometry.reflectedDirection), point.y};
        figure.fan.push_back({{f, point, false}, {point, onward, true}});
        figure.mustShow.push_back(point);
    }

    // The visible part: abscissas from the vertex out to where the curve
    // leaves the reach, spaced so that the ordinates are even; one piece,
    // the lower half in to the vertex (i <= 0), then the upper half out.
    const double reach = REACH * largestCoordinate(figure.mustShow);
    const double xEnd = std::min(reach, reach * reach / (2 * std::fabs(p))) *
                        (p > 0 ? 1 : -1);
    std::vector<ModelPoint> curve;
    for (int i = -PARABOLA_SAMPLES; i <= PARABOLA_SAMPLES; ++i) {
        const double t = double(std::abs(i)) / PARABOLA_SAMPLES;
        const float x = static_cast<float>(xEnd * t * t);
        if (!parabolaHasPointAt(p, x))
            continue;
        const float y = parabolaOrdinate(p, x);
        curve.push_back(at(x, i <= 0 ? -y : y));
    }
    figure.curvePieces = {curve};

    // The same in exact arithmetic, for the printed numbers.
    const double focus = double(p) / 2;
    const double x1 = focus * double(in.fraction);
    figure.exactPoint = {x1, -std::sqrt(2 * double(p) * x1)};
    figure.incidentExact = {{focus, 0}, figure.exactPoint};
    figure.reflectedExact = {
        figure.exactPoint,
        {x1 + double(g.reflectedDirection), figure.exactPoint.y}};
    figure.keyX = {{focus, "focus"}, {-focus, ""}};

    takeEquations(parabolaRayLines(g), figure);
    // y^2 - 2 P x = 0 has the gradient (-2 P, 2 y).
    figure.law = reflectionLaw(figure, {-double(p), r.y});
}

} // namespace

bool buildFigureScene(const FigureAnswers &answers, int fanRays,
                      FigureScene &figure, std::string &message)
{
    figure = FigureScene();
    switch (answers.kind) {
    case Curve::Ellipse: buildEllipse(answers, fanRays, figure); break;
    case Curve::Hyperbola: buildHyperbola(answers, fanRays, figure); break;
    case Curve::Parabola: buildParabola(answers, fanRays, figure); break;
    }

    const bool whole = figure.curvePieces.size() == 1 &&
                       allFinite(figure.curvePieces.front());
    figure.curvePieces = finiteRuns(figure.curvePieces);
    figure.curveClosed = figure.curveClosed && whole;
    figure.size = largestCoordinate(figure.mustShow);
    if (!allFinite(figure.mustShow)) {
        message = programMessage(text(TextKey::FigureTooLarge));
        return false;
    }
    return true;
}
