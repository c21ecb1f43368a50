// conics-figure's numbers as printed: rounded to the digits asked for with
// trailing zeros left out, the language's decimal and thousands separators
// (Serbian: 0,75 and 12.345,6; English: 0.75 and 12,345.6), a minus sign
// U+2212, one way of writing a power of ten (2,5·10⁶, 10⁻⁵) beyond
// 10⁻⁴ ... 10⁶; the rays' equations as a textbook prints them from the
// exact points of the line; the angle, the title and the subtitle. Every
// row is worked by hand from those rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

#include "figure/number_text.h"
#include "figure/scene_model.h"

namespace {

const std::string MINUS = "\u2212";
const std::string DOT = "\u00b7";
const NumberStyle SERBIAN = {",", "."};
const NumberStyle ENGLISH = {".", ","};

struct NumberCase {
    const char *name;
    double value;
    int digits;
    NumberStyle style;
    std::string printed;
};

// gtest names the row in a failure, not its bytes.
void PrintTo(const NumberCase &c, std::ostream *out) { *out << c.name; }

std::string numberCaseName(const ::testing::TestParamInfo<NumberCase> &info)
{
    return info.param.name;
}

class NumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, RoundsToTheDigitsInTheLanguagesNotation)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(numberText(c.value, c.digits, c.style), c.printed)
        << c.value << " to " << c.digits << " digits";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberText,
    ::testing::Values(
        // float noise off a round value comes out round
        NumberCase{"noise_below_three_quarters", 0.749999, 3, SERBIAN, "0,75"},
        NumberCase{"noise_below_six", 5.99999, 3, SERBIAN, "6"},
        NumberCase{"noise_above_three_quarters", -0.750004, 3, SERBIAN,
                   MINUS + "0,75"},
        // the typical ellipse's coefficients
        NumberCase{"slope_three_digits", 0.180069, 3, SERBIAN, "0,18"},
        NumberCase{"intercept_three_digits", 1.44055, 3, SERBIAN, "1,44"},
        NumberCase{"negative_three_digits", -36.3495, 3, SERBIAN,
                   MINUS + "36,3"},
        NumberCase{"two_digits", 4.54369, 2, SERBIAN, "4,5"},
        NumberCase{"six_digits", 4.54369, 6, SERBIAN, "4,54369"},
        // rounding that carries into a new digit
        NumberCase{"carries_to_1000", 999.96, 4, SERBIAN, "1000"},
        NumberCase{"carries_to_ten", 9.996, 3, SERBIAN, "10"},
        // thousands grouped from 10 000 on, not in 5000
        NumberCase{"five_thousand_ungrouped", 5000, 3, SERBIAN, "5000"},
        NumberCase{"grouped_serbian", 12345.6, 6, SERBIAN, "12.345,6"},
        NumberCase{"grouped_english", 12345.6, 6, ENGLISH, "12,345.6"},
        NumberCase{"english_decimal_point", 0.749999, 3, ENGLISH, "0.75"},
        // small numbers plain down to 10^-4, powers below
        NumberCase{"ten_thousandth", 0.0001, 3, SERBIAN, "0,0001"},
        NumberCase{"small_plain", 0.000123456, 3, SERBIAN, "0,000123"},
        NumberCase{"below_plain", 0.0000123456, 3, SERBIAN,
                   "1,23" + DOT + "10⁻⁵"},
        // from 10^6 on a power of ten, a mantissa of 1 left out
        NumberCase{"below_a_million", 999999, 6, SERBIAN, "999.999"},
        NumberCase{"million", 1e6, 3, SERBIAN, "10⁶"},
        NumberCase{"minus_million", -1e6, 3, SERBIAN, MINUS + "10⁶"},
        NumberCase{"seven_digits", 1234567, 3, SERBIAN, "1,23" + DOT + "10⁶"},
        NumberCase{"rounds_up_to_a_million", 999999.7, 6, SERBIAN, "10⁶"},
        NumberCase{"english_power", 2.5e-8, 3, ENGLISH, "2.5" + DOT + "10⁻⁸"},
        NumberCase{"largest_float", 3.4028234663852886e38, 6, SERBIAN,
                   "3,40282" + DOT + "10³⁸"},
        // zero, and what the console writes for no number
        NumberCase{"zero", 0, 3, SERBIAN, "0"},
        NumberCase{"negative_zero", -0.0, 3, SERBIAN, "0"},
        NumberCase{"nan", std::numeric_limits<double>::quiet_NaN(), 3, SERBIAN,
                   "nan"},
        NumberCase{"minus_inf", -std::numeric_limits<double>::infinity(), 3,
                   SERBIAN, MINUS + "inf"}),
    numberCaseName);

TEST(GivenText, KeepsTheConsolesSixDigits)
{
    // the values a user typed, as the dialogue echoes them
    const std::pair<float, std::string> table[] = {
        {10, "10"},
        {0.3f, "0,3"},
        {2.5f, "2,5"},
        {-4, MINUS + "4"},
        {600000, "600.000"},
        {1e6f, "10⁶"},
        {1234567, "1,23457" + DOT + "10⁶"},
        {1e-5f, "10⁻⁵"},
    };
    for (const auto &[value, text] : table)
        EXPECT_EQ(givenText(value, SERBIAN), text) << value;
}

