// The strike point, its nearest answers and the fraction's reach (see
// strike.h).
#include "strike.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "explore_rules.h"
#include "geometry/curve.h"
#include "geometry/ellipse_geometry.h"
#include "geometry/hyperbola_geometry.h"
#include "geometry/parabola_geometry.h"

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr int FULL_TURN = 360;           // whole degrees the ellipse takes
constexpr int SAMPLES = 2048;            // first look along the curve
constexpr int REFINING_STEPS = 100;      // golden-section steps after it
constexpr double CLOSE_ENOUGH = 0.25;    // pixels, a written fraction's error
constexpr int MOST_DECIMALS = 9;
constexpr double SEARCH_MARGIN = 1.5;    // the search reaches past the view
constexpr std::int32_t BELOW = -1;       // raySide for below the axis
constexpr int REACH_STEPS = 200;         // bisection steps for the reach
constexpr double REACH_CEILING = 1e30;   // a fraction beyond any view

Point2d point(const Point2 &p)
{
    return {double(p.x), double(p.y)};
}

double distance(CanvasPoint a, CanvasPoint b)
{
    // An overflowed or undefined position becomes infinitely far. The searches compare with <, and
    // a NaN kept as the best distance so far would make every later comparison false and freeze
    // the search on its first sample.
    const double d = std::hypot(a.x - b.x, a.y - b.y);
    return std::isfinite(d) ? d : std::numeric_limits<double>::infinity();
}

// The hyperbola's strike point for a signed fraction: below the axis for
// a negative one.
Point2d hyperbolaPoint(const SceneParameters &r, double signedFraction)
{
    // The sign carries the side and the size carries the fraction, so one search can run through 0
    // from one side of the axis to the other: -0.3 means fraction 0.3 with raySide -1. Zero counts
    // as above.
    const float f = float(std::fabs(signedFraction));
    return point(hyperbolaGeometry(r.hyperbolaA, r.hyperbolaB, f,
                                   signedFraction < 0 ? BELOW : 1)
                     .q);
}

// The parabola's strike point for the root of its fraction (the point's
// height grows with it evenly).
Point2d parabolaPoint(const SceneParameters &r, double root)
{
    // Squaring turns the search variable back into the stored fraction: a root of 0.5 asks for
    // fraction 0.25.
    return point(parabolaGeometry(r.parabolaP, float(root * root)).r);
}

// The t in [from, to] whose point(t) lies nearest `pointer`: the best of
// evenly spread samples, then narrowed down around it.
template <class PointOf>
double nearestAlong(const CanvasView &view, CanvasPoint pointer, double from,
                    double to, PointOf pointOf)
{
    // Distances are measured in canvas pixels, not model units, so nearest means nearest as the
    // user sees it.
    const auto away = [&](double t) {
        return distance(canvasPoint(view, pointOf(t)), pointer);
    };
    double best = from, bestAway = away(from);
    const double step = (to - from) / SAMPLES;
    for (int i = 1; i <= SAMPLES; ++i) {
        const double t = from + step * i;
        const double d = away(t);
        if (d < bestAway) {
            best = t;
            bestAway = d;
        }
    }
    // The bracket spans one sample step on each side of the best sample, cut off at the ends of
    // the range so that no t outside [from, to] is tried.
    double lo = std::fmax(from, best - step), hi = std::fmin(to, best + step);
    const double golden = (std::sqrt(5.0) - 1) / 2;
    // Each step keeps about 0.618 of the bracket, on the side of the closer probe. This relies on
    // the distance having a single dip between the neighbouring samples. A range of zero length
    // skips the loop.
    for (int i = 0; i < REFINING_STEPS && hi - lo > 0; ++i) {
        const double a = hi - golden * (hi - lo);
        const double b = lo + golden * (hi - lo);
        if (away(a) < away(b))
            hi = b;
        else
            lo = a;
    }
    const double refined = (lo + hi) / 2;
    // The sample wins unless the refined t is strictly closer, so narrowing down cannot make the
    // result worse.
    return away(refined) < bestAway ? refined : best;
}

