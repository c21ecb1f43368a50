// The console dialogue: what it writes, what it stores, and how bad
// answers leave the rest of the record at zero.
#include <cctype>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "console.h"
#include "window/dialogue.h"
#include "dialogue_texts.h"
#include "geometry/scene_parameters.h"

namespace {

using texts::ELLIPSE_10_6;
using texts::FRACTION_PROMPT;
using texts::HYPERBOLA_3_4;
using texts::MENU;
using texts::PARABOLA_4;
using texts::SIDE_MENU;

// Runs the console dialogue on canned answers and checks both the text it writes and the values it
// leaves in the global scene. A table of transcripts covers the cases with one exact result, and
// two separate tests cover answers whose output or stored value is only checked by its properties.
// The remaining tests call the angle and focus functions directly, with hand-worked numbers. Since
// scene is shared, each test that runs the dialogue blanks it first and reads it once the dialogue
// has returned.
struct Transcript {
    const char *name;
    std::string input;
    std::string output;
    SceneParameters stored; // panStep stays zero in every case
};

// The empty braces zero the other fields, so a row also checks that the dialogue left them alone.
// The angle is the stored one, not the typed one: typing -30 is listed as 330.
SceneParameters ellipse(float a, float b, float angle)
{
    SceneParameters p{};
    p.curveKind = 1;
    p.ellipseA = a;
    p.ellipseB = b;
    p.rayAngle = angle;
    return p;
}

// The fraction is listed as stored, without its sign (-0.5 typed, 0.5 here), while the side keeps
// whatever integer was typed, even 7.
SceneParameters hyperbola(float a, float b, float fraction, int side)
{
    SceneParameters p{};
    p.curveKind = 2;
    p.hyperbolaA = a;
    p.hyperbolaB = b;
    p.rayFraction = fraction;
    p.raySide = side;
    return p;
}

// Unlike the hyperbola's fraction, P keeps its sign: the row that types -3 expects -3 and a focus
// at -1.5.
SceneParameters parabola(float p, float fraction, int side)
{
    SceneParameters s{};
    s.curveKind = 3;
    s.parabolaP = p;
    s.rayFraction = fraction;
    s.raySide = side;
    return s;
}

// For answers that choose no curve: the number itself is still stored, as with 4 or -1, and a
// letter or empty input counts as 0.
SceneParameters kindOnly(int kind)
{
    SceneParameters p{};
    p.curveKind = kind;
    return p;
}

// An unreadable answer ends the useful input, yet the prompts still come. With "1 10 x 30", a is
// 10 and b is 0, the foci are at sqrt(100 - 0) = 10, and the 30 is never taken, so the angle stays
// 0. Row names become test names, so they must stay distinct once punctuation and spaces turn into
// underscores.
const Transcript TRANSCRIPTS[] = {
    {"ellipse, one answer a line", "1\n10\n6\n30\n", ELLIPSE_10_6,
     ellipse(10, 6, 30)},
    {"ellipse, semi-axes on one line", "1\n10 6\n30\n", ELLIPSE_10_6,
     ellipse(10, 6, 30)},
    {"ellipse, everything on one line", "1 10 6 -30", ELLIPSE_10_6,
     ellipse(10, 6, 330)},
    {"ellipse, fractional angle", "1 10 6 45.7", ELLIPSE_10_6,
     ellipse(10, 6, 45)},
    {"ellipse, letter for b", "1 10 x 30",
     MENU + "Unesite poluprecnike elipse:Vrednosti poluprecnika: 10 i 0\n"
            "Zize: 10 i -10\nUnesite ugao za odbitak zraka:",
     ellipse(10, 0, 0)},
    {"ellipse, input ends after a", "1 10",
     MENU + "Unesite poluprecnike elipse:Vrednosti poluprecnika: 10 i 0\n"
            "Zize: 10 i -10\nUnesite ugao za odbitak zraka:",
     ellipse(10, 0, 0)},
    {"ellipse, decimals echoed", "1 2.5 1.5 90",
     MENU + "Unesite poluprecnike elipse:Vrednosti poluprecnika: 2.5 i 1.5\n"
            "Zize: 2 i -2\nUnesite ugao za odbitak zraka:",
     ellipse(2.5f, 1.5f, 90)},
    {"hyperbola", "2\n3\n4\n0.5\n1\n", HYPERBOLA_3_4,
     hyperbola(3, 4, 0.5f, 1)},
    {"hyperbola, negative fraction, side -1", "2 3 4 -0.5 -1", HYPERBOLA_3_4,
     hyperbola(3, 4, 0.5f, -1)},
    {"hyperbola, fraction above 1, side 7", "2 3 4 1.5 7", HYPERBOLA_3_4,
     hyperbola(3, 4, 1.5f, 7)},
    {"hyperbola, letter for the side", "2 3 4 0.5 z", HYPERBOLA_3_4,
     hyperbola(3, 4, 0.5f, 0)},
    {"hyperbola, letter for the fraction", "2 3 4 y 1", HYPERBOLA_3_4,
     hyperbola(3, 4, 0, 0)},
    {"parabola", "3\n4\n0.5\n1\n", PARABOLA_4, parabola(4, 0.5f, 1)},
    {"parabola, input ends before the side", "3 4 0.5", PARABOLA_4,
     parabola(4, 0.5f, 0)},
    {"parabola, negative P", "3 -3 0.25 -1",
     MENU + "Unesite parametar P:Parametar P je: -3\nZiza: -1.5\n" +
         FRACTION_PROMPT + SIDE_MENU,
     parabola(-3, 0.25f, -1)},
    {"no curve: 4", "4\n10 6\n", MENU, kindOnly(4)},
    {"no curve: 0", "0", MENU, kindOnly(0)},
    {"no curve: -1", "-1 3", MENU, kindOnly(-1)},
    {"no curve: a letter", "e\n1 10 6 30", MENU, kindOnly(0)},
    {"no curve: empty input", "", MENU, kindOnly(0)},
};

class DialogueTranscript : public ::testing::TestWithParam<Transcript> {};

TEST_P(DialogueTranscript, WritesAndStoresExactly)
{
    const Transcript &t = GetParam();
    // Without this, values from an earlier row would survive where the current row expects zero.
    scene = SceneParameters{};
    std::string written;
    {
        // The output is copied out before the block ends, because the Console is gone by the time
        // the checks run.
        Console console(t.input);
        runDialogue();
        written = console.output();
    }
    EXPECT_EQ(written, t.output);
    // Exact comparison of floats works here because the expected values, such as 0.25 and 2.5,
    // have exact binary forms.
    EXPECT_EQ(scene.curveKind, t.stored.curveKind);
    EXPECT_EQ(scene.ellipseA, t.stored.ellipseA);
    EXPECT_EQ(scene.ellipseB, t.stored.ellipseB);
    EXPECT_EQ(scene.hyperbolaA, t.stored.hyperbolaA);
    EXPECT_EQ(scene.hyperbolaB, t.stored.hyperbolaB);
    EXPECT_EQ(scene.parabolaP, t.stored.parabolaP);
    EXPECT_EQ(scene.rayAngle, t.stored.rayAngle);
    EXPECT_EQ(scene.rayFraction, t.stored.rayFraction);
    EXPECT_EQ(scene.raySide, t.stored.raySide);
    EXPECT_EQ(scene.panStep.x, 0.0f);
    EXPECT_EQ(scene.panStep.y, 0.0f);
    EXPECT_EQ(scene.panStep.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DialogueTranscript, ::testing::ValuesIn(TRANSCRIPTS),
    [](const ::testing::TestParamInfo<Transcript> &row) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in these names. The cast matters
        // because isalnum is undefined for a negative char.
        for (const char *c = row.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// With a = 6 and b = 10 the difference of squares is 36 - 100 = -64, so its root is NaN. A NaN may
// print with or without a minus sign, so that one line is searched and the text around it is
// compared exactly.
TEST(Dialogue, EllipseWithoutRealFociEchoesNotANumberAndGoesOn)
{
    scene = SceneParameters{};
    std::string written;
    {
        Console console("1 6 10 30");
        runDialogue();
        written = console.output();
    }
    const std::string head =
        MENU + "Unesite poluprecnike elipse:Vrednosti poluprecnika: 6 i 10\n"
               "Zize: ";
    // This has to stop the test on failure, since substr below throws when the output is shorter
    // than head.
    ASSERT_EQ(written.compare(0, head.size(), head), 0) << written;
    const std::string foci = written.substr(head.size());
    const auto eol = foci.find('\n');
    ASSERT_NE(eol, std::string::npos);
    const std::string line = foci.substr(0, eol);
    EXPECT_NE(line.find("nan"), std::string::npos) << line;
    EXPECT_NE(line.find(" i "), std::string::npos) << line;
    EXPECT_EQ(foci.substr(eol + 1), "Unesite ugao za odbitak zraka:");
    EXPECT_EQ(scene.rayAngle, 30.0f);
}

// 1e39 is above the largest float, about 3.4e38. The test fixes no exact result, only that it is a
// whole number of degrees from 0 up to but not including 360; a NaN would fail these comparisons
// too.
TEST(Dialogue, AngleTooLargeForTheFloatStillEndsWhole)
{
    scene = SceneParameters{};
    {
        Console console("1 10 6 1e39");
        runDialogue();
    }
    EXPECT_GE(scene.rayAngle, 0.0f);
    EXPECT_LT(scene.rayAngle, 360.0f);
    EXPECT_EQ(scene.rayAngle, std::trunc(scene.rayAngle));
}

struct AngleCase {
    float typed;
    float stored;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AngleCase.
void PrintTo(const AngleCase &c, std::ostream *out)
{
    *out << c.typed << " gives " << c.stored;
}

// A test name from the row, such as typed_minus30_gives_330.
std::string angleCaseName(const ::testing::TestParamInfo<AngleCase> &info)
{
    std::ostringstream typed;
    // Six digits as the console writes them; ten past a million, so that
    // the rows near 2^31 keep names of their own.
    const float value = info.param.typed;
    typed << std::setprecision(std::fabs(value) < 1e6f ? 6 : 10) << value;
    std::string name = "typed_";
    // The minus sign is spelled out so that 30 and -30 get different names; a plus sign in an
    // exponent is dropped, making 1e+10 read 1e10.
    for (char c : typed.str()) {
        if (c == '-')
            name += "minus";
        else if (c == '.')
            name += '_';
        else if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name + "_gives_" + std::to_string(int(info.param.stored));
}

class AngleNormalisation : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleNormalisation, GivesWholeDegreesFrom0To359)
{
    const float got = normaliseAngle(GetParam().typed);
    EXPECT_EQ(got, GetParam().stored) << "typed " << GetParam().typed;
    // -0 compares equal to 0, so the check above cannot notice a wrong sign.
    EXPECT_FALSE(std::signbit(got)) << "typed " << GetParam().typed;
}

// The fraction is cut towards zero before the turn is reduced: -719.9 becomes -719, and adding 720
// gives 1, where rounding down would give 0. For 2^31, 5965232 full turns make 2147483520 and
// leave 128; the negative gives 360 - 128 = 232.
INSTANTIATE_TEST_SUITE_P(
    Table, AngleNormalisation,
    ::testing::Values(
        AngleCase{0, 0}, AngleCase{30, 30}, AngleCase{30.9f, 30},
        AngleCase{45.7f, 45}, AngleCase{359.99f, 359}, AngleCase{360, 0},
        AngleCase{725, 5}, AngleCase{-30, 330}, AngleCase{-0.5f, 0},
        AngleCase{-0.0f, 0}, AngleCase{-360, 0}, AngleCase{-361, 359},
        AngleCase{-719.9f, 1},
        // the largest float below 2^31 is a multiple of 360
        AngleCase{2147483520.0f, 0},
        // from 2^31 on the float no longer fits 32 bits; reduced exactly
        AngleCase{2147483648.0f, 128}, AngleCase{-2147483648.0f, 232},
        AngleCase{1e10f, 280}, AngleCase{-1e10f, 80},
        AngleCase{std::numeric_limits<float>::infinity(), 0},
        AngleCase{-std::numeric_limits<float>::infinity(), 0},
        AngleCase{std::numeric_limits<float>::quiet_NaN(), 0},
        // The largest float, (2^24 - 1) 2^104, is a multiple of 360
        // (2^24 - 1 = 45 * 372827): its negative leaves a remainder of -0,
        // which must come out as 0 with the sign bit clear.
        AngleCase{std::numeric_limits<float>::max(), 0},
        AngleCase{-std::numeric_limits<float>::max(), 0}),
    angleCaseName);

// NAN in the ellipse column marks a shape without real foci.
struct FocusCase {
    float a, b;
    float ellipse, hyperbola;
};

TEST(FocalDistance, MatchesThePlaneGeometry)
{
    // For 10 and 6 the ellipse takes sqrt(100 - 36) = 8 and the hyperbola sqrt(100 + 36). A
    // negative semi-axis changes nothing, as it is squared.
    const FocusCase cases[] = {
        {10, 6, 8, std::sqrt(136.0f)}, {3, 4, NAN, 5}, {5, 3, 4, std::sqrt(34.0f)},
        {5, 5, 0, std::sqrt(50.0f)},   {0, 0, 0, 0},   {-10, 6, 8, std::sqrt(136.0f)},
    };
    for (const FocusCase &c : cases) {
        // NaN is unequal even to itself, so EXPECT_EQ could not match it.
        if (std::isnan(c.ellipse))
            EXPECT_TRUE(std::isnan(ellipseFocalDistance(c.a, c.b)));
        else
            EXPECT_EQ(ellipseFocalDistance(c.a, c.b), c.ellipse)
                << c.a << ", " << c.b;
        EXPECT_EQ(hyperbolaFocalDistance(c.a, c.b), c.hyperbola)
            << c.a << ", " << c.b;
    }
    EXPECT_EQ(parabolaFocus(4), 2.0f);
    EXPECT_EQ(parabolaFocus(-3), -1.5f);
    // a huge semi-axis squares to infinity in float, and so does c
    EXPECT_TRUE(std::isinf(hyperbolaFocalDistance(3e38f, 1)));
}

// Above 2^24 neighbouring floats are 2 apart, so the odd 16807791 lies halfway between two and
// goes to the one with the even significand. The two roots are then one float step apart, about
// 0.0005, which only an exact comparison can tell.
TEST(FocalDistance, RoundsTheDifferenceOnceThenTheRoot)
{
    // 4100^2 - 47^2 is not a float: it must be rounded to one before the
    // root is taken, which gives a different last digit than a root of
    // the exact difference.
    // 4100^2 - 47^2 = 16807791 rounds to the float 16807792, whose root is
    // 4099.73096 as a float; the root of 16807791 itself is 4099.73047.
    EXPECT_EQ(ellipseFocalDistance(4100, 47), 4099.73096f);
}

} // namespace
