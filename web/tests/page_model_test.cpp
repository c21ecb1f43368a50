// What the program tells the page, case by case, with the program's own
// camera (60 degrees, the eye 50 units in front, a 500 x 500 canvas): where
// model points land on the canvas and back, the view's reach and the pan's
// offset; the strike point nearest a pointer for each curve; the
// fraction's reach; the questions and the answers that give a record back;
// the trace's bound and colour; the names' places; the overlay's points
// where the scene draws them; and the JSON text. Runs natively (under the
// sanitizers) and under node; prints "N passed, N failed" and fails when
// any case does.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "canvas_view.h"
#include "desktop_numbers.h"
#include "explore_rules.h"
#include "geometry/ellipse_geometry.h"
#include "geometry/hyperbola_geometry.h"
#include "geometry/parabola_geometry.h"
#include "geometry/plane.h"
#include "json_writer.h"
#include "kept_rays.h"
#include "label_places.h"
#include "overlay.h"
#include "page_state.h"
#include "questions.h"
#include "strike.h"
#include "figure/number_text.h"
#include "texts/texts.h"

namespace {

// The bound itself counts as near. NaN does not, and neither do two equal infinities, whose
// difference is NaN, so a point with no place on the canvas cannot pass as a match.
bool near(double a, double b, double within)
{
    return std::fabs(a - b) <= within;
}

// Used for the failure messages alone. A huge coordinate is cut off at the buffer's end by
// snprintf rather than written past it.
std::string pointText(CanvasPoint p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.4f, %.4f)", p.x, p.y);
    return text;
}

// The program's camera: gluPerspective(60, 1, 1, 1000), gluLookAt from
// (0, 0, 50), then the pan's translation by `offset`.
constexpr double EYE = 50;
constexpr double CANVAS = 500;
constexpr double SCALE = CANVAS / 2 / (EYE * 0.57735026918962573); // px/unit

// Column-major product a * b, as OpenGL stores matrices: entry (row r, column c) is at c * 4 + r.
// The result is written while a and b are still being read, so out must be neither of them.
void multiply(const Matrix4 &a, const Matrix4 &b, Matrix4 &out)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

// In column-major order the last four entries are the fourth column, which carries the shift.
Matrix4 translation(double x, double y, double z)
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

// The view holds its matrices in single precision, so the canvas checks below that compare with
// exact values need tolerances well above a double's rounding.
void toFloats(const Matrix4 &m, float out[16])
{
    for (int i = 0; i < 16; ++i)
        out[i] = float(m[i]);
}

// Builds both matrices a view carries: home is the camera alone, and modelview is the camera
// followed by the pan. The pan is multiplied on the right, so it moves the model before the camera
// sees it. Both are kept because the pan's offset and the home view's reach are asked for
// separately.
CanvasView programView(double panX = 0, double panY = 0, double panZ = 0)
{
    CanvasView view;
    Matrix4 home, moved;
    multiply(lookAtRotation(0, 0, EYE, 0, 0, 0, 0, 1, 0),
             translation(0, 0, -EYE), home);
    multiply(home, translation(panX, panY, panZ), moved);
    toFloats(perspectiveMatrix(60, 1, 1, 1000), view.projection);
    toFloats(home, view.home);
    toFloats(moved, view.modelview);
    view.viewport = {0, 0, CANVAS, CANVAS};
    return view;
}

// Runs the dialogue on the answers, which overwrites the global scene, and returns a copy. A
// record taken earlier therefore keeps its values when the next one is made, which lets a case
// hold two at once.
SceneParameters record(const char *answers)
{
    takeAnswers(answers);
    return scene;
}

