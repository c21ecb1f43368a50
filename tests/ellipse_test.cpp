// The ellipse scene through the recording GL layer: the outline, the ray
// between the foci, the tangent runs by angle (and far-out starts that must
// still end), the display list, the reflection law and the equation values.
// The exact console lines are held by ray_equations_test.cpp, what every
// frame leaves behind by frame_bound_test.cpp.
#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "fake_gl.h"
#include "geometry/scene_parameters.h"
#include "geometry/ellipse_geometry.h"
#include "texts/texts.h"
#include "window/scenes.h"
#include "window/view.h"

namespace {

using fakegl::Batch;
using fakegl::gl;
using fakegl::Rgb;
using fakegl::Vec3;

const Rgb GREY{0.5f, 0.5f, 0.5f};
const Rgb RED{1, 0, 0};
const Rgb GREEN{0, 1, 0};
constexpr double PI = 3.14159265358979323846;

struct Frame {
    std::string output;
    const Batch *outline = nullptr;
    const Batch *ray = nullptr;
    const Batch *tangent = nullptr;
};

class EllipseScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakegl::reset();
        scene = SceneParameters{};
        scene.curveKind = 1;
        // What the frame has set when it calls the scene.
        glColor3f(0.5f, 0.5f, 0.5f);
        glTranslatef(3.0f, -2.0f, 0.0f);
        glLineWidth(2.0f);
        gl().calls.clear();
    }

    // Draws one frame of the scene and picks out its three batches.
    static Frame draw(float a, float b, float theta)
    {
        fakegl::reset();
        glColor3f(0.5f, 0.5f, 0.5f);
        glLineWidth(2.0f);
        scene.ellipseA = a;
        scene.ellipseB = b;
        scene.rayAngle = theta;
        Frame f;
        {
            Console console;
            drawEllipseScene();
            f.output = console.output();
        }
        EXPECT_TRUE(gl().errors.empty());
        if (gl().batches.size() != 3) {
            ADD_FAILURE() << "expected 3 batches, got "
                          << gl().batches.size();
            return f;
        }
        f.outline = &gl().batches[0];
        f.ray = &gl().batches[1];
        f.tangent = &gl().batches[2];
        return f;
    }
};

// ---- outline -------------------------------------------------------------

TEST_F(EllipseScene, OutlineIsOnePointPerTenthOfADegreeOnTheCurve)
{
    struct Case {
        float a, b;
    };
    for (const Case c : {Case{10, 6}, Case{6, 10}, Case{1, 1},
                         Case{50, 0.5f}, Case{300, 200}}) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        const Frame f = draw(c.a, c.b, 30);
        ASSERT_NE(f.outline, nullptr);
        EXPECT_EQ(f.outline->mode, GLenum(GL_POINTS));
        EXPECT_FALSE(f.outline->fromList);
        EXPECT_EQ(f.outline->color, GREY) << "the grey the frame set";
        const auto &v = f.outline->vertices;
        ASSERT_EQ(v.size(), 3600u);
        EXPECT_EQ(v[0].x, c.a);
        EXPECT_EQ(v[0].y, 0.0);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double u = v[i].x / c.a, w = v[i].y / c.b;
            ASSERT_NEAR(u * u + w * w, 1.0, 1e-6) << "point " << i;
            ASSERT_EQ(v[i].z, 0.0);
            // The float angle drifts a little as 0.1 is added 3600 times.
            double degrees = std::atan2(w, u) * 180 / PI;
            if (degrees < -1e-9)
                degrees += 360;
            ASSERT_NEAR(degrees, 0.1 * i, 0.02) << "point " << i;
        }
    }
}

// ---- the ray -------------------------------------------------------------