TEST(DecimalsText, KeepsItsDecimalsAndDropsTheSignOfZero)
{
    // a tick's number: as many decimals as its step
    EXPECT_EQ(decimalsText(2.5, 1, SERBIAN), "2,5");
    EXPECT_EQ(decimalsText(0.1, 2, SERBIAN), "0,10");
    EXPECT_EQ(decimalsText(-2, 0, SERBIAN), MINUS + "2");
    EXPECT_EQ(decimalsText(-0.04, 1, SERBIAN), "0,0");
    EXPECT_EQ(decimalsText(-15000, 0, SERBIAN), MINUS + "15.000");
    EXPECT_EQ(decimalsText(15000, 0, ENGLISH), "15,000");
}

TEST(DegreesText, HasOneDecimalAlways)
{
    const std::pair<double, std::string> table[] = {
        {33.69, "33,7°"}, {45, "45,0°"},  {38.04, "38,0°"},
        {0.04, "0,0°"},   {89.96, "90,0°"}, {179.94, "179,9°"},
    };
    for (const auto &[degrees, text] : table)
        EXPECT_EQ(degreesText(degrees, SERBIAN), text) << degrees;
    EXPECT_EQ(degreesText(33.69, ENGLISH), "33.7°");
}

struct LineCase {
    const char *name;
    EquationForm form;
    ModelPoint a, b; // two points of the line, exact
    int digits;
    double scale;    // the scene's size
    NumberStyle style;
    std::string text;
};

void PrintTo(const LineCase &c, std::ostream *out) { *out << c.name; }

std::string lineCaseName(const ::testing::TestParamInfo<LineCase> &info)
{
    return info.param.name;
}

class LineEquation : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEquation, IsWhatATextbookPrints)
{
    const LineCase &c = GetParam();
    EXPECT_EQ(lineEquation(c.form, c.a, c.b, c.digits, c.scale, c.style),
              c.text);
}

// The ellipse 10, 6 has its foci at (±8, 0); at 30° P = (8.66025, 3), at
// 90° P = (0, 6). The hyperbola 3, 4 at fraction 0.5: c = 5, Q = (−3.53774,
// 2.5). The parabola P = 4: F = (2, 0); at fraction 1, R = (2, −4).
INSTANTIATE_TEST_SUITE_P(
    Table, LineEquation,
    ::testing::Values(
        // k = 3 / 16.66025 = 0.180069, n = 8k = 1.44055
        LineCase{"typical_ellipse_incident", EquationForm::YOfX, {-8, 0},
                 {8.660254037844386, 3}, 3, 10, SERBIAN, "y = 0,18x + 1,44"},
        // k = 3 / 0.660254 = 4.54370, n = −8k = −36.3496
        LineCase{"typical_ellipse_reflected", EquationForm::YOfX,
                 {8.660254037844386, 3}, {8, 0}, 3, 10, SERBIAN,
                 "y = 4,54x " + MINUS + " 36,3"},
        LineCase{"english", EquationForm::YOfX, {-8, 0}, {0, 6}, 3, 10,
                 ENGLISH, "y = 0.75x + 6"},
        LineCase{"at_90_degrees", EquationForm::YOfX, {-8, 0}, {0, 6}, 3, 10,
                 SERBIAN, "y = 0,75x + 6"},
        LineCase{"at_270_degrees", EquationForm::YOfX, {-8, 0}, {0, -6}, 3, 10,
                 SERBIAN, "y = " + MINUS + "0,75x " + MINUS + " 6"},
        LineCase{"six_digits", EquationForm::YOfX, {-8, 0},
                 {8.660254037844386, 3}, 6, 10, SERBIAN,
                 "y = 0,180069x + 1,44055"},
        // along an axis, or parallel to one: its equation
        LineCase{"along_the_x_axis", EquationForm::YOfX, {-8, 0}, {-10, 0}, 3,
                 10, SERBIAN, "y = 0"},
        LineCase{"below_the_digits_is_level", EquationForm::YOfX, {-8, 0},
                 {-10, 1e-7}, 3, 10, SERBIAN, "y = 0"},
        LineCase{"parallel_to_y", EquationForm::YOfX, {2, 0}, {2, -4}, 3, 4,
                 SERBIAN, "x = 2"},
        LineCase{"hyperbola_along_the_axis", EquationForm::XOfY, {-5, 0},
                 {-3, 0}, 3, 5, SERBIAN, "y = 0"},
        LineCase{"level_ray", EquationForm::Level, {1, -2.8284271247461903},
                 {2, -2.8284271247461903}, 3, 4, SERBIAN,
                 "y = " + MINUS + "2,83"},
        // x = m y + n: m = 1.46226 / 2.5 = 0.584903, n = −5
        LineCase{"hyperbola_incident", EquationForm::XOfY, {-5, 0},
                 {-3.537740064410107, 2.5}, 3, 5, SERBIAN,
                 "x = 0,585y " + MINUS + " 5"},
        // a coefficient of 1 is left out; an intercept below the scene's
        // precision (10 × 10⁻³) is 0
        LineCase{"slope_one", EquationForm::YOfX, {0, 0}, {5, 5}, 3, 5,
                 SERBIAN, "y = x"},
        LineCase{"slope_minus_one", EquationForm::YOfX, {0, 3}, {1, 2}, 3, 5,
                 SERBIAN, "y = " + MINUS + "x + 3"},
        LineCase{"tiny_intercept", EquationForm::YOfX, {0, 0.00001}, {1, 2}, 3,
                 10, SERBIAN, "y = 2x"},
        LineCase{"intercept_of_a_tiny_scene", EquationForm::YOfX,
                 {-0.0008, 0}, {0.000866, 0.0003}, 3, 0.001, SERBIAN,
                 "y = 0,18x + 0,000144"},
        // a slope of 2.5·10⁶ over a scene of 10⁶ is upright to 3 digits
        LineCase{"steep_is_upright", EquationForm::YOfX, {0, 0}, {1, 2.5e6}, 3,
                 1e6, SERBIAN, "x = 0"},
        // a power of ten
        LineCase{"huge_intercept", EquationForm::YOfX, {0, -3.63495e6},
                 {1e6, 0.9e6}, 3, 1e6, SERBIAN,
                 "y = 4,53x " + MINUS + " 3,63" + DOT + "10⁶"},
        // no line through one point twice
        LineCase{"one_point", EquationForm::YOfX, {1, 1}, {1, 1}, 3, 1,
                 SERBIAN, "pravac zraka nije određen"}),
    lineCaseName);

