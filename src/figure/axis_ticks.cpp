// Nice tick steps and tick texts: as many decimals as the step needs, a
// typographic minus, thin spaces between groups of three digits from
// 10 000 up; beyond the plain range a power of ten.
#include "figure/axis_ticks.h"

#include <cmath>
#include <cstdio>

#include "figure/number_text.h"

namespace {

const double NICE[] = {1, 2, 5, 10};
constexpr double MOST_TICKS = 1000; // a guard against a step too fine
const char *const THIN_SPACE = "\u2009";
constexpr double GROUPING_FROM = 10000;
constexpr double PLAIN_FROM = 1e-4; // smaller steps: a power of ten
constexpr double PLAIN_TO = 1e7;    // larger values: a power of ten

int decimalsFor(double step)
{
    const double digits = -std::floor(std::log10(step) + 1e-9);
    return digits > 0 ? int(digits) : 0;
}

std::string grouped(const std::string &digits)
{
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += THIN_SPACE;
        out += digits[i];
    }
    return out;
}

std::string tickText(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string text = buffer;
    if (std::fabs(value) >= GROUPING_FROM && decimals == 0)
        text = grouped(text);
    return value < 0 ? MINUS + text : text;
}

// A tick far from 1 as digits and a power of ten, e.g. 2.5·10⁻⁸.
std::string powerText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
    return setForPrint(buffer);
}

} // namespace

double tickStep(double lo, double hi, int most)
{
    const double raw = (hi - lo) / most;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double nice : NICE)
        if (nice * power >= raw)
            return nice * power;
    return 10 * power;
}

double nextTickStep(double step)
{
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double lead = step / power;
    if (lead < 1.5)
        return 2 * power;
    if (lead < 3.5)
        return 5 * power;
    return 10 * power;
}

std::vector<Tick> axisTicks(double lo, double hi, double step)
{
    std::vector<Tick> ticks;
    if (!(step > 0) || (hi - lo) / step > MOST_TICKS)
        return ticks;
    const int decimals = decimalsFor(step);
    const bool plain = step >= PLAIN_FROM &&
                       std::fmax(std::fabs(lo), std::fabs(hi)) < PLAIN_TO;
    for (double k = std::floor(lo / step) + 1; k * step < hi; ++k) {
        if (k == 0 || k * step <= lo)
            continue;
        ticks.push_back({k * step, plain ? tickText(k * step, decimals)
                                         : powerText(k * step)});
    }
    return ticks;
}
