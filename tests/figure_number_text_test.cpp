// conics-figure's numbers as printed: the console's digits (the stream's
// default six significant digits) kept, the minus set as U+2212, and a
// power of ten written out with a middle dot and superscript digits. The
// expected texts follow from those rules and the default stream format:
// 1234567 has seven digits, so the stream writes 1.23457e+06.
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
const std::string TIMES = "\u00b7";

struct WrittenCase {
    const char *name;
    const char *written; // as a stream or printf wrote it
    std::string printed;
};

// gtest names the row in a failure, not its bytes.
void PrintTo(const WrittenCase &c, std::ostream *out) { *out << c.name; }

std::string writtenCaseName(const ::testing::TestParamInfo<WrittenCase> &info)
{
    return info.param.name;
}

class SetForPrint : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(SetForPrint, KeepsTheDigitsAndSetsSignAndPower)
{
    EXPECT_EQ(setForPrint(GetParam().written), GetParam().printed)
        << "written " << GetParam().written;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetForPrint,
    ::testing::Values(
        WrittenCase{"whole", "8", "8"},
        WrittenCase{"negative", "-8", MINUS + "8"},
        WrittenCase{"decimals", "12.5", "12.5"},
        WrittenCase{"negative_decimals", "-0.25", MINUS + "0.25"},
        WrittenCase{"zero", "0", "0"},
        WrittenCase{"negative_zero", "-0", MINUS + "0"},
        // a mantissa of 1 is left out: 10⁶, not 1·10⁶
        WrittenCase{"power_alone", "1e+06", "10⁶"},
        WrittenCase{"negative_power_alone", "-1e+06", MINUS + "10⁶"},
        WrittenCase{"small_power_alone", "1e-05", "10⁻⁵"},
        WrittenCase{"mantissa_and_power", "1.5e-05", "1.5" + TIMES + "10⁻⁵"},
        WrittenCase{"negative_mantissa_and_power", "-2.5e-08",
                    MINUS + "2.5" + TIMES + "10⁻⁸"},
        WrittenCase{"largest_float", "3.40282e+38",
                    "3.40282" + TIMES + "10³⁸"},
        WrittenCase{"smallest_float", "1.4013e-45", "1.4013" + TIMES + "10⁻⁴⁵"},
        WrittenCase{"every_superscript_digit", "2e+1234567890",
                    "2" + TIMES + "10¹²³⁴⁵⁶⁷⁸⁹⁰"},
        WrittenCase{"exponent_zero", "5e+00", "5" + TIMES + "10⁰"},
        // not-a-number and infinity: as written, only the minus set
        WrittenCase{"nan", "nan", "nan"},
        WrittenCase{"negative_nan", "-nan", MINUS + "nan"},
        WrittenCase{"inf", "inf", "inf"},
        WrittenCase{"negative_inf", "-inf", MINUS + "inf"}),
    writtenCaseName);

struct FloatCase {
    const char *name;
    float value;
    std::string printed;
};

void PrintTo(const FloatCase &c, std::ostream *out) { *out << c.name; }

std::string floatCaseName(const ::testing::TestParamInfo<FloatCase> &info)
{
    return info.param.name;
}

class PrintedNumber : public ::testing::TestWithParam<FloatCase> {};