// The expected pixels are worked out from SCALE and not from the matrices. In the last row the pan
// puts the origin 51 units from the eye, so 10 units become 86.6 * 50 / 51 = 84.9 px instead of
// 86.6.
void viewCases()
{
    const CanvasView home = programView();
    const struct {
        const char *what;
        CanvasView view;
        Point2d model;
        CanvasPoint pixel;
    } rows[] = {
        {"the origin at the centre", home, {0, 0}, {250, 250}},
        {"x to the right", home, {10, 0}, {250 + 10 * SCALE, 250}},
        {"y up, rows down", home, {0, 10}, {250, 250 - 10 * SCALE}},
        {"panned 3 right, 1 up", programView(3, 1, 0), {0, 0},
         {250 + 3 * SCALE, 250 - SCALE}},
        {"one e away: smaller", programView(0, 0, -1), {10, 0},
         {250 + 10 * SCALE * EYE / (EYE + 1), 250}},
    };
    for (const auto &row : rows) {
        const CanvasPoint got = canvasPoint(row.view, row.model);
        check(near(got.x, row.pixel.x, 1e-3) && near(got.y, row.pixel.y, 1e-3),
              std::string("canvas point: ") + row.what + ": " + pointText(got));
        // The way back starts from the expected pixel, not from the one just computed, so equal
        // and opposite mistakes in the two functions cannot cancel out.
        const Point2d back = modelPoint(row.view, row.pixel);
        check(near(back.x, row.model.x, 1e-4) && near(back.y, row.model.y, 1e-4),
              std::string("back to the plane: ") + row.what);
    }
    check(near(pixelsPerUnit(home), SCALE, 1e-4), "pixels per unit");
    const Box box = visibleBox(home);
    const double reach = EYE * 0.57735026918962573;
    check(near(box.x0, -reach, 1e-4) && near(box.y1, reach, 1e-4),
          "the view reaches 28.87 units each way");
    // Panned 3 units away, the visible half-width would be 53 * 0.577 = 30.6 units; the home reach
    // must still be 28.87.
    check(near(homeReach(programView(5, 0, -3)), reach, 1e-4),
          "the camera's reach is the home view's, whatever the pan");
    const ViewOffset offset = viewOffset(programView(3, -2, -4));
    check(near(offset.x, 3, 1e-5) && near(offset.y, -2, 1e-5) &&
              near(offset.z, -4, 1e-5),
          "the pan's offset read back from the matrices");
    // A pan of 60 towards the eye at 50 puts the origin 10 units behind it, where a projection
    // would mirror the point onto the canvas. A non-finite coordinate marks it instead.
    const CanvasPoint behind = canvasPoint(programView(0, 0, 60), {0, 0});
    check(!std::isfinite(behind.x), "a point behind the eye has no place");
    // The result has unit length whatever the zoom: (1, 1) becomes (0.707, -0.707), with y negated
    // because canvas rows count downwards.
    const CanvasPoint d = canvasDirection(home, {1, 1});
    check(near(d.x, std::sqrt(0.5), 1e-9) && near(d.y, -std::sqrt(0.5), 1e-9),
          "a direction up and right goes up the canvas");
}

// The strike point nearest a pointer set on the point the scene draws for
// given answers: the same answers come back, and the point is where the
// program draws it.
void nearestCases()
{
    const CanvasView view = programView();
    const struct {
        const char *scene;   // the dialogue's answers
        const char *answers; // where the pointer is put
        const char *field;
        const char *text;
        // With nullptr the second answer is not checked, since the ellipse and parabola rows
        // settle the point by one answer.
        const char *side; // or nullptr
    } rows[] = {
        {"1\n10 6\n30\n", "1\n10 6\n120\n", "rayAngle", "120", nullptr},
        {"1\n10 6\n30\n", "1\n10 6\n0\n", "rayAngle", "0", nullptr},
        {"1\n10 6\n30\n", "1\n10 6\n359\n", "rayAngle", "359", nullptr},
        {"2\n3 4\n0.5\n1\n", "2\n3 4\n0.8\n-1\n", "rayFraction", "0.8", "-1"},
        {"2\n3 4\n0.5\n1\n", "2\n3 4\n0.25\n1\n", "rayFraction", "0.25", "1"},
        {"2\n3 4\n0.5\n1\n", "2\n3 4\n0\n1\n", "rayFraction", "0", "1"},
        {"3\n4\n0.5\n1\n", "3\n4\n1.5\n1\n", "rayFraction", "1.5", nullptr},
        {"3\n-6\n0.5\n1\n", "3\n-6\n2\n1\n", "rayFraction", "2", nullptr},
    };
    for (const auto &row : rows) {
        const SceneParameters target = record(row.answers);
        // The pointer is put exactly where the target's strike point is drawn, so the target's own
        // answers are the right result. The search then starts from another record of the same
        // curve and must not depend on where its ray was.
        const CanvasPoint pointer = canvasPoint(view, strikePoint(target));
        const SceneParameters start = record(row.scene);
        StrikeAnswers found;
        const std::string name = std::string("nearest on ") + row.answers;
        // Nothing found is counted as a failure and the row is left there, because the checks
        // after it read the answers.
        if (!nearestStrike(start, view, pointer, found)) {
            check(false, name + ": found nothing");
            continue;
        }
        check(found.answers.size() >= 1 && found.answers[0].first == row.field &&
                  found.answers[0].second == row.text,
              name + ": " + (found.answers.empty() ? "" : found.answers[0].second));
        if (row.side)
            check(found.answers.size() == 2 &&
                      found.answers[1].second == row.side,
                  name + ": the side");
        // The place reported with the answers has to agree with them as well: a quarter of a pixel
        // is the most it may be from the pointer.
        check(near(found.at.x, pointer.x, 0.25) &&
                  near(found.at.y, pointer.y, 0.25),
              name + ": drawn at " + pointText(found.at));
    }
}