// The fraction's text with the fewest decimals whose point lies within
// CLOSE_ENOUGH of the exact point.
template <class PointOf>
std::string fractionText(const CanvasView &view, double fraction,
                         PointOf pointOf, CanvasPoint exact, CanvasPoint &at)
{
    char text[64];
    for (int decimals = 0; decimals <= MOST_DECIMALS; ++decimals) {
        // The text is read back before it is measured, so the check sees the rounded number and
        // not the exact one. For 0.3337 the tries run "0", "0.3", "0.33", "0.334" and stop at the
        // first that is close enough, with `at` left at that text's point.
        std::snprintf(text, sizeof text, "%.*f", decimals, fraction);
        at = canvasPoint(view, pointOf(std::strtod(text, nullptr)));
        if (distance(at, exact) <= CLOSE_ENOUGH)
            return text;
    }
    // No short text was close enough, so the fraction is written as a float, and `at` is worked
    // out from that same float to agree with the answer.
    at = canvasPoint(view, pointOf(float(fraction)));
    return answerText(float(fraction));
}

// How far from the origin the search along a branch must reach, in model
// units: past the view and the pointer alike.
double searchReach(const CanvasView &view, CanvasPoint pointer)
{
    const Box box = visibleBox(view);
    const Point2d at = modelPoint(view, pointer);
    double most = 0;
    // The pointer counts as well as the view's edges, since it may lie outside them. Values that
    // are not finite are left out: edges at 30 and a pointer at 40 give a reach of 60.
    for (double v : {box.x0, box.x1, box.y0, box.y1, at.x, at.y})
        if (std::isfinite(v))
            most = std::fmax(most, std::fabs(v));
    return SEARCH_MARGIN * most;
}

bool nearestOnEllipse(const SceneParameters &r, const CanvasView &view,
                      CanvasPoint pointer, StrikeAnswers &found)
{
    // Stays -1 when no degree gives a finite distance, which is reported as no answer. On a tie
    // the smaller angle is kept.
    int best = -1;
    double bestAway = std::numeric_limits<double>::infinity();
    for (int degrees = 0; degrees < FULL_TURN; ++degrees) {
        const Point2d p = point(
            ellipseGeometry(r.ellipseA, r.ellipseB, float(degrees)).p);
        const double d = distance(canvasPoint(view, p), pointer);
        if (d < bestAway) {
            best = degrees;
            bestAway = d;
        }
    }
    if (best < 0)
        return false;
    found.answers = {{"rayAngle", std::to_string(best)}};
    found.at = canvasPoint(
        view,
        point(ellipseGeometry(r.ellipseA, r.ellipseB, float(best)).p));
    return true;
}

bool nearestOnHyperbola(const SceneParameters &r, const CanvasView &view,
                        CanvasPoint pointer, StrikeAnswers &found)
{
    const double c = hyperbolaFocalDistance(r.hyperbolaA, r.hyperbolaB);
    // Written as !(c > 0) so that NaN is refused along with zero, before c is used as a divisor.
    if (!(c > 0) || !std::isfinite(c))
        return false;
    // The reach in model units becomes a limit on the fraction: a reach of 60 with c = 5 searches
    // s from -12 to 12.
    const double most = searchReach(view, pointer) / c;
    const auto pointOf = [&](double s) { return hyperbolaPoint(r, s); };
    const double s = nearestAlong(view, pointer, -most, most, pointOf);
    const CanvasPoint exact = canvasPoint(view, pointOf(s));
    if (!std::isfinite(exact.x) || !std::isfinite(exact.y))
        return false;
    const double sign = s < 0 ? -1 : 1;
    const std::string text = fractionText(
        view, std::fabs(s), [&](double f) { return pointOf(sign * f); },
        exact, found.at);
    found.answers = {{"rayFraction", text},
                     {"raySide", s < 0 ? "-1" : "1"}};
    return true;
}

