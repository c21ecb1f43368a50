// The figure's scene from the program's own geometry: the curve sampled
// through the scenes' point functions, the foci, the point of reflection,
// the rays, the construction lines, and the two equation texts exactly as
// a redraw writes them to the console.
#include "figure/scene_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "scene_parameters.h"
#include "scenes/ellipse_geometry.h"
#include "scenes/hyperbola_geometry.h"
#include "scenes/parabola_geometry.h"
#include "scenes/ray_lines.h"

namespace {

constexpr int ELLIPSE_STEP_DEGREES = 1; // outline points, whole degrees
constexpr int BRANCH_SAMPLES = 400;     // points per hyperbola branch
constexpr int PARABOLA_SAMPLES = 300;   // points per half of the parabola
constexpr double REACH = 3.0;   // curves run this many times the scene's size
constexpr double RAY_SHOWN = 0.3; // reflected ray kept in view, of |QF2|
const char *const CONSOLE_PREFIX = "Jednacina zraka --- ";

ModelPoint at(float x, float y)
{
    return {double(x), double(y)};
}

ModelPoint at(const Point2 &p)
{
    return {double(p.x), double(p.y)};
}

// Splits the console writer's two lines into the texts after the prefix.
void takeEquations(const std::string &console, FigureScene &figure)
{
    std::istringstream lines(console);
    std::string line;
    std::vector<std::string> texts;
    while (std::getline(lines, line))
        if (line.rfind(CONSOLE_PREFIX, 0) == 0)
            texts.push_back(line.substr(std::string(CONSOLE_PREFIX).size()));
    if (texts.size() == 2) {
        figure.incidentEquation = texts[0];
        figure.reflectedEquation = texts[1];
    }
}

// The console lines a redraw writes, from the scenes' own writer.
std::string consoleLines(std::int32_t curveKind, const RayLines &lines)
{
    std::ostringstream out;
    writeRayEquations(out, curveKind, lines);
    return out.str();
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

bool allFinite(const std::vector<ModelPoint> &points)
{
    for (const ModelPoint &p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    return true;
}

void buildEllipse(const FigureAnswers &in, FigureScene &figure)
{
    const float a = in.a;
    const float b = in.b;
    const EllipseGeometry e = ellipseGeometry(a, b, in.angle);
    figure.numbers = {CurveKind::Ellipse, a, b, e.c, 0, 0, in.angle, 0, 0};

    std::vector<ModelPoint> outline;
    for (int t = 0; t < 360; t += ELLIPSE_STEP_DEGREES)
        outline.push_back(at(ellipsePoint(a, b, float(t))));
    figure.curvePieces.push_back(outline);
    figure.curveClosed = true;

    const ModelPoint f1 = at(-e.c, 0.0f);
    const ModelPoint f2 = at(e.c, 0.0f);
    if (e.c == 0) {
        figure.foci.push_back({"focus-1", "F₁ = F₂", f1});
    } else {
        figure.foci.push_back({"focus-1", "F₁", f1});
        figure.foci.push_back({"focus-2", "F₂", f2});
    }
    const ModelPoint p = at(e.p);
    figure.reflection = {"reflection-point", "P", p};
    figure.incident = {f1, p, false};
    figure.reflected = {p, f2, false};

    // The tangent through P with the scene's slope k (vertical at 0 and
    // 180 degrees, where k is infinite).
    const ModelPoint along = std::isfinite(e.k)
                                 ? ModelPoint{p.x + 1.0, p.y + double(e.k)}
                                 : ModelPoint{p.x, p.y + 1.0};
    figure.lines.push_back({"tangent", "tangenta", p, along});

    figure.mustShow = {at(a, 0), at(-a, 0), at(0, b), at(0, -b), f1, f2, p};

    takeEquations(consoleLines(CURVE_ELLIPSE, ellipseRayLines(e)), figure);
}

void buildHyperbola(const FigureAnswers &in, FigureScene &figure)
{
    const float a = in.a;
    const float b = in.b;
    const HyperbolaGeometry g =
        hyperbolaGeometry(a, b, in.fraction, in.side);
    figure.numbers = {CurveKind::Hyperbola, a, b, g.c, 0, 0, 0, in.fraction,
                     in.side};

    const ModelPoint f1 = at(-g.c, 0.0f);
    const ModelPoint f2 = at(g.c, 0.0f);
    const ModelPoint q = at(g.q);
    figure.foci.push_back({"focus-1", "F₁", f1});
    figure.foci.push_back({"focus-2", "F₂", f2});
    figure.reflection = {"reflection-point", "Q", q};
    figure.incident = {f1, q, false};
    // The reflected ray leaves Q straight away from F2; the dashed line
    // from Q back to F2 shows where it seems to come from.
    const ModelPoint away = {2 * q.x - f2.x, 2 * q.y - f2.y};
    figure.reflected = {q, away, true};
    figure.hasVirtual = true;
    figure.virtualRay = {q, f2, false};

    const ModelPoint origin = {0, 0};
    figure.lines.push_back({"asymptote-1", "asimptote", origin,
                           at(a, b)});
    figure.lines.push_back({"asymptote-2", "", origin, at(a, -b)});
    figure.polygons.push_back(
        {"asymptote-rectangle", {at(a, b), at(-a, b), at(-a, -b), at(a, -b)}});

    const ModelPoint shown = {q.x + RAY_SHOWN * (q.x - f2.x),
                              q.y + RAY_SHOWN * (q.y - f2.y)};
    figure.mustShow = {at(a, b), at(-a, -b), f1, f2, q, shown};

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

    takeEquations(consoleLines(CURVE_HYPERBOLA, hyperbolaRayLines(g)), figure);
}

void buildParabola(const FigureAnswers &in, FigureScene &figure)
{
    const float p = in.p;
    const ParabolaGeometry g = parabolaGeometry(p, in.fraction);
    const float h = g.focus;
    figure.numbers = {CurveKind::Parabola, 0, 0, 0, p, h, 0, in.fraction, 0};

    const ModelPoint f = at(h, 0.0f);
    const ModelPoint r = at(g.r);
    figure.foci.push_back({"focus", "F", f});
    figure.reflection = {"reflection-point", "R", r};
    figure.incident = {f, r, false};
    // The reflected ray runs parallel to the axis, the way the window
    // draws it.
    figure.reflected = {r, {r.x + double(g.reflectedDirection), r.y}, true};
    figure.lines.push_back({"directrix", "direktrisa", at(-h, 0.0f),
                           at(-h, 1.0f)});

    // The vertex, the focus, the ends of the chord through the focus
    // (h, +-P), the directrix's foot and R.
    figure.mustShow = {{0, 0}, f, at(h, std::fabs(p)), at(h, -std::fabs(p)),
                      at(-h, 0.0f), r};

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

    takeEquations(consoleLines(CURVE_PARABOLA, parabolaRayLines(g)), figure);
}

} // namespace

bool buildFigureScene(const FigureAnswers &answers, FigureScene &figure,
                      std::string &message)
{
    figure = FigureScene();
    if (answers.kind == CurveKind::Ellipse)
        buildEllipse(answers, figure);
    else if (answers.kind == CurveKind::Hyperbola)
        buildHyperbola(answers, figure);
    else
        buildParabola(answers, figure);

    const bool whole = figure.curvePieces.size() == 1 &&
                       allFinite(figure.curvePieces.front());
    figure.curvePieces = finiteRuns(figure.curvePieces);
    figure.curveClosed = figure.curveClosed && whole;
    if (!allFinite(figure.mustShow)) {
        message = "conics-figure: vrednosti su prevelike za sliku "
                  "(zize ili tacka odbitka nisu konacne)";
        return false;
    }
    return true;
}