TEST_F(EllipseScene, RayRunsInRedFromTheLeftFocusToPAndOnToTheRightFocus)
{
    struct Case {
        float a, b, theta;
        double c, px, py; // worked out by hand: c^2 = a^2 - b^2, P
    };
    const Case cases[] = {
        {10, 6, 30, 8, 8.660, 3.000},     {10, 6, 200, 8, -9.397, -2.052},
        {10, 6, 90, 8, 0.000, 6.000},     {10, 6, 0, 8, 10.000, 0.000},
        {10, 6, 270, 8, 0.000, -6.000},   {5, 5, 45, 0, 3.536, 3.536},
        {20, 5, 300, 19.365, 10.000, -4.330},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a << " x " << c.b << " at " << c.theta);
        const Frame f = draw(c.a, c.b, c.theta);
        ASSERT_NE(f.ray, nullptr);
        EXPECT_EQ(f.ray->mode, GLenum(GL_LINES));
        EXPECT_EQ(f.ray->color, RED);
        EXPECT_EQ(f.ray->lineWidth, 2.0f);
        const auto &v = f.ray->vertices;
        ASSERT_EQ(v.size(), 4u);
        // F1 to P, then P on to F2, all on the axis or the curve.
        EXPECT_NEAR(v[0].x, -c.c, 5e-4);
        EXPECT_EQ(v[3].x, -v[0].x);
        EXPECT_NEAR(v[1].x, c.px, 5e-4);
        EXPECT_NEAR(v[1].y, c.py, 5e-4);
        EXPECT_EQ(v[2].x, v[1].x);
        EXPECT_EQ(v[2].y, v[1].y);
        const double u = v[1].x / c.a, w = v[1].y / c.b;
        EXPECT_NEAR(u * u + w * w, 1.0, 1e-6) << "P is on the ellipse";
        EXPECT_EQ(v[0].y, 0.0);
        EXPECT_EQ(v[3].y, 0.0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v[i].z, 0.0) << "vertex " << i;
    }
}

TEST_F(EllipseScene, WiderThanLongGivesNanFociButAFiniteRayPoint)
{
    const Frame f = draw(6, 10, 30);
    ASSERT_NE(f.ray, nullptr);
    const auto &v = f.ray->vertices;
    EXPECT_TRUE(std::isnan(v[0].x));
    EXPECT_TRUE(std::isnan(v[3].x));
    EXPECT_EQ(v[0].y, 0.0);
    EXPECT_NEAR(v[1].x, 5.196, 5e-4);
    EXPECT_NEAR(v[1].y, 5.000, 5e-4);
    EXPECT_EQ(f.outline->vertices.size(), 3600u);
    EXPECT_GT(f.tangent->vertices.size(), 0u);
    for (const Vec3 &p : f.tangent->vertices) {
        ASSERT_TRUE(std::isfinite(p.x));
        ASSERT_TRUE(std::isfinite(p.y));
    }
}

// ---- the tangent ---------------------------------------------------------

struct ExpectedRun {
    bool stepsX; // x is stepped (else y)
    bool up;     // +0.01 until 100 (else -0.01 until -100)
};
const ExpectedRun X_UP{true, true}, X_DOWN{true, false};
const ExpectedRun Y_UP{false, true}, Y_DOWN{false, false};

std::string describe(const ExpectedRun &r)
{
    return std::string(r.stepsX ? "x" : "y") + (r.up ? " up" : " down");
}

// Checks one run: it starts at P (where the ray strikes), steps its
// coordinate by 0.01 rounded to a float after every point, stops at the
// last value before its bound, and every point lies on the tangent of the
// ellipse at P.
void checkRun(const std::vector<Vec3> &points, const ExpectedRun &run, float a,
              float b, const Vec3 &p)
{
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().x, p.x);
    EXPECT_EQ(points.front().y, p.y);
    const double bound = run.up ? 100 : -100;
    auto stepped = [&](const Vec3 &point) {
        return float(run.stepsX ? point.x : point.y);
    };
    auto step = [&](float v) {
        return (float)(run.up ? v + 0.01 : v - 0.01);
    };
    for (std::size_t i = 1; i < points.size(); ++i)
        ASSERT_EQ(stepped(points[i]), step(stepped(points[i - 1])))
            << "point " << i;
    const float last = stepped(points.back());
    EXPECT_TRUE(run.up ? last < bound : last > bound) << last;
    EXPECT_TRUE(run.up ? step(last) >= bound : step(last) <= bound) << last;

    // The tangent at P is normal to (x / a^2, y / b^2).
    const double dx = -p.y / (double(b) * b), dy = p.x / (double(a) * a);
    const double length = std::hypot(dx, dy);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double ox = points[i].x - p.x, oy = points[i].y - p.y;
        const double off = std::fabs(ox * dy - oy * dx) / length;
        ASSERT_LE(off, 1e-5 * (1 + std::hypot(ox, oy))) << "point " << i;
        ASSERT_EQ(points[i].z, 0.0);
    }
}

