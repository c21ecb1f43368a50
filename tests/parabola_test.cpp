// The parabola scene: its geometry, what it draws (observed through the
// recording GL layer) and the reflection law. The exact console lines are
// held by ray_equations_test.cpp, what every frame leaves behind by
// frame_bound_test.cpp.
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "fake_gl.h"
#include "geometry/scene_parameters.h"
#include "geometry/parabola_geometry.h"
#include "window/scenes.h"
#include "window/view.h"

namespace {

using fakegl::Batch;
using fakegl::gl;
using fakegl::Vec3;

// Expected values for the divisions that have no finite result. With P 4 and fraction 1, R is at
// (2, -4) and F at (2, 0), so the slope is -4 / 0, minus infinity; with P 0 it is 0 / 0, NaN.
const float INF = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();
// Rounded to float once, so that rows built from it can be compared exactly with single-precision
// results.
const float SQRT8 = static_cast<float>(std::sqrt(8.0)); // 2.828427

// Equal as floats, with NaN equal to NaN and the sign of zero counting.
::testing::AssertionResult sameFloat(float expected, float actual)
{
    // NaN is unequal even to itself, so this case must be settled before the == below, which would
    // reject it.
    if (std::isnan(expected) && std::isnan(actual))
        return ::testing::AssertionSuccess();
    // == takes 0 and -0 as equal; the sign bit tells them apart, so a row that expects -0.0f
    // refuses +0.
    if (expected == actual &&
        std::signbit(expected) == std::signbit(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << expected << ", got " << actual;
}

// Compares exactly, without a tolerance: a float argument widens to double unchanged. Unlike
// sameFloat, it lets -0 match 0, and a NaN coordinate fails.
void expectVertex(const Vec3 &v, double x, double y, const char *what)
{
    EXPECT_EQ(v.x, x) << what;
    EXPECT_EQ(v.y, y) << what;
    EXPECT_EQ(v.z, 0.0) << what;
}

// Gives each test an empty GL recording and a default scene set to the parabola. Both are globals,
// so a test that draws several times must call fakegl::reset() itself between draws.
class ParabolaScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakegl::reset();
        scene = SceneParameters{};
        scene.curveKind = 3;
        scene.raySide = 1;
    }
    // Draws the scene once on its own; returns what it wrote.
    static std::string draw(float p, float fraction)
    {
        // The answers stay in the global scene after the call. The recording is not cleared here,
        // so callers that index batches from 0 reset it first.
        scene.parabolaP = p;
        scene.rayFraction = fraction;
        Console console;
        drawParabolaScene();
        return console.output();
    }
};

// ---- geometry ----

TEST(ParabolaGeometry, FocusReflectionPointAndEquationCoefficients)
{
    // First row traced: P 4 and f 0.5 give h = 2, x1 = 1, y1 = -sqrt(8), slope -2.828 / (1 - 2) =
    // 2.828 and offset 2 * 2.828 = 5.657. The line is y = slope * x - offset, so the offset is
    // subtracted.
    struct Row {
        float p, f;
        float h, x1, y1, slope, offset;
    };
    // Worked by hand: h = P / 2, x1 = h f, y1 = -sqrt(2 P x1), slope
    // y1 / (x1 - h), offset h y1 / (x1 - h).
    const Row rows[] = {
        {4, 0.5f, 2, 1, -SQRT8, SQRT8, 2 * SQRT8},
        {4, 1, 2, 2, -4, -INF, -INF},     // R straight below F
        {4, 0, 2, 0, -0.0f, 0, 0},        // R at the vertex
        {-4, 0.5f, -2, -1, -SQRT8, -SQRT8, 2 * SQRT8},
        {2, 2, 1, 2, -SQRT8, -SQRT8, -SQRT8}, // beyond the focus
        {1, 0.5f, 0.5f, 0.25f, -SQRT8 / 4, SQRT8, SQRT8 / 2},
        {0, 0.5f, 0, 0, -0.0f, NaN, NaN}, // 0 / 0
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(::testing::Message() << "P " << r.p << ", f " << r.f);
        const ParabolaGeometry ray = parabolaGeometry(r.p, r.f);
        EXPECT_TRUE(sameFloat(r.h, ray.focus));
        EXPECT_TRUE(sameFloat(r.x1, ray.r.x));
        EXPECT_TRUE(sameFloat(r.y1, ray.r.y));
        // The lines are derived from the geometry just checked, so a wrong focus or R shows up in
        // the expectations above as well.
        EXPECT_TRUE(sameFloat(r.slope, parabolaRayLines(ray).incident.slope));
        EXPECT_TRUE(sameFloat(r.offset, parabolaRayLines(ray).incident.offset));
    }
}

// Existence and ordinate are checked separately because neither follows from the other: in the
// last row the ordinate is -0, not NaN, though the curve has no point there. With P 0, x P is -0
// at x = -7, which counts as not negative, so the point exists.
TEST(ParabolaGeometry, CurveOrdinateAndWhereTheCurveExists)
{
    struct Row {
        float p, x;
        bool exists;
        float y;
    };
    const Row rows[] = {
        {4, 2, true, 4},     {4, 0, true, 0},    {0.5f, 1, true, 1},
        {3, 1.5f, true, 3},  {-4, -2, true, 4},  {0, -7, true, -0.0f},
        {4, -1, false, NaN}, {-4, 1, false, NaN},
        // 2 P x underflows to -0 as a float, yet x P is negative.
        {1e-45f, -0.1f, false, -0.0f},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(::testing::Message() << "P " << r.p << ", x " << r.x);
        EXPECT_EQ(parabolaHasPointAt(r.p, r.x), r.exists);
        EXPECT_TRUE(sameFloat(r.y, parabolaOrdinate(r.p, r.x)));
    }
}

// ---- the drawn frame ----

TEST_F(ParabolaScene, DrawsCurveFocusRaysDirectrixInThatOrderThenWrites)
{
    scene.parabolaP = 4;
    scene.rayFraction = 0.5f;
    Console console;
    bool wroteEarly = false;
    // The hook runs at each recorded call and looks at the output so far; a single early write
    // keeps the flag set to the end.
    gl().onCall = [&](const fakegl::Call &) {
        wroteEarly = wroteEarly || !console.output().empty();
    };
    drawParabolaScene();
    // The hook holds references to this test's locals, and the recorder outlives them, so it is
    // removed once the drawing is done.
    gl().onCall = nullptr;
    // Vertices do not appear among the calls; they are kept in the batches. The two point batches
    // are the curve and the focus, and the scene sets no colour before them.
    const std::vector<fakegl::Call> expected = {
        {"glBegin", {GL_POINTS}},      {"glEnd", {}},
        {"glBegin", {GL_POINTS}},      {"glEnd", {}},
        {"glColor3f", {0.5, 0.5, 0}},  {"glBegin", {GL_LINES}},
        {"glEnd", {}},                 {"glColor3f", {1, 1, 0}},
        {"glBegin", {GL_LINES}},       {"glEnd", {}},
    };
    EXPECT_EQ(gl().calls, expected);
    EXPECT_FALSE(wroteEarly) << "the equations come after the drawing";
    // The incident ray comes first. The reflected one is parallel to the axis, so its equation is
    // just the height of R.
    EXPECT_EQ(console.output(),
              "Jednacina zraka --- y = 2.82843 * x - 5.65685\n"
              "Jednacina zraka --- y = -2.82843\n");
    EXPECT_TRUE(gl().errors.empty());
}

TEST_F(ParabolaScene, FocusRaysAndDirectrixPassThroughTheirPoints)
{
    struct Row {
        float p, f;
        float h, x1, y1;
    };
    const Row rows[] = {
        {4, 0.5f, 2, 1, -SQRT8},
        {-4, 0.5f, -2, -1, -SQRT8}, // mirrored: focus and directrix swap
        {4, 1, 2, 2, -4},
        {4, 0, 2, 0, -0.0f},        // both rays on the axis
        {6, 0.5f, 3, 1.5f, -static_cast<float>(std::sqrt(18.0))},
        {2, 3, 1, 3, -static_cast<float>(std::sqrt(12.0))},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(::testing::Message() << "P " << r.p << ", f " << r.f);
        fakegl::reset();
        draw(r.p, r.f);
        // The batches are, in order, curve, focus, rays and directrix. The count is asserted
        // because the code below indexes up to 3.
        ASSERT_EQ(gl().batches.size(), 4u);

        const Batch &focus = gl().batches[1];
        EXPECT_EQ(focus.mode, GLenum(GL_POINTS));
        ASSERT_EQ(focus.vertices.size(), 1u);
        expectVertex(focus.vertices[0], r.h, 0, "focus");

        // GL_LINES takes vertices in pairs, so R occurs twice: as the end of the first segment and
        // the start of the second.
        const Batch &rays = gl().batches[2];
        EXPECT_EQ(rays.mode, GLenum(GL_LINES));
        EXPECT_EQ(rays.color, (fakegl::Rgb{0.5f, 0.5f, 0.0f}));
        ASSERT_EQ(rays.vertices.size(), 4u);
        expectVertex(rays.vertices[0], r.h, 0, "incident ray from F");
        expectVertex(rays.vertices[1], r.x1, r.y1, "incident ray to R");
        expectVertex(rays.vertices[2], r.x1, r.y1, "reflected ray from R");
        // The far end keeps the height of R and takes its side from the sign of P: for P -4 the
        // curve opens to the left and the ray ends at x = -1000.
        expectVertex(rays.vertices[3], r.p < 0 ? -1000 : 1000, r.y1,
                     "reflected ray end, into the opening");

        const Batch &directrix = gl().batches[3];
        EXPECT_EQ(directrix.mode, GLenum(GL_LINES));
        EXPECT_EQ(directrix.color, (fakegl::Rgb{1.0f, 1.0f, 0.0f}));
        ASSERT_EQ(directrix.vertices.size(), 2u);
        // The directrix is the vertical line x = -h: x = -2 for P 4, x = 2 for P -4.
        expectVertex(directrix.vertices[0], -r.h, -100, "directrix bottom");
        expectVertex(directrix.vertices[1], -r.h, 100, "directrix top");
    }
}

TEST_F(ParabolaScene, CurvePointsLieOnTheParabolaAndOnlyWhereXPIsNotNegative)
{
    // P, and the first and last abscissa the curve must reach.
    struct Row {
        float p;
        // Windows one step wide rather than exact values, because repeated float additions of 0.01
        // drift off the round multiples.
        double firstFrom, firstTo; // first x in [firstFrom, firstTo)
        double lastFrom, lastTo;   // last x in [lastFrom, lastTo)
    };
    const Row rows[] = {
        {4, 0, 0.01, 19.99, 20},    {0.5f, 0, 0.01, 19.99, 20},
        {1e-3f, 0, 0.01, 19.99, 20}, {1000, 0, 0.01, 19.99, 20},
        {-4, -20, -19.99, -0.01, 0}, {-7.3f, -20, -19.99, -0.01, 0},
        {0, -20, -19.99, 19.99, 20}, // the whole axis segment
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(::testing::Message() << "P " << r.p);
        fakegl::reset();
        draw(r.p, 0.5f);
        ASSERT_GE(gl().batches.size(), 1u);
        const Batch &curve = gl().batches[0];
        EXPECT_EQ(curve.mode, GLenum(GL_POINTS));
        const std::vector<Vec3> &v = curve.vertices;
        // The loop reads v[i + 1], so an odd count must stop the test here. An empty list would
        // pass this check, hence the next one, which front() and back() need.
        ASSERT_EQ(v.size() % 2, 0u);
        ASSERT_GE(v.size(), 2u);

        int badPoints = 0;
        for (size_t i = 0; i < v.size(); i += 2) {
            const Vec3 &upper = v[i];
            const Vec3 &lower = v[i + 1];
            // Each abscissa gives the mirrored pair (x, y), (x, -y).
            EXPECT_EQ(lower.x, upper.x);
            EXPECT_EQ(lower.y, -upper.y);
            EXPECT_EQ(upper.z, 0.0);
            EXPECT_EQ(lower.z, 0.0);
            EXPECT_GE(upper.y, 0.0);
            // Abscissas step by 0.01, each sum rounded to a float.
            if (i > 0) {
                // The expected value repeats the same addition and rounding, so equality can be
                // exact although the abscissas drift.
                EXPECT_EQ(upper.x, static_cast<float>(v[i - 2].x + 0.01))
                    << "after x " << v[i - 2].x;
            }
            const double twicePX = 2.0 * r.p * upper.x;
            // Written as !(... >= 0) so that a NaN product counts as bad too. The tolerance is
            // relative above 1 and absolute below: for P 1000 near x = 20, 2 P x is about 40000
            // and the squares may differ by 0.04.
            if (!(upper.x * r.p >= 0) || !std::isfinite(upper.y) ||
                std::fabs(upper.y * upper.y - twicePX) >
                    1e-6 * std::max(1.0, std::fabs(twicePX)))
                ++badPoints;
        }
        EXPECT_EQ(badPoints, 0)
            << "points off y^2 = 2 P x, not finite, or where x P < 0";
        EXPECT_GE(v.front().x, r.firstFrom);
        EXPECT_LT(v.front().x, r.firstTo);
        EXPECT_GE(v.back().x, r.lastFrom);
        EXPECT_LT(v.back().x, r.lastTo);
        // With negative P the curve stops near the vertex instead, where x P would turn negative,
        // so the reach to 20 is asked only here.
        if (r.p >= 0) {
            EXPECT_GE(static_cast<float>(v.back().x + 0.01), 20.0f)
                << "the curve runs on to the last step below 20";
        }
    }
}

TEST_F(ParabolaScene, SideAnswerChangesNothingInTheFrame)
{
    scene.parabolaP = 4;
    scene.rayFraction = 0.5f;
    std::vector<fakegl::Call> firstCalls;
    std::vector<Batch> firstBatches;
    std::string firstOutput;
    // The first side's frame becomes the reference for the rest; 0 and 7 cover answers other than
    // the two signs.
    for (int side : {1, -1, 0, 7}) {
        SCOPED_TRACE(::testing::Message() << "side " << side);
        fakegl::reset();
        scene.raySide = side;
        Console console;
        drawParabolaScene();
        if (firstBatches.empty()) {
            firstCalls = gl().calls;
            firstBatches = gl().batches;
            firstOutput = console.output();
            continue;
        }
        EXPECT_EQ(gl().calls, firstCalls);
        EXPECT_EQ(console.output(), firstOutput);
        ASSERT_EQ(gl().batches.size(), firstBatches.size());
        for (size_t b = 0; b < firstBatches.size(); ++b) {
            const Batch &now = gl().batches[b];
            const Batch &then = firstBatches[b];
            EXPECT_EQ(now.mode, then.mode);
            EXPECT_EQ(now.color, then.color);
            ASSERT_EQ(now.vertices.size(), then.vertices.size());
            // Differences are counted to give one failure for each batch instead of one for each
            // vertex. A NaN coordinate counts as differing.
            int differing = 0;
            for (size_t i = 0; i < now.vertices.size(); ++i)
                differing += now.vertices[i].x != then.vertices[i].x ||
                             now.vertices[i].y != then.vertices[i].y ||
                             now.vertices[i].z != then.vertices[i].z;
            EXPECT_EQ(differing, 0) << "batch " << b;
        }
    }
}

// ---- the reflection law ----

// Acute angle between the lines along u and t.
double angleBetweenLines(double ux, double uy, double tx, double ty)
{
    // Cross product over dot product, both as absolute values, so neither the length nor the
    // direction of the vectors matters. For u (1, 0) or (-1, 0) and t (1, 1) the result is 45
    // degrees, and it stays between 0 and 90.
    return std::atan2(std::fabs(ux * ty - uy * tx),
                      std::fabs(ux * tx + uy * ty));
}

TEST_F(ParabolaScene, IncidentAndReflectedRaysMakeEqualAnglesWithTheTangent)
{
    for (float p : {4.0f, 1.0f, 0.5f, 10.0f, -4.0f, -2.5f}) {
        for (float f : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f, 2.0f, 10.0f}) {
            SCOPED_TRACE(::testing::Message() << "P " << p << ", f " << f);
            fakegl::reset();
            draw(p, f);
            const std::vector<Vec3> &ray = gl().batches[2].vertices;
            // Index 2 is R again, the start of the reflected segment, so the far end is at 3.
            const Vec3 F = ray[0], R = ray[1], D = ray[3];
            // P and the abscissa of R share their sign, so 2 P x, and with it the tolerance, is
            // not negative even for a parabola opening left: P -4 and f 0.5 give 2 * -4 * -1 = 8.
            EXPECT_NEAR(R.y * R.y, 2.0 * p * R.x, 1e-6 * (1 + 2 * p * R.x))
                << "R is on the curve";
            EXPECT_EQ(D.y, R.y) << "the reflected ray is parallel to the axis";
            // Tangent of y^2 = 2 P x at R: 2 y dy = 2 P dx.
            const double tx = R.y, ty = p;
            // Working with vectors keeps the vertical ray ordinary. For P 4 and f 1, F - R is (0,
            // 4) and the tangent (-4, 4): cross and dot are both 16, so 45 degrees; the reflected
            // (998, 0) gives 45 as well.
            const double incident = angleBetweenLines(F.x - R.x, F.y - R.y,
                                                      tx, ty);
            const double reflected = angleBetweenLines(D.x - R.x, D.y - R.y,
                                                       tx, ty);
            EXPECT_NEAR(incident, reflected, 1e-5);
            // The ray turns back into the curve's opening, whichever way
            // it opens: F and the far end lie on the same side of the
            // tangent.
            const double sideF = tx * (F.y - R.y) - ty * (F.x - R.x);
            const double sideD = tx * (D.y - R.y) - ty * (D.x - R.x);
            // Equal signs mean the same side; a point on the tangent itself would give 0 and fail.
            // For P 4 and f 1 the values are -16 and -3992.
            EXPECT_GT(sideF * sideD, 0);
        }
    }
}

// Extreme values of P still keep every curve point where x P is not
// negative.
TEST_F(ParabolaScene, NoCurvePointWhereXPIsNegativeForExtremeP)
{
    // The largest floats make 2 P x overflow in single precision and the smallest make it
    // underflow. Only the side of the points is tested here, not their height.
    for (float p : {FLT_MAX, -FLT_MAX, 1e-45f, -1e-45f, 0.0f}) {
        SCOPED_TRACE(::testing::Message() << "P " << p);
        fakegl::reset();
        draw(p, 0.5f);
        ASSERT_GE(gl().batches.size(), 1u);
        int wrongSide = 0;
        for (const Vec3 &v : gl().batches[0].vertices)
            wrongSide += v.x * p < 0;
        EXPECT_EQ(wrongSide, 0);
    }
}

} // namespace
