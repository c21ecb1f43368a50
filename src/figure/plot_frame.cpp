// Fitting the view to the scene, cutting lines at the frame, and the
// ticks.
#include "figure/plot_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "figure/number_text.h"

namespace {

constexpr double MARGIN = 0.12;        // of the larger extent, each side
constexpr double LEAST_EXTENT = 0.5;   // the smaller extent, of the larger
constexpr double NOTHING_SHOWN = 1.0;  // extent when every point coincides
// The ticks: steps 1, 2 or 5 times a power of ten.
const double NICE[] = {1, 2, 5, 10};
constexpr double MOST_TICKS = 1000; // a guard against a step too fine
// Tick texts: as many decimals as the step needs; a power of ten for
// every tick of an axis whose step is below 10⁻⁴ or whose numbers reach
// 10⁶, as the figure's other numbers are written beyond that range.
constexpr double PLAIN_FROM = 1e-4;
constexpr double PLAIN_TO = 1e6;
constexpr int MOST_POWER_DIGITS = 15; // a tick's value, written whole

} // namespace

PixelPoint PlotFrame::toPixel(const ModelPoint &p) const
{
    return {left + (p.x - xMin) * scale, top + (yMax - p.y) * scale};
}

PixelPoint PlotFrame::toPixelDirection(double dx, double dy) const
{
    return {dx * scale, -dy * scale};
}

PlotFrame fitFrame(const std::vector<ModelPoint> &mustShow, double left,
                   double top, double width, double minHeight,
                   double maxHeight)
{
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const ModelPoint &p : mustShow) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    double dx = x1 - x0;
    double dy = y1 - y0;
    const double larger = std::max(dx, dy) > 0 ? std::max(dx, dy)
                                               : NOTHING_SHOWN;
    dx = std::max(dx, LEAST_EXTENT * larger);
    dy = std::max(dy, LEAST_EXTENT * larger);
    dx += 2 * MARGIN * larger;
    dy += 2 * MARGIN * larger;

    PlotFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.scale = std::min(width / dx, maxHeight / dy);
    frame.height = std::clamp(dy * frame.scale, minHeight, maxHeight);
    const double cx = (x0 + x1) / 2;
    const double cy = (y0 + y1) / 2;
    frame.xMin = cx - width / frame.scale / 2;
    frame.yMax = cy + frame.height / frame.scale / 2;
    return frame;
}

bool clipToFrame(const PlotFrame &frame, const PixelPoint &start,
                 const PixelPoint &direction, double &t0, double &t1)
{
    const Box box = {frame.left, frame.top, frame.left + frame.width,
                     frame.top + frame.height};
    return clipToBox(box, start, direction, t0, t1) && t0 < t1;
}

// --- ticks ---

namespace {

int decimalsFor(double step)
{
    const double digits = -std::floor(std::log10(step) + 1e-9);
    return digits > 0 ? int(digits) : 0;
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

Notation tickNotation(double lo, double hi, double step)
{
    return step >= PLAIN_FROM && std::fmax(std::fabs(lo), std::fabs(hi)) <
                                     PLAIN_TO
               ? Notation::Auto
               : Notation::Power;
}

std::string tickText(double value, double step, Notation notation,
                     const NumberStyle &style)
{
    if (notation == Notation::Auto)
        return decimalsText(value, decimalsFor(step), style);
    // As many digits as tell the value from its neighbours a step away.
    int digits = 1;
    for (; digits < MOST_POWER_DIGITS; ++digits) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
        if (std::fabs(std::strtod(buffer, nullptr) - value) <
            1e-6 * std::fabs(step))
            break;
    }
    return numberText(value, digits, style, Notation::Power);
}

std::vector<Tick> axisTicks(double lo, double hi, double step,
                            Notation notation, const NumberStyle &style)
{
    std::vector<Tick> ticks;
    if (!(step > 0) || (hi - lo) / step > MOST_TICKS)
        return ticks;
    for (double k = std::floor(lo / step) + 1; k * step < hi; ++k) {
        if (k == 0 || k * step <= lo)
            continue;
        ticks.push_back({k * step, tickText(k * step, step, notation, style)});
    }
    return ticks;
}