// Pointers off the curve: the point found is the nearest of the curve's
// points (found by a fine walk along it here), within a quarter pixel, and
// the side follows the axis.
void offCurveCases()
{
    // The view is panned on all three axes, so a search that measured distances in the unpanned
    // view would choose the wrong point.
    const CanvasView view = programView(2, -1, -2);
    const struct {
        const char *scene;
        CanvasPoint pointer;
    } rows[] = {
        {"1\n10 6\n30\n", {400, 120}},
        {"1\n10 6\n30\n", {250, 250}},
        {"2\n3 4\n0.5\n1\n", {150, 100}},
        {"2\n3 4\n0.5\n1\n", {200, 330}},
        {"2\n3 4\n0.5\n1\n", {420, 200}}, // by the other branch
        {"3\n4\n0.5\n1\n", {380, 420}},
        {"3\n4\n0.5\n1\n", {300, 120}}, // above the axis: the vertex side
    };
    for (const auto &row : rows) {
        const SceneParameters r = record(row.scene);
        StrikeAnswers found;
        const std::string name = std::string("off the curve: ") + row.scene +
                                 " at " + pointText(row.pointer);
        if (!nearestStrike(r, view, row.pointer, found)) {
            check(false, name + ": found nothing");
            continue;
        }
        double best = std::numeric_limits<double>::infinity();
        // Distances are measured in canvas pixels, not model units, since nearest means nearest on
        // the screen. fmin passes over a NaN distance, so a sample that cannot be placed leaves
        // the best one so far alone.
        const auto consider = [&](Point2d p) {
            const CanvasPoint c = canvasPoint(view, p);
            best = std::fmin(best, std::hypot(c.x - row.pointer.x,
                                              c.y - row.pointer.y));
        };
        // The dialogue stores the angle in whole degrees, so these 360 points are all that an
        // answer can reach on the ellipse. The nearest of them is the standard, not the nearest
        // point of the smooth curve.
        if (r.curveKind == 1)
            for (int d = 0; d < 360; ++d)
                consider({ellipsePoint(r.ellipseA, r.ellipseB, float(d)).x,
                          ellipsePoint(r.ellipseA, r.ellipseB, float(d)).y});
        // The negated abscissa keeps the walk on the left branch alone, so a pointer beside the
        // right branch is still judged by the left one. The curve test in the loop's condition
        // makes it run zero times for the other curves.
        for (double y = -60; r.curveKind == 2 && y <= 60; y += 0.001)
            consider({-double(hyperbolaBranchAbscissa(r.hyperbolaA,
                                                      r.hyperbolaB, float(y))),
                      y});
        // Only y up to 0 is walked, the half of the parabola that strike points lie on. For a
        // pointer above the axis the best sample is therefore at or near the vertex.
        for (double y = -60; r.curveKind == 3 && y <= 0; y += 0.001)
            consider({y * y / (2.0 * r.parabolaP), y});
        const double away = std::hypot(found.at.x - row.pointer.x,
                                       found.at.y - row.pointer.y);
        // The bound is one-sided. The walk goes in steps, so the point found may be a little
        // nearer than the best sample, and that is no failure.
        check(away <= best + 0.3,
              name + ": " + std::to_string(away) + " px away, nearest " +
                  std::to_string(best));
        if (r.curveKind == 2) {
            // The axis has to be found in model coordinates, as the pan moves it off the canvas's
            // middle row: 1 unit down at distance 52 is 8.3 px, so it runs along row 258.3. A
            // pointer on or above it expects side 1.
            const Point2d at = modelPoint(view, row.pointer);
            check(found.answers[1].second == (at.y < 0 ? "-1" : "1"),
                  name + ": the side follows the axis");
        }
    }
    StrikeAnswers none;
    check(!nearestStrike(record("4\n"), programView(), {250, 250}, none),
          "no curve, no strike point");
    // Both semi-axes 0 make the focal distance 0, which leaves no hyperbola to search.
    check(!nearestStrike(record("2\n0 0\n0.5\n1\n"), programView(), {250, 250},
                         none),
          "a hyperbola with no foci gives none");
}

