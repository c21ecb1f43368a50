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

#include "figure/number_text.h"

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

TEST(FigureTitle, PutsNegativeNumbersAndPowersInParentheses)
{
    // "(10⁶)²", not "10⁶²", which would read as ten to the 62nd
    CurveNumbers n{};
    n.kind = CurveKind::Ellipse;
    n.a = 10;
    n.b = 6;
    EXPECT_EQ(figureTitle(n), "Elipsa: x²/10² + y²/6² = 1");
    n.a = 1e6f;
    n.b = 2.5e-5f;
    EXPECT_EQ(figureTitle(n),
              "Elipsa: x²/(10⁶)² + y²/(2.5" + TIMES + "10⁻⁵)² = 1");
    n.kind = CurveKind::Hyperbola;
    n.a = 3;
    n.b = 4;
    EXPECT_EQ(figureTitle(n), "Hiperbola: x²/3² " + MINUS + " y²/4² = 1");
    n.kind = CurveKind::Parabola;
    n.p = 4;
    EXPECT_EQ(figureTitle(n), "Parabola: y² = 2" + TIMES + "4" + TIMES + "x");
    n.p = -4;
    EXPECT_EQ(figureTitle(n),
              "Parabola: y² = 2" + TIMES + "(" + MINUS + "4)" + TIMES + "x");
}

} // namespace
