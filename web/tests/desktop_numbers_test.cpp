// The web build reads the dialogue's numbers as the Linux build does: each
// row is an answer, the value read, whether the stream failed or reached
// its end, and what is left unread. The rows are libstdc++'s results (this
// file built with g++ and without the facet gives the same); the web build
// gets them through DesktopNumGet for floats and its own library for ints.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>

#ifdef __EMSCRIPTEN__
#include "desktop_numbers.h"
#endif

namespace {

constexpr float UNTOUCHED = 42.0f; // a value the reading must not change

struct FloatRow {
    const char *text;
    float value;
    bool fails;
    bool ends;
    const char *rest;
};

const FloatRow FLOAT_ROWS[] = {
    {"10", 10.0f, false, true, ""},
    {"10.5", 10.5f, false, true, ""},
    {"-30 6", -30.0f, false, false, " 6"},
    {"+7", 7.0f, false, true, ""},
    {"  5\n", 5.0f, false, false, "\n"},
    {"007", 7.0f, false, true, ""},
    {".5", 0.5f, false, true, ""},
    {"1E2", 100.0f, false, true, ""},
    {"1e5x", 100000.0f, false, false, "x"},
    {"1.2.3", 1.2f, false, false, ".3"},
    {"10,5", 10.0f, false, false, ",5"},
    {"12abc", 12.0f, false, false, "abc"},
    // Hex, inf and nan are not numbers: the reading stops at x, i or n.
    {"0x1p3", 0.0f, false, false, "x1p3"},
    {"0x1E", 0.0f, false, false, "x1E"},
    {"inf", 0.0f, true, false, "inf"},
    {"nan", 0.0f, true, false, "nan"},
    {"-inf", 0.0f, true, false, "inf"},
    {"infinity 3", 0.0f, true, false, "infinity 3"},
    // An exponent with no digits, a sign or a point alone: no number.
    {"1e", 0.0f, true, true, ""},
    {"1e+", 0.0f, true, true, ""},
    {"1ex", 0.0f, true, false, "x"},
    {"e5", 0.0f, true, false, "e5"},
    {".", 0.0f, true, true, ""},
    {"-", 0.0f, true, true, ""},
    {"x 6", 0.0f, true, false, "x 6"},
    // Beyond the float's range: its largest value of that sign, failed.
    {"1e39", FLT_MAX, true, true, ""},
    {"-1e39", -FLT_MAX, true, true, ""},
    {"1e999999", FLT_MAX, true, true, ""},
    {"3.4028235e38", FLT_MAX, false, true, ""},
    {"3.4028236e38", FLT_MAX, true, true, ""},
    // Below the normal range: the subnormal is kept, and what is below the
    // least subnormal is 0; neither fails.
    {"1e-39", 1e-39f, false, true, ""},
    {"1e-41", 1e-41f, false, true, ""},
    {"1.401298464e-45", 1.401298464e-45f, false, true, ""},
    {"1e-46", 0.0f, false, true, ""},
    {"-0", -0.0f, false, true, ""},
    // Nothing but the end: the value is left as it was.
    {"", UNTOUCHED, true, true, ""},
    {"   ", UNTOUCHED, true, true, ""},
};

struct IntRow {
    const char *text;
    std::int32_t value;
    bool fails;
    const char *rest;
};

const IntRow INT_ROWS[] = {
    {"2", 2, false, ""},
    {"-1", -1, false, ""},
    {"+3", 3, false, ""},
    {"2.5", 2, false, ".5"},
    {"1e5", 1, false, "e5"},
    {"0x10", 0, false, "x10"},
    {"x", 0, true, "x"},
    {"-", 0, true, ""},
    {"2147483647", 2147483647, false, ""},
    {"2147483648", 2147483647, true, ""},
    {"99999999999999999999", 2147483647, true, ""},
    {"-2147483648", -2147483647 - 1, false, ""},
    {"-99999999999", -2147483647 - 1, true, ""},
};

std::istringstream streamOf(const char *text)
{
    std::istringstream in(text);
#ifdef __EMSCRIPTEN__
    readNumbersAsDesktop(in);
#endif
    return in;
}

std::string restOf(std::istringstream &in)
{
    in.clear();
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool sameFloat(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

int main()
{
    int failures = 0;
    for (const FloatRow &row : FLOAT_ROWS) {
        std::istringstream in = streamOf(row.text);
        float value = UNTOUCHED;
        in >> value;
        const bool fails = in.fail(), ends = in.eof();
        const std::string rest = restOf(in);
        if (!sameFloat(value, row.value) || fails != row.fails ||
            ends != row.ends || rest != row.rest) {
            std::printf("float \"%s\": read %.9g fail %d eof %d rest \"%s\"; "
                        "expected %.9g fail %d eof %d rest \"%s\"\n",
                        row.text, double(value), fails, ends, rest.c_str(),
                        double(row.value), row.fails, row.ends, row.rest);
            ++failures;
        }
    }
    for (const IntRow &row : INT_ROWS) {
        std::istringstream in = streamOf(row.text);
        std::int32_t value = 42;
        in >> value;
        const bool fails = in.fail();
        const std::string rest = restOf(in);
        if (value != row.value || fails != row.fails || rest != row.rest) {
            std::printf("int \"%s\": read %d fail %d rest \"%s\"; expected %d "
                        "fail %d rest \"%s\"\n",
                        row.text, int(value), fails, rest.c_str(),
                        int(row.value), row.fails, row.rest);
            ++failures;
        }
    }
    std::printf("%d of %zu rows differ\n", failures,
                std::size(FLOAT_ROWS) + std::size(INT_ROWS));
    return failures == 0 ? 0 : 1;
}