// Splits the tangent batch into its two runs, both starting at P.
void splitRuns(const std::vector<Vec3> &v, double px, double py,
               std::vector<Vec3> &first, std::vector<Vec3> &second)
{
    std::size_t split = 1;
    while (split < v.size() && !(v[split].x == px && v[split].y == py))
        ++split;
    first.assign(v.begin(), v.begin() + std::min(split, v.size()));
    second.assign(v.begin() + std::min(split, v.size()), v.end());
}

struct AngleRow {
    float theta;
    ExpectedRun first, second;
};

void PrintTo(const AngleRow &row, std::ostream *out)
{
    *out << row.theta << " degrees";
}

class TangentByAngle : public EllipseScene,
                       public ::testing::WithParamInterface<AngleRow> {};

TEST_P(TangentByAngle, DrawsTheTwoRunsOfItsRowInGreenFromList1)
{
    const AngleRow &row = GetParam();
    const Frame f = draw(10, 6, row.theta);
    ASSERT_NE(f.tangent, nullptr);
    EXPECT_EQ(f.tangent->mode, GLenum(GL_POINTS));
    EXPECT_TRUE(f.tangent->fromList);
    EXPECT_EQ(f.tangent->color, GREEN);
    ASSERT_NE(f.ray, nullptr);
    const Vec3 p = f.ray->vertices[1];
    std::vector<Vec3> first, second;
    splitRuns(f.tangent->vertices, p.x, p.y, first, second);
    {
        SCOPED_TRACE("first run, " + describe(row.first));
        checkRun(first, row.first, 10, 6, p);
    }
    {
        SCOPED_TRACE("second run, " + describe(row.second));
        checkRun(second, row.second, 10, 6, p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TangentByAngle,
    ::testing::Values(
        AngleRow{0, Y_UP, Y_DOWN}, AngleRow{1, X_UP, Y_UP},
        AngleRow{30, X_UP, Y_UP}, AngleRow{60, X_UP, Y_UP},
        AngleRow{89, X_UP, Y_UP}, AngleRow{90, X_UP, X_DOWN},
        AngleRow{91, X_UP, Y_DOWN}, AngleRow{120, X_UP, Y_DOWN},
        AngleRow{179, X_UP, Y_DOWN}, AngleRow{180, Y_UP, Y_DOWN},
        AngleRow{181, X_DOWN, X_UP}, AngleRow{200, X_DOWN, X_UP},
        AngleRow{269, X_DOWN, X_UP}, AngleRow{270, X_UP, X_DOWN},
        AngleRow{271, X_DOWN, X_UP}, AngleRow{300, X_DOWN, X_UP},
        AngleRow{359, X_DOWN, X_UP}),
    [](const ::testing::TestParamInfo<AngleRow> &row) {
        return "at_" + std::to_string(int(row.param.theta)) + "_degrees";
    });

TEST_F(EllipseScene, ARunStartingBeyondItsBoundDrawsNothing)
{
    struct Case {
        float a, b, theta;
        ExpectedRun drawn; // the one run that still draws
    };
    const Case cases[] = {
        {200, 6, 30, Y_UP},    // x up from 173: already past 100
        {200, 6, 200, X_UP},   // x down from -188: already past -100
        {200, 6, 330, X_DOWN}, // x up from 173, as the second run
        {10, 150, 60, X_UP},   // y up from 130, as the second run
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a << " x " << c.b << " at " << c.theta);
        const Frame f = draw(c.a, c.b, c.theta);
        ASSERT_NE(f.tangent, nullptr);
        const Vec3 p = f.ray->vertices[1];
        std::vector<Vec3> first, second;
        splitRuns(f.tangent->vertices, p.x, p.y, first, second);
        EXPECT_TRUE(second.empty()) << "only one run starts at P";
        checkRun(first, c.drawn, c.a, c.b, p);
    }
}

TEST_F(EllipseScene, TangentIsCompiledIntoList1AndReplayedEveryFrame)
{
    scene.ellipseA = 10;
    scene.ellipseB = 6;
    scene.rayAngle = 30;
    Console console;
    drawEllipseScene();
    const std::size_t commands = gl().lists[1].size();
    drawEllipseScene();
    EXPECT_TRUE(gl().errors.empty());
    EXPECT_EQ(gl().lists.size(), 1u) << "list 1 is the only list";
    EXPECT_EQ(gl().lists[1].size(), commands) << "compiled afresh";

    std::vector<std::string> listCalls;
    for (const fakegl::Call &call : gl().calls)
        if (call.name == "glNewList" || call.name == "glEndList" ||
            call.name == "glCallList")
            listCalls.push_back(call.name);
    const std::vector<std::string> expected = {
        "glNewList", "glEndList", "glCallList",
        "glNewList", "glEndList", "glCallList"};
    EXPECT_EQ(listCalls, expected);
    for (const fakegl::Call &call : gl().calls) {
        if (call.name == "glNewList") {
            EXPECT_EQ(call.args, (std::vector<double>{1, GL_COMPILE}));
        }
        if (call.name == "glCallList") {
            EXPECT_EQ(call.args, (std::vector<double>{1}));
        }
    }
    // Per frame: outline, ray, and the tangent only as replayed.
    ASSERT_EQ(gl().batches.size(), 6u);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(gl().batches[frame * 3 + 0].fromList);
        EXPECT_FALSE(gl().batches[frame * 3 + 1].fromList);
        EXPECT_TRUE(gl().batches[frame * 3 + 2].fromList);
        EXPECT_EQ(gl().batches[frame * 3 + 2].color, GREEN);
    }
    // Replaying the list alone draws the tangent once more.
    const std::size_t tangentPoints = gl().batches[2].vertices.size();
    glCallList(1);
    ASSERT_EQ(gl().batches.size(), 7u);
    EXPECT_EQ(gl().batches[6].vertices.size(), tangentPoints);
}