void reachCases()
{
    // The bound is nine tenths of the 28.87 units seen from the home position. A fraction is in
    // reach while its strike point stays within this distance on both axes.
    const double reach = 0.9 * EYE * 0.57735026918962573; // 25.98
    const struct {
        const char *answers;
        // The smaller of the two limits wins. For P = 4 the abscissa 2f meets 25.98 at f = 12.99,
        // but the height 4 sqrt(f) only at 42.2, so 12.99 is expected.
        double most;
    } rows[] = {
        // Hyperbola: the height f c reaches the bound first: 25.98 / 5.
        {"2\n3 4\n0.5\n1\n", reach / 5},
        // Parabola: the abscissa P f / 2 reaches it first: 2 * 25.98 / P.
        {"3\n4\n0.5\n1\n", 2 * reach / 4},
        {"3\n0.01\n0.5\n1\n", 2 * reach / 0.01},
        // A wide parabola: the height P sqrt(f) first: (25.98 / P)^2.
        {"3\n100\n0.5\n1\n", (reach / 100) * (reach / 100)},
        // Out of view at the vertex already: 0 to 1.
        {"2\n30 4\n0.5\n1\n", 1},
    };
    // The tolerance is relative because the expected values run from about 0.07 for P = 100 to
    // about 5196 for P = 0.01; one absolute bound could not suit both.
    for (const auto &row : rows)
        check(near(fractionReach(record(row.answers), reach), row.most,
                   row.most * 1e-5),
              std::string("the fraction's reach for ") + row.answers + ": " +
                  std::to_string(fractionReach(record(row.answers), reach)));
}

void questionCases()
{
    const struct {
        const char *answers;
        const char *fields;
        // These are the answers written from the stored record, not the ones typed: -30 returns as
        // 330 and a fraction of -0.5 as 0.5. After 1e39 the stream has failed, so the largest
        // float is followed by zeros.
        const char *again;
    } rows[] = {
        {"1\n10 6\n30\n", "ellipseA ellipseB rayAngle", "1\n10 6\n30\n"},
        {"1\n10 6\n-30\n", "ellipseA ellipseB rayAngle", "1\n10 6\n330\n"},
        {"2\n3 4\n-0.5\n-1\n", "hyperbolaA hyperbolaB rayFraction raySide",
         "2\n3 4\n0.5\n-1\n"},
        {"3\n4\n0.1\n7\n", "parabolaP rayFraction raySide", "3\n4\n0.1\n7\n"},
        {"1\n1e39 6\n30\n", "ellipseA ellipseB rayAngle",
         "1\n3.4028235e+38 0\n0\n"},
        {"4\n", "", ""},
    };
    for (const auto &row : rows) {
        const SceneParameters r = record(row.answers);
        std::string fields;
        // The questions are joined in the order they come, so the comparison covers their order as
        // well as which ones there are. The order counts because the dialogue reads its answers
        // one after another.
        for (const Question &q : questionsOf(r.curveKind))
            fields += (fields.empty() ? "" : " ") + std::string(fieldName(q.field));
        check(fields == row.fields, std::string("questions of ") + row.answers +
                                        ": " + fields);
        const std::string again = recordAnswers(r);
        check(again == row.again,
              std::string("the answers of ") + row.answers + ": " + again);
        const SceneParameters back = record(again.c_str());
        // The whole record is compared byte for byte, so even -0 in place of 0 is a difference. A
        // record with no curve has no answers to write and is excused.
        check(again.empty() || std::memcmp(&back, &r, sizeof r) == 0,
              std::string("those answers give the record back: ") + row.answers);
    }
    // The question stays in the list although it is not shown, because the dialogue reads a side
    // for the parabola too and the answers written back must include one.
    for (const Question &q : questionsOf(3))
        check(q.field != SceneField::RaySide || !q.shown,
              "the parabola's side is asked, but has no control");
}