bool nearestOnParabola(const SceneParameters &r, const CanvasView &view,
                       CanvasPoint pointer, StrikeAnswers &found)
{
    const double p = std::fabs(double(r.parabolaP));
    if (!(p > 0) || !std::isfinite(p))
        return false;
    // The point's height is |P| times the fraction's root.
    const double most = searchReach(view, pointer) / p;
    const auto pointOf = [&](double root) { return parabolaPoint(r, root); };
    const double root = nearestAlong(view, pointer, 0, most, pointOf);
    const CanvasPoint exact = canvasPoint(view, pointOf(root));
    if (!std::isfinite(exact.x) || !std::isfinite(exact.y))
        return false;
    // The search ran over the root, but the answer is the fraction, so the root is squared for the
    // text and each candidate text goes back through the square root to find its point.
    const std::string text = fractionText(
        view, root * root,
        [&](double f) { return parabolaPoint(r, std::sqrt(f)); }, exact,
        found.at);
    found.answers = {{"rayFraction", text}};
    return true;
}

} // namespace

Point2d strikePoint(const SceneParameters &r)
{
    const std::optional<Curve> curve = curveOf(r.curveKind);
    if (!curve)
        return {NOT_A_NUMBER, NOT_A_NUMBER};
    switch (*curve) {
    case Curve::Ellipse:
        return point(ellipseGeometry(r.ellipseA, r.ellipseB, r.rayAngle).p);
    case Curve::Hyperbola:
        return point(hyperbolaGeometry(r.hyperbolaA, r.hyperbolaB,
                                       r.rayFraction, r.raySide)
                         .q);
    case Curve::Parabola:
        return point(parabolaGeometry(r.parabolaP, r.rayFraction).r);
    }
    notACurve(*curve);
}

// When this returns false, `found` is unchanged: the helpers write to it only after their last
// check has passed.
bool nearestStrike(const SceneParameters &record, const CanvasView &view,
                   CanvasPoint pointer, StrikeAnswers &found)
{
    const std::optional<Curve> curve = curveOf(record.curveKind);
    if (!curve || !std::isfinite(pointer.x) || !std::isfinite(pointer.y))
        return false;
    switch (*curve) {
    case Curve::Ellipse:
        return nearestOnEllipse(record, view, pointer, found);
    case Curve::Hyperbola:
        return nearestOnHyperbola(record, view, pointer, found);
    case Curve::Parabola:
        return nearestOnParabola(record, view, pointer, found);
    }
    notACurve(*curve);
}

float fractionReach(const SceneParameters &record, double reach)
{
    const std::optional<Curve> curve = curveOf(record.curveKind);
    if (!curve)
        return 1.0f;
    const auto strikeAt = [&](double f) -> Point2d {
        switch (*curve) {
        case Curve::Ellipse:
            return {NOT_A_NUMBER, NOT_A_NUMBER}; // no fraction: none inside
        case Curve::Hyperbola:
            return hyperbolaPoint(record, f);
        case Curve::Parabola:
            return parabolaPoint(record, std::sqrt(f));
        }
        notACurve(*curve);
    };
    const auto inside = [&](double f) {
        // A NaN coordinate fails both comparisons and so counts as outside. That is how the
        // ellipse ends up with the answer 1 at the first test below.
        const Point2d p = strikeAt(f);
        return std::fabs(p.x) <= reach && std::fabs(p.y) <= reach;
    };
    if (!inside(0))
        return 1.0f;
    // Doubling keeps lo inside while hi looks for the first fraction outside: if the limit is 5.3,
    // hi goes 1, 2, 4, 8 and the search is left with lo = 4 and hi = 8.
    double lo = 0, hi = 1;
    while (inside(hi) && hi < REACH_CEILING) {
        lo = hi;
        hi *= 2;
    }
    // Tells the loop's two exits apart: still inside here means the ceiling ended the doubling,
    // and there is no outside end to bisect towards.
    if (inside(hi))
        return float(hi);
    // lo stays inside and hi outside throughout. The stopping width is relative to lo, so large
    // and small fractions get similar precision; while lo is 0 that width is 0 too, and halving
    // goes on.
    for (int i = 0; i < REACH_STEPS && hi - lo > lo * 1e-7; ++i) {
        const double mid = (lo + hi) / 2;
        (inside(mid) ? lo : hi) = mid;
    }
    return lo > 0 ? float(lo) : 1.0f;
}
