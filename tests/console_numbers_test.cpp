// The number formatter that keepNanSign gives a stream: a negative NaN
// keeps its sign, padded like any other number, and every other value is
// written exactly as the standard formatter writes it.
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "geometry/console_numbers.h"

namespace {

const double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
const double INF_VALUE = std::numeric_limits<double>::infinity();

struct Case {
    const char *name;
    double value;
    std::ios_base::fmtflags flags; // set on top of the defaults
    int width;
    const char *written;
};

const Case CASES[] = {
    {"negative NaN keeps its sign", -NAN_VALUE, {}, 0, "-nan"},
    {"float negative NaN", double(-std::nanf("")), {}, 0, "-nan"},
    {"positive NaN", NAN_VALUE, {}, 0, "nan"},
    {"upper case", -NAN_VALUE, std::ios_base::uppercase, 0, "-NAN"},
    {"padded on the left by default", -NAN_VALUE, {}, 6, "**-nan"},
    {"left-adjusted", -NAN_VALUE, std::ios_base::left, 6, "-nan**"},
    {"internal: fill after the sign", -NAN_VALUE, std::ios_base::internal, 6,
     "-**nan"},
    {"narrower width than the text", -NAN_VALUE, {}, 2, "-nan"},
    {"infinity", INF_VALUE, {}, 0, "inf"},
    {"negative infinity", -INF_VALUE, {}, 0, "-inf"},
    {"whole number", 8.0, {}, 0, "8"},
    {"negative zero", -0.0, {}, 0, "-0"},
    {"six significant digits", double(0.18006897f), {}, 0, "0.180069"},
    {"exponent", 1e-30, {}, 0, "1e-30"},
    {"padded number", -36.3495, {}, 9, "*-36.3495"},
};

TEST(ConsoleNumbers, WritesEachValueAsGlibcDoes)
{
    for (const Case &c : CASES) {
        std::ostringstream out;
        keepNanSign(out);
        out.setf(c.flags);
        out << std::setfill('*') << std::setw(c.width) << c.value << '|'
            << std::setw(c.width) << float(c.value);
        const std::string once = c.written;
        EXPECT_EQ(out.str(), once + "|" + once) << c.name;
    }
}

TEST(ConsoleNumbers, WidthAppliesToOneNumberOnly)
{
    std::ostringstream out;
    keepNanSign(out);
    out << std::setw(6) << -NAN_VALUE << -NAN_VALUE << ' ' << 1.5;
    EXPECT_EQ(out.str(), "  -nan-nan 1.5");
}

} // namespace