void traceCases()
{
    KeptRays trace;
    // The first segment of each ray starts at x = i, which serves as its number. Of rays 0 to 39
    // the trace keeps 36, so the oldest left is 40 - 36 = 4.
    for (int i = 0; i < 40; ++i)
        trace.keep({{{double(i), 0}, {0, 0}}, {{0, 0}, {0, 0}}});
    check(trace.size() == KeptRays::MOST, "the trace holds at most 36 rays");
    std::vector<double> firsts;
    trace.forEachSegment([&](const RaySegment &s) {
        // The second segment of each ray starts at 0 and is passed over. The test for an empty
        // list still lets a leading 0 in, so that ray 0, if it were kept, would show up as the
        // first.
        if (s.from.x != 0 || firsts.empty())
            firsts.push_back(s.from.x);
    });
    check(firsts.size() >= 2 && firsts[0] == 4 && firsts[1] == 5,
          "the oldest rays went first");
    trace.clear();
    check(trace.size() == 0, "cleared");

    const Colour black = {0, 0, 0};
    // White has luminance 1 and black 0, and the ratio adds 0.05 to each: 1.05 / 0.05 = 21, the
    // largest there is.
    check(near(contrastRatio({1, 1, 1}, black), 21, 1e-9), "white on black: 21");
    check(near(contrastRatio(black, black), 1, 1e-9), "black on black: 1");
    for (std::int32_t curve = 1; curve <= 3; ++curve) {
        const Colour ray = rayColourOf(curve);
        const Colour faint = traceColour(ray, black);
        const std::string name = "the trace of curve " + std::to_string(curve);
        // The faint colour is held between two limits: at least 3:1 against the background so that
        // old rays can be seen, and no more contrast than the ray itself so that the current one
        // leads.
        check(contrastRatio(faint, black) >= 3.0,
              name + " stands out 3:1 on black");
        check(contrastRatio(faint, black) <= contrastRatio(ray, black),
              name + " is no brighter than the ray");
    }
}

// The candidates are tried in the order given, and the first that is free is taken. A name once
// placed is an obstacle to those after it, so these calls build on one another: the second name
// loses (250, 230) because the first is there.
void labelCases()
{
    LabelPlaces places({0, 0, 500, 500});
    places.addSegment({0, 250}, {500, 250});
    const CanvasPoint first = places.place("upadni zrak", 15,
                                           {{250, 250}, {250, 230}});
    check(near(first.y, 230, 1e-9), "a name leaves a line it would cover");
    const CanvasPoint second = places.place("odbijeni zrak", 15,
                                            {{250, 230}, {250, 200}});
    check(near(second.y, 200, 1e-9), "and the names placed before it");
    // Centred at x = -5 the letter would stick out past the left edge, so the second candidate is
    // taken although nothing covers the first.
    const CanvasPoint third = places.place("F", 16, {{-5, 100}, {20, 100}});
    check(near(third.x, 20, 1e-9), "and stays on the canvas");
}

