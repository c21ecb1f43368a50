// The hyperbola scene through the recording GL layer: the branch points,
// foci, asymptotes and rectangle sides, the incident, dashed and reflected
// rays and the law of reflection they obey. The exact console lines are
// held by ray_equations_test.cpp, what every frame leaves behind by
// frame_bound_test.cpp.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "fake_gl.h"
#include "geometry/scene_parameters.h"
#include "geometry/hyperbola_geometry.h"
#include "texts/texts.h"
#include "window/scenes.h"
#include "window/view.h"

namespace {

using fakegl::Batch;
using fakegl::gl;
using fakegl::Mat4;
using fakegl::Vec3;

const fakegl::Rgb GREY{0.5f, 0.5f, 0.5f};
const fakegl::Rgb GREEN{0.0f, 1.0f, 0.0f};
const std::string PREFIX =
    text(TextKey::ConsoleEquationPrefix) + std::string("x = ");

// Batches in the order the scene draws them.
enum BatchIndex {
    BRANCHES,
    FOCI,
    RISING_ASYMPTOTE,
    FALLING_ASYMPTOTE,
    RECTANGLE_SIDES,
    INCIDENT,
    DASHED,
    REFLECTED,
    BATCH_COUNT
};

struct Hyperbola {
    float a, b, fraction;
    int side;
};

std::ostream &operator<<(std::ostream &out, const Hyperbola &h)
{
    return out << "a " << h.a << ", b " << h.b << ", f " << h.fraction
               << ", side " << h.side;
}

// Inverse of a matrix whose last row is (0, 0, 0, 1).
Mat4 affineInverse(const Mat4 &m)
{
    auto at = [&](int row, int col) { return m[col * 4 + row]; };
    const double det = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                       at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                       at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    double inv[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Cofactor of (c, r), i.e. the adjugate's (r, c).
            const int r0 = (c + 1) % 3, r1 = (c + 2) % 3;
            const int c0 = (r + 1) % 3, c1 = (r + 2) % 3;
            inv[r][c] = (at(r0, c0) * at(r1, c1) - at(r0, c1) * at(r1, c0)) /
                        det;
        }
    Mat4 out = fakegl::identity();
    for (int r = 0; r < 3; ++r) {
        double t = 0;
        for (int c = 0; c < 3; ++c) {
            out[c * 4 + r] = inv[r][c];
            t -= inv[r][c] * at(c, 3);
        }
        out[12 + r] = t;
    }
    return out;
}

Vec3 minus(Vec3 p, Vec3 q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
double dot(Vec3 p, Vec3 q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
double length(Vec3 p) { return std::sqrt(dot(p, p)); }
// Angle between two directions in the plane, 0 to pi.
double angleBetween(Vec3 p, Vec3 q)
{
    return std::atan2(std::fabs(p.x * q.y - p.y * q.x), dot(p, q));
}

class HyperbolaScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakegl::reset();
        scene = SceneParameters{};
    }

    static void choose(const Hyperbola &h)
    {
        scene.curveKind = 2;
        scene.hyperbolaA = h.a;
        scene.hyperbolaB = h.b;
        scene.rayFraction = h.fraction;
        scene.raySide = h.side;
    }

    // Draws one scene the way a frame sets it up (camera, a pan, grey,
    // line width 2), with a point size the scene must set back to 1.
    // Returns what the scene wrote to the console.
    static std::string draw(const Hyperbola &h)
    {
        fakegl::reset();
        choose(h);
        onReshape(500, 500);
        glTranslatef(1.0f, -2.0f, 0.0f);
        glColor3f(0.5f, 0.5f, 0.5f);
        glLineWidth(2.0f);
        glPointSize(4.0f);
        gl().calls.clear();
        Console console;
        drawHyperbolaScene();
        return console.output();
    }

    // The reflected segment's vertices where they land in the frame's model
    // coordinates: the dashed batch is drawn under the frame's matrix.
    static std::vector<Vec3> reflectedInFrame()
    {
        const Batch &dashed = gl().batches[DASHED];
        const Batch &reflected = gl().batches[REFLECTED];
        const Mat4 relative = fakegl::multiply(
            affineInverse(dashed.modelview), reflected.modelview);
        std::vector<Vec3> out;
        for (const Vec3 &v : reflected.vertices)
            out.push_back(fakegl::transform(relative, v));
        return out;
    }
};

TEST_F(HyperbolaScene, IssuesItsStepsInOrder)
{
    const std::string out = draw({3, 4, 0.5f, 1});
    const std::vector<std::string> expected = {
        "glPointSize",   "glBegin",      "glEnd",        // branches
        "glBegin",       "glEnd",                        // foci
        "glLineWidth",                                   // thin
        "glBegin",       "glEnd",        "glBegin",      "glEnd", // asymptotes
        "glBegin",       "glEnd",                        // rectangle sides
        "glLineWidth",   "glColor3f",    "glBegin",      "glEnd", // incident
        "glEnable",      "glLineStipple", "glBegin",     "glEnd",
        "glDisable",                                     // dashed
        "glPushMatrix",  "glTranslatef", "glTranslatef", "glBegin",
        "glEnd",         "glPopMatrix",                  // reflected
    };
    EXPECT_EQ(gl().callNames(), expected);

    // What each step draws with: the state in force at each batch.
    ASSERT_EQ(gl().batches.size(), size_t(BATCH_COUNT));
    const GLenum modes[BATCH_COUNT] = {GL_POINTS, GL_POINTS, GL_LINES,
                                       GL_LINES,  GL_LINES,  GL_LINES,
                                       GL_LINES,  GL_LINES};
    const float widths[BATCH_COUNT] = {2, 2, 1, 1, 1, 2, 2, 2};
    for (int i = 0; i < BATCH_COUNT; ++i) {
        const Batch &batch = gl().batches[i];
        EXPECT_EQ(batch.mode, modes[i]) << "batch " << i;
        EXPECT_EQ(batch.color, i < INCIDENT ? GREY : GREEN) << "batch " << i;
        EXPECT_EQ(batch.lineWidth, widths[i]) << "batch " << i;
        EXPECT_EQ(batch.pointSize, 1.0f) << "batch " << i;
        EXPECT_EQ(batch.stipple, i == DASHED) << "batch " << i;
        for (const Vec3 &v : batch.vertices)
            EXPECT_EQ(v.z, 0) << "batch " << i;
    }
    EXPECT_EQ(gl().batches[DASHED].stippleFactor, 3);
    EXPECT_EQ(gl().batches[DASHED].stipplePattern, 0x00FF);
    // The reflected ray is the dashed segment's copy moved within the
    // plane: up by Q's height 2.5 and left by c + x1 = 8.54.
    const Mat4 moved =
        fakegl::multiply(affineInverse(gl().batches[DASHED].modelview),
                         gl().batches[REFLECTED].modelview);
    const Mat4 shift = [] {
        Mat4 m = fakegl::identity();
        m[12] = -5 - 3 * std::sqrt(1 + 2.5 * 2.5 / 16);
        m[13] = 2.5;
        return m;
    }();
    for (int e = 0; e < 16; ++e)
        EXPECT_NEAR(moved[e], shift[e], 1e-5) << "matrix element " << e;
    // It leaves the frame's matrix and stipple as it found them.
    EXPECT_EQ(gl().modelviewStack.size(), 1u);
    EXPECT_EQ(gl().modelview(), gl().batches[DASHED].modelview);
    EXPECT_FALSE(gl().isEnabled(GL_LINE_STIPPLE));
    EXPECT_TRUE(gl().errors.empty());
    EXPECT_EQ(out, PREFIX + "0.584903 * y + -5\n" + PREFIX +
                       "-3.4151 * y + 5\n");
}

TEST_F(HyperbolaScene, BranchPointsLieOnTheHyperbolaFromMinus20ToJustBelow20)
{
    // From narrow to very wide branches.
    for (const Hyperbola h : {Hyperbola{3, 4, 0.5f, 1}, Hyperbola{1, 1, 0, 1},
                              Hyperbola{0.5f, 10, 0.5f, 1},
                              Hyperbola{10, 0.5f, 0.5f, 1},
                              Hyperbola{2, 0.01f, 0.5f, 1}}) {
        SCOPED_TRACE(::testing::Message() << h);
        draw(h);
        ASSERT_EQ(gl().batches.size(), size_t(BATCH_COUNT));
        const std::vector<Vec3> &v = gl().batches[BRANCHES].vertices;
        ASSERT_EQ(v.size() % 2, 0u);
        // 40 units in steps of 0.01, each sum kept as a float.
        ASSERT_EQ(v.size() / 2, 4000u);
        float y = -20.0f;
        for (size_t row = 0; row < v.size() / 2; ++row) {
            const Vec3 &right = v[2 * row];
            const Vec3 &left = v[2 * row + 1];
            ASSERT_EQ(right.y, y) << "row " << row;
            ASSERT_EQ(left.y, y) << "row " << row;
            ASSERT_EQ(left.x, -right.x) << "row " << row;
            ASSERT_GE(right.x, h.a) << "row " << row;
            const double along = right.x * right.x / (double(h.a) * h.a);
            const double across = right.y * right.y / (double(h.b) * h.b);
            ASSERT_NEAR(along - across, 1, 1e-6 * (along + across))
                << "row " << row << " at y " << y;
            y = static_cast<float>(y + 0.01);
        }
        EXPECT_LT(v.back().y, 20);
        EXPECT_GE(y, 20) << "the next step would reach 20";
    }
}

TEST_F(HyperbolaScene, FociAsymptotesAndRectangleSides)
{
    struct Case {
        float a, b, c;
    };
    for (const Case k : {Case{3, 4, 5}, Case{5, 12, 13}, Case{8, 6, 10},
                         Case{1, 1, 1.41421354f}, Case{4, 0.5f, 4.03112888f}}) {
        SCOPED_TRACE(::testing::Message() << "a " << k.a << ", b " << k.b);
        draw({k.a, k.b, 0.5f, 1});
        ASSERT_EQ(gl().batches.size(), size_t(BATCH_COUNT));

        const std::vector<Vec3> &foci = gl().batches[FOCI].vertices;
        ASSERT_EQ(foci.size(), 2u);
        EXPECT_FLOAT_EQ(foci[0].x, k.c);
        EXPECT_EQ(foci[1].x, -foci[0].x);
        EXPECT_EQ(foci[0].y, 0);
        EXPECT_EQ(foci[1].y, 0);

        // Through the origin with slopes +b/a and -b/a, out to x = +-1000.
        const double slope = double(k.b) / k.a;
        for (const auto &[index, sign] :
             {std::pair{RISING_ASYMPTOTE, 1.0}, std::pair{FALLING_ASYMPTOTE, -1.0}}) {
            const std::vector<Vec3> &line = gl().batches[index].vertices;
            ASSERT_EQ(line.size(), 2u);
            EXPECT_EQ(line[0].x, -1000 * sign);
            EXPECT_EQ(line[1].x, 1000 * sign);
            EXPECT_NEAR(line[0].y, -1000 * slope, 1e-4 * (1 + 1000 * slope));
            EXPECT_EQ(line[1].y, -line[0].y);
            EXPECT_NEAR((line[1].y - line[0].y) / (line[1].x - line[0].x),
                        sign * slope, 1e-6 * (1 + slope));
        }

        // The two vertical sides x = a and x = -a, from -b to b.
        const std::vector<Vec3> &sides = gl().batches[RECTANGLE_SIDES].vertices;
        ASSERT_EQ(sides.size(), 4u);
        const double expected[4][2] = {
            {k.a, -k.b}, {k.a, k.b}, {-k.a, -k.b}, {-k.a, k.b}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(sides[i].x, expected[i][0]) << "vertex " << i;
            EXPECT_EQ(sides[i].y, expected[i][1]) << "vertex " << i;
        }
    }
}

TEST_F(HyperbolaScene, IncidentDashedAndReflectedRays)
{
    // Sides other than -1 all put Q above the axis, -2 and 0 too.
    for (const Hyperbola h :
         {Hyperbola{3, 4, 0.5f, 1}, Hyperbola{3, 4, 0.5f, -1},
          Hyperbola{3, 4, 0.5f, 0}, Hyperbola{3, 4, 0.5f, 7},
          Hyperbola{3, 4, 0.5f, -2}, Hyperbola{3, 4, 0.5f, -7},
          Hyperbola{3, 4, 1.5f, 1}, Hyperbola{2, 0.5f, 0.9f, -1},
          Hyperbola{0.5f, 6, 0.2f, 1}}) {
        SCOPED_TRACE(::testing::Message() << h);
        draw(h);
        ASSERT_EQ(gl().batches.size(), size_t(BATCH_COUNT));
        const double c = gl().batches[FOCI].vertices[0].x;
        const Vec3 f1{-c, 0, 0}, f2{c, 0, 0};

        const std::vector<Vec3> &incident = gl().batches[INCIDENT].vertices;
        ASSERT_EQ(incident.size(), 2u);
        EXPECT_EQ(incident[0].x, f1.x);
        EXPECT_EQ(incident[0].y, 0);
        const Vec3 q = incident[1];
        // Q: on the left branch, at height f * c, below only for side -1.
        EXPECT_LT(q.x, 0);
        EXPECT_NEAR(q.x * q.x / (double(h.a) * h.a) -
                        q.y * q.y / (double(h.b) * h.b),
                    1, 1e-5);
        EXPECT_NEAR(q.y, (h.side == -1 ? -1 : 1) * h.fraction * c, 1e-5 * c);

        const Batch &dashed = gl().batches[DASHED];
        EXPECT_TRUE(dashed.stipple);
        EXPECT_EQ(dashed.stippleFactor, 3);
        EXPECT_EQ(dashed.stipplePattern, 0x00FF);
        ASSERT_EQ(dashed.vertices.size(), 2u);
        EXPECT_EQ(dashed.vertices[0].x, q.x);
        EXPECT_EQ(dashed.vertices[0].y, q.y);
        EXPECT_EQ(dashed.vertices[1].x, f2.x);
        EXPECT_EQ(dashed.vertices[1].y, 0);

        // Solid, from Q straight away from F2, as long as the dashed part.
        const Batch &reflected = gl().batches[REFLECTED];
        EXPECT_FALSE(reflected.stipple);
        const std::vector<Vec3> solid = reflectedInFrame();
        ASSERT_EQ(solid.size(), 2u);
        const double tolerance = 1e-5 * (1 + c);
        const Vec3 start = solid[1]; // F2, moved
        const Vec3 end = solid[0];   // Q, moved
        EXPECT_NEAR(start.x, q.x, tolerance);
        EXPECT_NEAR(start.y, q.y, tolerance);
        EXPECT_NEAR(start.z, 0, tolerance);
        const Vec3 away = minus(q, f2);
        EXPECT_NEAR(end.x, q.x + away.x, tolerance);
        EXPECT_NEAR(end.y, q.y + away.y, tolerance);
        EXPECT_NEAR(length(minus(end, start)), length(away), tolerance);
    }
}

TEST_F(HyperbolaScene, ReflectedRayMakesTheSameAngleWithTheTangentAsTheIncident)
{
    for (const float a : {3.0f, 1.0f, 2.0f, 0.5f, 10.0f})
        for (const float b : {4.0f, 1.0f, 0.5f, 7.0f})
            for (const float f : {0.05f, 0.3f, 0.5f, 0.9f, 1.5f, 4.0f})
                for (const int side : {1, -1}) {
                    const Hyperbola h{a, b, f, side};
                    SCOPED_TRACE(::testing::Message() << h);
                    draw(h);
                    ASSERT_EQ(gl().batches.size(), size_t(BATCH_COUNT));
                    const std::vector<Vec3> &incident =
                        gl().batches[INCIDENT].vertices;
                    const Vec3 q = incident[1];
                    const std::vector<Vec3> solid = reflectedInFrame();
                    const Vec3 in = minus(q, incident[0]);
                    const Vec3 out = minus(solid[0], solid[1]);
                    // Tangent and normal of x^2/a^2 - y^2/b^2 = 1 at Q.
                    const Vec3 tangent{q.y / (double(b) * b),
                                       q.x / (double(a) * a), 0};
                    const Vec3 normal{tangent.y, -tangent.x, 0};
                    const double inAngle = angleBetween(in, tangent);
                    const double outAngle = angleBetween(out, tangent);
                    EXPECT_NEAR(inAngle, outAngle, 1e-4);
                    // Mirrored, not passed through: it turns back across
                    // the normal.
                    EXPECT_LT(dot(in, normal) * dot(out, normal), 0);
                }
}

TEST(HyperbolaGeometry, ReflectionPointAndShiftFor345)
{
    // c = 5, y1 = 2.5, x1 = 3 * sqrt(6.25 / 16 + 1) = 3.5377...; the
    // slopes (5 - 3.5377) / 2.5 = 0.5849 and -(5 + 3.5377) / 2.5 = -3.4151.
    const HyperbolaGeometry g = hyperbolaGeometry(3, 4, 0.5f, 1);
    EXPECT_FLOAT_EQ(g.m, 4.0f / 3.0f);
    EXPECT_EQ(g.c, 5.0f);
    EXPECT_EQ(g.y1, 2.5f);
    EXPECT_NEAR(g.x1, 3.5377, 1e-4);
    EXPECT_EQ(g.q.x, -g.x1);
    EXPECT_EQ(g.q.y, 2.5f);
    EXPECT_EQ(g.shiftX, static_cast<float>(-5.0 - double(g.x1)));
    EXPECT_EQ(hyperbolaGeometry(3, 4, 0.5f, -1).q.y, -2.5f);
    const RayLines near = hyperbolaRayLines(g);
    EXPECT_NEAR(near.incident.slope, 0.5849, 1e-4);
    EXPECT_NEAR(near.reflected.slope, -3.4151, 1e-4);
    // 2.125^2 = 4.515625 = 7.5^2 / 16 + 1, so f = 1.5 is exact throughout.
    const HyperbolaGeometry far = hyperbolaGeometry(3, 4, 1.5f, 1);
    EXPECT_EQ(far.x1, 6.375f);
    EXPECT_EQ(far.shiftX, -11.375f);
    const RayLines e = hyperbolaRayLines(far);
    EXPECT_EQ(e.incident.slope, static_cast<float>(-1.375 / 7.5));
    EXPECT_EQ(e.incident.offset, -5.0f);
    EXPECT_EQ(e.reflected.slope, static_cast<float>(-11.375 / 7.5));
    EXPECT_EQ(e.reflected.offset, 5.0f);
    // The vertex: x = a at y = 0, and 2a where y = sqrt(3) b.
    EXPECT_EQ(hyperbolaBranchAbscissa(3, 4, 0), 3.0f);
    EXPECT_FLOAT_EQ(hyperbolaBranchAbscissa(3, 4, 4 * std::sqrt(3.0f)), 6.0f);
}

} // namespace