// ---- runs that start far out --------------------------------------------

// Points of one run, or -1 when it goes on past the limit.
long countRun(const EllipseGeometry &e, const EllipseTangentRun &run,
              long limit = 1000000)
{
    struct Endless {};
    long points = 0;
    try {
        forEachEllipseTangentPoint(e, run, [&](Point2) {
            if (++points > limit)
                throw Endless{};
        });
    } catch (Endless) {
        return -1;
    }
    return points;
}

// Where 0.01 no longer changes the float, a run ends after its first point.
TEST_F(EllipseScene, FarOutStartsEndTheFrame)
{
    struct Case {
        const char *what;
        float a, b, theta;
        std::size_t tangentPoints;
    };
    const float huge = FLT_MAX;
    const Case cases[] = {
        // x up from -939693: one point; x down from there: none.
        {"1e6 6 at 200", 1e6f, 6, 200, 1},
        // x up from -5 to 100 (10501 points), y down from 866025: one.
        {"10 1e6 at 120", 10, 1e6f, 120, 10500 + 1},
        {"largest float at 135", huge, huge, 135, 2},
        {"largest float and 6 at 200", huge, 6, 200, 1},
        {"largest float at 300", huge, huge, 300, 1},
        // y = 9.5e32 (sin 180 degrees is 2.8e-6 in floats): y down, one.
        {"6 and the largest float at 180", 6, huge, 180, 1},
        // x down from 300000, where a step of 0.01 is lost: one point.
        {"6e5 6 at 300", 6e5f, 6, 300, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Walk the runs first with a cut-off, so that a run which never
        // ends fails here instead of filling memory with recorded points.
        const EllipseGeometry e = ellipseGeometry(c.a, c.b, c.theta);
        const EllipseTangentRuns runs = ellipseTangentRuns(c.theta);
        ASSERT_GE(countRun(e, runs.first), 0) << "the first run never ends";
        ASSERT_GE(countRun(e, runs.second), 0) << "the second never ends";

        const Frame f = draw(c.a, c.b, c.theta);
        ASSERT_NE(f.tangent, nullptr);
        EXPECT_EQ(f.tangent->vertices.size(), c.tangentPoints);
    }
}

TEST(EllipseTangentRun, EndsWhereAStepNoLongerChangesItsFloat)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const EllipseTangentRun xUp{EllipseTangentAxis::X, true, 100};
    const EllipseTangentRun xDown{EllipseTangentAxis::X, false, -100};
    const EllipseTangentRun yDown{EllipseTangentAxis::Y, false, -100};
    struct Case {
        float start;
        EllipseTangentRun run;
        long points;
    };
    const Case cases[] = {
        // Just above 2^18 an ulp is 1/32 and 0.01 is lost either way.
        {262144.03125f, xDown, 1},
        {-262144.03125f, xUp, 1},
        {1e6f, yDown, 1},
        {FLT_MAX, xDown, 1},
        {inf, xDown, 1},
        {-inf, xUp, 1},
        {inf, xUp, 0},        // already beyond its bound
        {nan, xUp, 0},        // NaN < 100 is false: nothing at all
        {nan, xDown, 0},
        {nan, yDown, 0},
        {99.995f, xUp, 1},
        {100, xUp, 0},
        {0, xUp, 10000},
    };
    for (const Case &c : cases) {
        const EllipseGeometry e{0, {c.start, c.start}, 1};
        EXPECT_EQ(countRun(e, c.run), c.points) << "start " << c.start;
    }
}