// The overlay names the points where the scene draws them.
void overlayCases()
{
    const CanvasView view = programView(1, 2, -1);
    const struct {
        const char *answers;
        // The circle expects one focus because its two fall together at the centre, where two
        // names would lie on top of each other.
        std::size_t foci;
        bool law;
        bool directrix;
    } rows[] = {
        {"1\n10 6\n30\n", 2, true, false},
        {"1\n5 5\n30\n", 1, false, false}, // a circle: the law is not drawn
        {"2\n3 4\n0.5\n-1\n", 2, true, false},
        {"3\n4\n0.5\n1\n", 1, true, true},
    };
    for (const auto &row : rows) {
        const SceneParameters r = record(row.answers);
        const Overlay o = buildOverlay(sceneFigure(r), view);
        const std::string name = std::string("overlay of ") + row.answers;
        check(o.drawn, name + ": drawn");
        const CanvasPoint strike = canvasPoint(view, strikePoint(r));
        // The tolerance is far tighter than a pixel because both sides put the same point through
        // the same view; a larger gap means that the overlay worked out a strike point of its own.
        check(near(o.strike.at.x, strike.x, 1e-9) &&
                  near(o.strike.at.y, strike.y, 1e-9),
              name + ": the strike point where the scene draws it");
        check(o.foci.size() == row.foci, name + ": the foci named");
        if (r.curveKind == 1 || r.curveKind == 2) {
            // The semi-axes 10 and 6 give c = sqrt(100 - 36) = 8, and the hyperbola's 3 and 4 give
            // sqrt(9 + 16) = 5. The focus on the negative side comes first in the list.
            const double c = r.curveKind == 1
                                 ? ellipseFocalDistance(r.ellipseA, r.ellipseB)
                                 : hyperbolaFocalDistance(r.hyperbolaA,
                                                          r.hyperbolaB);
            const CanvasPoint f1 = canvasPoint(view, {-c, 0});
            check(near(o.foci[0].at.x, f1.x, 1e-9) &&
                      near(o.foci[0].at.y, f1.y, 1e-9),
                  name + ": F1 at (-c, 0)");
        } else {
            const CanvasPoint f = canvasPoint(view, {parabolaFocus(r.parabolaP), 0});
            check(near(o.foci[0].at.x, f.x, 1e-9), name + ": F at (P/2, 0)");
        }
        check(o.lawShown == row.law, name + ": the law shown or not");
        // A reason is demanded only where the law is expected to be hidden; where it is shown,
        // nothing is asked of lawWhy.
        check(row.law || !o.lawWhy.empty(), name + ": and why not");
        check(o.lines.size() == (row.directrix ? 1u : 0u),
              name + ": the directrix named");
        if (o.lawShown) {
            // The expected words come from the text table in the current language, so the check
            // does not depend on which language is set.
            check(o.incidence.label.text == text(TextKey::PageAngleIncidence) &&
                      o.reflection.label.text ==
                          text(TextKey::PageAngleReflection),
                  name + ": the angles' letters");
            // The values go in by position, incidence before reflection. They are taken from the
            // figure of the same record, so the legend cannot show angles other than those the
            // scene has.
            check(o.legend.text ==
                      formatText(TextKey::PageAngleValues,
                                 {degreesText(sceneFigure(r).figure.law.incidence),
                                  degreesText(sceneFigure(r).figure.law.reflection)}),
                  name + ": the values");
        }
        for (const OverlayLine &ray : o.rays)
            check(std::isfinite(ray.label.at.x) && std::isfinite(ray.label.at.y),
                  name + ": " + ray.id + " named");
    }
    check(!buildOverlay(sceneFigure(record("4\n")), view).drawn,
          "no curve, no overlay");
    // 3e38 is still a finite float, below the limit of about 3.4e38, so the dialogue reads it
    // without failing. The refusal has to come from the figure or the overlay.
    const Overlay huge =
        buildOverlay(sceneFigure(record("1\n3e38 1\n30\n")), view);
    check(!huge.drawn && !huge.why.empty(),
          "values the scene cannot hold: no overlay, and why");
}