TEST_P(PrintedNumber, IsTheConsoleTextSetForPrint)
{
    EXPECT_EQ(printedNumber(GetParam().value), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrintedNumber,
    ::testing::Values(
        FloatCase{"eight", 8.0f, "8"},
        FloatCase{"minus_eight", -8.0f, MINUS + "8"},
        FloatCase{"tenth", 0.1f, "0.1"},
        FloatCase{"six_digits_plain", 123456.0f, "123456"},
        FloatCase{"seven_digits_rounded_to_six", 1234567.0f,
                  "1.23457" + TIMES + "10⁶"},
        FloatCase{"million", 1e6f, "10⁶"},
        FloatCase{"minus_million", -1e6f, MINUS + "10⁶"},
        FloatCase{"ten_thousandth_plain", 1e-4f, "0.0001"},
        FloatCase{"hundred_thousandth", 1e-5f, "10⁻⁵"},
        FloatCase{"zero", 0.0f, "0"},
        FloatCase{"negative_zero", -0.0f, MINUS + "0"},
        FloatCase{"largest", std::numeric_limits<float>::max(),
                  "3.40282" + TIMES + "10³⁸"},
        FloatCase{"smallest_subnormal",
                  std::numeric_limits<float>::denorm_min(),
                  "1.4013" + TIMES + "10⁻⁴⁵"},
        FloatCase{"nan", std::numeric_limits<float>::quiet_NaN(), "nan"},
        FloatCase{"inf", std::numeric_limits<float>::infinity(), "inf"},
        FloatCase{"minus_inf", -std::numeric_limits<float>::infinity(),
                  MINUS + "inf"}),
    floatCaseName);

struct EquationCase {
    const char *name;
    EquationForm form;
    float slope, offset; // as the ray line stores them
    std::string text;
};

void PrintTo(const EquationCase &c, std::ostream *out) { *out << c.name; }

std::string equationCaseName(const ::testing::TestParamInfo<EquationCase> &info)
{
    return info.param.name;
}

class TypesetEquation : public ::testing::TestWithParam<EquationCase> {};

TEST_P(TypesetEquation, WritesTheLineAsATextbookDoes)
{
    const EquationCase &c = GetParam();
    EXPECT_EQ(typesetEquation(c.form, c.slope, c.offset), c.text);
}

const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
const float INFINITE = std::numeric_limits<float>::infinity();

// The console writes these lines "y = 0.5 * x + 2", "x = 0.584903 * y + -5",
// "y = 2 * x - 3" and "y = 4"; the figure sets them with a minus sign for
// a negative term, no factor 1, no term that is 0, and a power of ten as
// "× 10ⁿ" with a space before the variable.
INSTANTIATE_TEST_SUITE_P(
    Table, TypesetEquation,
    ::testing::Values(
        EquationCase{"slope_and_offset", EquationForm::YOfX, 0.5f, 2,
                     "y = 0.5x + 2"},
        EquationCase{"negative_terms", EquationForm::YOfX, -0.5f, -2,
                     "y = " + MINUS + "0.5x " + MINUS + " 2"},
        EquationCase{"slope_1_alone", EquationForm::YOfX, 1, 0, "y = x"},
        EquationCase{"slope_minus_1", EquationForm::YOfX, -1, 3,
                     "y = " + MINUS + "x + 3"},
        EquationCase{"slope_10_is_no_power", EquationForm::YOfX, 10, 1,
                     "y = 10x + 1"},
        EquationCase{"level_line", EquationForm::YOfX, 0, 3, "y = 3"},
        EquationCase{"through_the_origin_flat", EquationForm::YOfX, 0, 0,
                     "y = 0"},
        EquationCase{"negative_zeros_as_0", EquationForm::YOfX, -0.0f, -0.0f,
                     "y = 0"},
        EquationCase{"readme_hyperbola_incident", EquationForm::XOfY,
                     0.584903f, -5, "x = 0.584903y " + MINUS + " 5"},
        EquationCase{"parabola_incident_subtracts", EquationForm::YOfXLess, 2,
                     3, "y = 2x " + MINUS + " 3"},
        EquationCase{"parabola_incident_negative_offset",
                     EquationForm::YOfXLess, 2, -3, "y = 2x + 3"},
        EquationCase{"parabola_reflected_level", EquationForm::Level, 99, 4,
                     "y = 4"},
        EquationCase{"power_alone", EquationForm::YOfX, 1e6f, 0,
                     "y = 10⁶ x"},
        EquationCase{"powers_with_mantissas", EquationForm::YOfX, 2.5e6f,
                     -3634950, "y = 2.5 × 10⁶ x " + MINUS + " 3.63495 × 10⁶"},
        EquationCase{"tiny_slope", EquationForm::YOfX, 1e-5f, 0,
                     "y = 10⁻⁵ x"},
        // lines with no finite equation are said in words
        EquationCase{"slope_nan", EquationForm::YOfX, NOT_A_NUMBER, 1,
                     "pravac zraka nije određen"},
        EquationCase{"slope_infinite", EquationForm::YOfX, INFINITE, 1,
                     "zrak je paralelan osi y"},
        EquationCase{"hyperbola_slope_infinite", EquationForm::XOfY,
                     -INFINITE, 1, "zrak je paralelan osi x"},
        EquationCase{"offset_infinite", EquationForm::YOfX, 2, INFINITE,
                     "zrak nema konačnu jednačinu"},
        EquationCase{"level_nan", EquationForm::Level, 0, NOT_A_NUMBER,
                     "zrak nema konačnu jednačinu"}),
    equationCaseName);

TEST(DegreesText, IsToATenthWithoutATrailingZero)
{
    const std::pair<double, std::string> table[] = {
        {45, "45°"},          {31.4, "31.4°"}, {31.44, "31.4°"},
        {89.96, "90°"},       {0, "0°"},       {0.04, "0°"},
        {-12.5, MINUS + "12.5°"}, {179.9, "179.9°"},
    };
    for (const auto &[degrees, text] : table)
        EXPECT_EQ(degreesText(degrees), text) << degrees;
}

TEST(FigureTitle, PutsNegativeNumbersAndPowersInParentheses)
{
    // "(10⁶)²", not "10⁶²", which would read as ten to the 62nd
    CurveNumbers n{};
    n.kind = Curve::Ellipse;
    n.a = 10;
    n.b = 6;
    EXPECT_EQ(figureTitle(n), "Elipsa: x²/10² + y²/6² = 1");
    n.b = 10; // A = B: a circle of radius A
    EXPECT_EQ(figureTitle(n), "Krug: x² + y² = 10²");
    n.a = 1e6f;
    n.b = 2.5e-5f;
    EXPECT_EQ(figureTitle(n),
              "Elipsa: x²/(10⁶)² + y²/(2.5" + TIMES + "10⁻⁵)² = 1");
    n.kind = Curve::Hyperbola;
    n.a = 3;
    n.b = 4;
    EXPECT_EQ(figureTitle(n), "Hiperbola: x²/3² " + MINUS + " y²/4² = 1");
    n.kind = Curve::Parabola;
    n.p = 4;
    EXPECT_EQ(figureTitle(n), "Parabola: y² = 2" + TIMES + "4" + TIMES + "x");
    n.p = -4;
    EXPECT_EQ(figureTitle(n),
              "Parabola: y² = 2" + TIMES + "(" + MINUS + "4)" + TIMES + "x");
}

} // namespace