// The longest run there is: from 2^18 (where the step down still lands on
// the finer floats below) across to -100. Summing 2^k / step over each
// power of two (steps 1/64, 1/128, 3/256, then about 0.01) gives about
// 22.93 million points; tests/expected/longest_run.py walks the run with
// the same roundings, without the program, and counts 22 928 663.
TEST(EllipseTangentRun, TheLongestRunStillReachesItsBound)
{
    const float start = 262144.0f;
    EllipseGeometry e{0, {start, 0}, 0};
    long points = 0;
    float last = start;
    const EllipseTangentRun xDown{EllipseTangentAxis::X, false, -100};
    forEachEllipseTangentPoint(e, xDown, [&](Point2 p) {
        ++points;
        last = p.x;
    });
    EXPECT_GT(last, -100.0f);
    EXPECT_LE(last, -99.99f);
    EXPECT_EQ(points, 22928663) << "the most points one run can emit";
}

// ---- the reflection law ---------------------------------------------------

// The ray from the left focus and the ray on to the right focus make equal
// angles with the tangent at P.
TEST(EllipseReflectionLaw, IncidentAndReflectedRaysMakeEqualAnglesWithTheTangent)
{
    struct Shape {
        float a, b;
    };
    const Shape shapes[] = {{10, 6}, {5, 4}, {20, 5}, {3, 2.9f},
                            {7, 7},  {100, 60}, {1.5f, 0.5f}};
    const float angles[] = {1,   15,  30,  45,  60,  89,  90,  91,
                            135, 179, 181, 200, 269, 270, 271, 315, 359};
    for (const Shape &s : shapes)
        for (float theta : angles) {
            const EllipseGeometry e = ellipseGeometry(s.a, s.b, theta);
            const double px = e.p.x, py = e.p.y, c = e.c;
            const double t = std::hypot(1.0, double(e.k));
            const double tx = 1 / t, ty = e.k / t;
            const double ix = px + c, iy = py;  // left focus to P
            const double rx = c - px, ry = -py; // P to the right focus
            const double incident = (ix * tx + iy * ty) / std::hypot(ix, iy);
            const double reflected =
                (rx * tx + ry * ty) / std::hypot(rx, ry);
            EXPECT_NEAR(incident, reflected, 2e-5)
                << s.a << " x " << s.b << " at " << theta;
            // P is on the ellipse.
            const double u = px / s.a, w = py / s.b;
            EXPECT_NEAR(u * u + w * w, 1, 1e-6);
        }
}