// Each angle's letter stands inside the angle it names: seen from the
// strike point, between the normal and its ray, in every scene of a sweep
// round the ellipse and along the hyperbola and the parabola.
void angleLetterCases()
{
    const CanvasView view = programView(1, 2, -1);
    std::vector<std::string> scenes;
    for (int degrees = 0; degrees < 360; ++degrees)
        scenes.push_back("1\n10 6\n" + std::to_string(degrees) + "\n");
    // Eight fractions on two sides for two curves add 32 scenes to the ellipse's 360, which makes
    // 392 in all.
    for (const char *fraction : {"0.05", "0.2", "0.5", "0.8", "1", "1.5", "2", "3"})
        for (const char *side : {"1", "-1"}) {
            scenes.push_back(std::string("2\n3 4\n") + fraction + "\n" + side + "\n");
            scenes.push_back(std::string("3\n4\n") + fraction + "\n" + side + "\n");
        }
    // The sign tells which way one turns from a to b. A letter d is between the sides u and v when
    // u to d and d to v both turn the same way as u to v: with u = (1, 0) and v = (0, 1), d = (1,
    // 1) gives 1 and 1, but (1, -1) gives -1 and is outside.
    const auto cross = [](CanvasPoint a, CanvasPoint b) {
        return a.x * b.y - a.y * b.x;
    };
    int shown = 0, outside = 0;
    std::string first;
    for (const std::string &answers : scenes) {
        const Overlay o = buildOverlay(sceneFigure(record(answers.c_str())), view);
        // With no law shown there are no letters to judge, so the scene is not counted either.
        if (!o.drawn || !o.lawShown)
            continue;
        ++shown;
        for (const OverlayArc *a : {&o.incidence, &o.reflection}) {
            const CanvasPoint at = o.strike.at;
            const CanvasPoint u{a->from.x - at.x, a->from.y - at.y};
            const CanvasPoint v{a->to.x - at.x, a->to.y - at.y};
            const CanvasPoint d{a->label.at.x - at.x, a->label.at.y - at.y};
            const double turn = cross(u, v);
            // Multiplying by turn makes the test independent of the direction of the angle. It is
            // written as a negation so that a NaN, or a letter exactly on a side, counts as
            // outside.
            if (!(cross(u, d) * turn > 0 && cross(d, v) * turn > 0)) {
                ++outside;
                if (first.empty())
                    first = a->id + " of " + answers;
            }
        }
    }
    // Without this bound the check below would also pass if the law were shown in no scene at all.
    check(shown > 300, "the sweep shows the law in most scenes");
    check(outside == 0, std::to_string(outside) +
                            " angle letters outside their angle, first " + first);
}

void jsonCases()
{
    JsonWriter json;
    // The text mixes the characters JSON must escape, the quote, the backslash, the newline and a
    // control character, with a letter outside ASCII, which is passed through as it is. Infinity
    // has no JSON form and becomes null.
    json.beginObject()
        .member("text", "a \"b\"\n\\ \x01 č")
        .member("n", 3)
        .member("x", 0.1)
        .member("inf", std::numeric_limits<double>::infinity())
        .key("list")
        .beginArray()
        .value(true)
        .null()
        .endArray()
        .endObject();
    check(json.text() ==
              "{\"text\":\"a \\\"b\\\"\\n\\\\ \\u0001 č\",\"n\":3,\"x\":0.1,"
              "\"inf\":null,\"list\":[true,null]}",
          "JSON: " + json.text());
    // The text carries as many digits as it takes to read the same double back. The float 0.1
    // widened to a double is not the double 0.1, so its text is longer than the plain 0.1 written
    // above.
    check(exactNumberText(1.0 / 3) == "0.3333333333333333", "a third exact");
    check(exactNumberText(double(0.1f)) == "0.10000000149011612",
          "a float's double exact");

    const SceneParameters parabola = record("3\n4\n0.5\n1\n");
    // The two lines of echo and the count of 2 are made up for the test, so finding them in the
    // text shows that they come from the arguments and not from the record.
    const std::string state = pageStateJson(
        {parabola, sceneFigure(parabola), programView(), {"a", "b"}, 2});
    // Each part is looked for as a substring, so other members may be added without harm, but the
    // order and spelling within a part are fixed. The reach 12.99038 is the start of a longer
    // number, 25.98 / 2 for P = 4.
    for (const char *part :
         {"\"curveKind\":3", "\"parabolaP\":4", "\"field\":\"rayFraction\"",
          "\"echo\":[\"a\",\"b\"]", "\"ray\":\"#808000\"", "\"rays\":2",
          "\"most\":12.99038",
          "\"scene\":{\"text\":\"PageSceneParabola\",\"values\":"
          "[[\"ConsoleParabolaEcho\",1],[\"ConsoleParabolaFocusEcho\",1]],"
          "\"from\":\"PageSceneFromF\",\"goes\":\"PageSceneAlongAxis\"}"})
        check(state.find(part) != std::string::npos,
              std::string("the state holds ") + part);
    const SceneParameters ellipse = record("1\n10 6\n30\n");
    const std::string told = pageStateJson(
        {ellipse, sceneFigure(ellipse), programView(), {}, 0});
    // The echo gives 8 and then -8, while F1 is the focus at -c, so its value is number 2 of that
    // line and F2's is number 1.
    check(told.find("\"values\":[[\"ConsoleAxesEcho\",1],[\"ConsoleAxesEcho\",2],"
                    "[\"ConsoleEllipseFociEcho\",2],"
                    "[\"ConsoleEllipseFociEcho\",1]]") != std::string::npos,
          "the ellipse told with a, b, then F1 the echo's second focus");
    const SceneParameters none = record("4\n");
    check(pageStateJson({none, sceneFigure(none), programView(), {}, 0})
                  .find("\"scene\":null") != std::string::npos,
          "no curve, no words for it");
}