CurveNumbers curve(Curve kind, float a, float b, float c)
{
    CurveNumbers n{};
    n.kind = kind;
    n.a = a;
    n.b = b;
    n.c = c;
    return n;
}

TEST(FigureTitle, WorksOutTheEquation)
{
    // "(10⁶)²", not "10⁶²", which would read as ten to the 62nd
    EXPECT_EQ(figureTitle(curve(Curve::Ellipse, 10, 6, 8), SERBIAN),
              "Elipsa: x²/10² + y²/6² = 1");
    EXPECT_EQ(figureTitle(curve(Curve::Ellipse, 10, 10, 0), SERBIAN),
              "Krug: x² + y² = 10²");
    EXPECT_EQ(figureTitle(curve(Curve::Ellipse, 1e6f, 2.5e-5f, 0), SERBIAN),
              "Elipsa: x²/(10⁶)² + y²/(2,5" + DOT + "10⁻⁵)² = 1");
    EXPECT_EQ(figureTitle(curve(Curve::Hyperbola, 3, 4, 5), SERBIAN),
              "Hiperbola: x²/3² " + MINUS + " y²/4² = 1");
    // y² = 2px with 2p worked out
    CurveNumbers n{};
    n.kind = Curve::Parabola;
    const std::pair<float, std::string> parabolas[] = {
        {4, "Parabola: y² = 8x"},
        {-4, "Parabola: y² = " + MINUS + "8x"},
        {0.5f, "Parabola: y² = x"},
        {1.25f, "Parabola: y² = 2,5x"},
        {1e6f, "Parabola: y² = 2" + DOT + "10⁶ x"},
    };
    for (const auto &[p, title] : parabolas) {
        n.p = p;
        EXPECT_EQ(figureTitle(n, SERBIAN), title) << p;
    }
}

TEST(FigureSubtitle, SaysWhatThePointIsAndWhereItLies)
{
    CurveNumbers e = curve(Curve::Ellipse, 10, 6, 8);
    e.angle = 30;
    EXPECT_EQ(figureSubtitle(e, {8.660254037844386, 3}, 3, 10, SERBIAN),
              "a = 10; b = 6; c = 8; t = 30°: P(a cos t; b sin t) = "
              "P(8,66; 3)");
    // at 90° the exact x is 6·10⁻¹⁶, below the scene's precision
    e.angle = 90;
    EXPECT_EQ(figureSubtitle(e, {6e-16, 6}, 3, 10, SERBIAN),
              "a = 10; b = 6; c = 8; t = 90°: P(a cos t; b sin t) = P(0; 6)");
    CurveNumbers h = curve(Curve::Hyperbola, 3, 4, 5);
    h.fraction = 0.5f;
    h.side = -1;
    EXPECT_EQ(figureSubtitle(h, {-3.537740064410107, -2.5}, 3, 5, SERBIAN),
              "a = 3; b = 4; c = 5; Q na levoj grani, y = " + MINUS +
                  "0,5·c: Q(" + MINUS + "3,54; " + MINUS + "2,5)");
    CurveNumbers p{};
    p.kind = Curve::Parabola;
    p.p = -4;
    p.h = -2;
    p.fraction = 0.5f;
    EXPECT_EQ(figureSubtitle(p, {-1, -2.8284271247461903}, 3, 4, SERBIAN),
              "p = " + MINUS + "4; F(" + MINUS + "2; 0); direktrisa x = 2; "
              "R na donjoj polovini, x = 0,5·(" + MINUS + "2): R(" + MINUS +
                  "1; " + MINUS + "2,83)");
}

} // namespace