// ---- the equation lines ---------------------------------------------------

std::vector<double> coefficients(const std::string &output)
{
    std::vector<double> found;
    std::istringstream in(output);
    std::string line;
    const std::string head =
        text(TextKey::ConsoleEquationPrefix) + std::string("y = ");
    while (std::getline(in, line)) {
        EXPECT_EQ(line.compare(0, head.size(), head), 0) << line;
        const std::size_t mid = line.find(" * x + ");
        EXPECT_NE(mid, std::string::npos) << line;
        found.push_back(std::stod(line.substr(head.size())));
        found.push_back(std::stod(line.substr(mid + 7)));
    }
    return found;
}

TEST_F(EllipseScene, EquationValuesAgreeWithTheHandWorkedOnes)
{
    struct Case {
        float a, b, theta;
        double kI, nI, kR, nR, tolerance;
    };
    const Case cases[] = {
        {10, 6, 30, 0.18, 1.44, 4.54, -36.3, 0.01},
        // P = (-9.397, -2.052), c = 8.
        {10, 6, 200, 1.469, 11.75, 0.118, -0.944, 0.005},
    };
    for (const Case &c : cases) {
        const std::vector<double> k = coefficients(draw(c.a, c.b, c.theta).output);
        ASSERT_EQ(k.size(), 4u);
        EXPECT_NEAR(k[0], c.kI, c.tolerance);
        EXPECT_NEAR(k[1], c.nI, c.tolerance * 10);
        EXPECT_NEAR(k[2], c.kR, c.tolerance);
        EXPECT_NEAR(k[3], c.nR, c.tolerance * 10);
    }
    // 90 degrees: r = 1.5707949 falls 1.39e-6 short of a right angle, so
    // P = (1.39e-5, 6): slopes 6 / 8.0000139 and 6 / -7.9999861, and both
    // lines meet the y axis just off 6.
    std::vector<double> k = coefficients(draw(10, 6, 90).output);
    ASSERT_EQ(k.size(), 4u);
    EXPECT_NEAR(k[0], 0.75, 2e-6);
    EXPECT_NEAR(k[1], 6, 2e-5);
    EXPECT_NEAR(k[2], -0.75, 2e-6);
    EXPECT_NEAR(k[3], 6, 2e-5);
    // A circle: both foci at the origin, the ray goes out along y = x tan
    // 30 and back through the origin.
    k = coefficients(draw(5, 5, 30).output);
    ASSERT_EQ(k.size(), 4u);
    EXPECT_NEAR(k[0], std::tan(PI / 6), 1e-5);
    EXPECT_EQ(k[1], 0);
    EXPECT_NEAR(k[2], std::tan(PI / 6), 1e-5);
    EXPECT_EQ(k[3], 0);
    // Wider than long: every coefficient is not a number.
    std::istringstream lines(draw(6, 10, 30).output);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        const std::string head =
            text(TextKey::ConsoleEquationPrefix) + std::string("y = ");
        ASSERT_EQ(line.compare(0, head.size(), head), 0) << line;
        std::istringstream words(line.substr(head.size()));
        std::string kWord, times, x, plus, nWord;
        words >> kWord >> times >> x >> plus >> nWord;
        EXPECT_TRUE(kWord == "nan" || kWord == "-nan") << line;
        EXPECT_TRUE(nWord == "nan" || nWord == "-nan") << line;
    }
    EXPECT_EQ(count, 2);
}

} // namespace