void answerCases()
{
    const struct {
        const char *answers;
        std::vector<std::string> echo;
    } rows[] = {
        {"1\n10 6\n30\n", {"Vrednosti poluprecnika: 10 i 6", "Zize: 8 i -8"}},
        {"2\n3 4\n0.5\n1\n",
         {"Vrednosti poluprecnika: 3 i 4", "'Zize: 5 i -5"}},
        {"3\n4\n0.5\n1\n", {"Parametar P je: 4", "Ziza: 2"}},
        {"1\n10 abc\n30\n",
         {"Vrednosti poluprecnika: 10 i 0", "Zize: 10 i -10"}},
        // The stream fails on the numbers: the prompts after the echo,
        // written with nothing read, are not in it.
        {"3\n1e39\n0.5\n1\n",
         {"Parametar P je: 3.40282e+38", "Ziza: 1.70141e+38"}},
        {"2\n3 abc\n0.5\n1\n",
         {"Vrednosti poluprecnika: 3 i 0", "'Zize: 3 i -3"}},
        {"4\n", {}},
    };
    // The echo is compared as whole lines in order, so a prompt that slipped into it would fail
    // the row just as a wrong number would.
    for (const auto &row : rows)
        check(takeAnswers(row.answers).echo == row.echo,
              std::string("the echo of ") + row.answers);
    // The copy is compared with the global record after the other dialogue has run. Its two lines
    // of echo are checked as well, since a dialogue that did nothing would also leave the record
    // alone.
    const SceneParameters before = record("1\n10 6\n30\n");
    const DialogueRun other = dialogueFor("2\n3 4\n0.5\n1\n");
    check(std::memcmp(&before, &scene, sizeof scene) == 0 &&
              other.echo.size() == 2,
          "the dialogue for other answers leaves the record as it was");

    const struct {
        const char *text;
        // True when the whole text is used up by one number. 1e39 counts although the stream fails
        // on its size, because it is written as a number; 5,5 and 5 6 do not, as something is left
        // over.
        bool whole;
    } numbers[] = {
        {"5", true},      {"5.5", true},   {"-0.5", true}, {".5", true},
        {"5.", true},     {"1e5", true},   {"1e39", true}, {"-1e39", true},
        {"1e-41", true},  {"5,5", false},  {"abc", false}, {"", false},
        {"0x10", false},  {"1e", false},   {"inf", false}, {"nan", false},
        {"5 6", false},   {"+", false},
    };
    for (const auto &row : numbers)
        check(readsAsOneNumber(row.text) == row.whole,
              std::string("reads as one number: \"") + row.text + "\"");
    check(answerText(0.0f) == "0" && answerText(-0.0f) == "-0",
          "zero's text, no logarithm taken");
    // The nearest float to 1e15 is 999999986991104, yet the short form is enough to read that same
    // float back.
    check(answerText(1e15f) == "1e+15", "a large answer: 1e+15");
}

} // namespace

int main()
{
    // This comes before the groups of cases. They share the one global record, and those that need
    // it store their own answers first, so no group relies on what an earlier one left there.
    readNumbersAsDesktop(std::cin); // as the page's std::cin does
    viewCases();
    nearestCases();
    offCurveCases();
    reachCases();
    questionCases();
    traceCases();
    labelCases();
    overlayCases();
    angleLetterCases();
    jsonCases();
    answerCases();
    return checkSummary();
}
