// The trace's rays and colour (see kept_rays.h).
#include "kept_rays.h"

#include <cmath>

namespace {

// Keeps a bounded ring of rays and finds a dimmed drawing colour by bisecting on its contrast with
// the background.
constexpr int DIMMING_STEPS = 40; // bisection steps for the trace colour

// sRGB's relative luminance.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92
                              : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const Colour &c)
{
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

Colour scaled(const Colour &c, double by)
{
    return {float(c.r * by), float(c.g * by), float(c.b * by)};
}

} // namespace

void KeptRays::keep(const KeptRay &ray)
{
    if (rays.size() < MOST) {
        rays.push_back(ray);
        return;
    }
    // Once full, oldest is the slot to overwrite: the 37th ray goes into slot 0 and oldest becomes
    // 1, so reading from there still runs oldest first.
    rays[oldest] = ray;
    oldest = (oldest + 1) % MOST;
}

void KeptRays::clear()
{
    rays.clear();
    // Refilling appends from slot 0, so a leftover index would start the reading order in the
    // middle.
    oldest = 0;
}

double contrastRatio(const Colour &a, const Colour &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

Colour traceColour(const Colour &ray, const Colour &background)
{
    if (contrastRatio(ray, background) <= TRACE_CONTRAST)
        return ray;
    double lo = 0, hi = 1; // hi always has the contrast
    for (int i = 0; i < DIMMING_STEPS; ++i) {
        const double mid = (lo + hi) / 2;
        (contrastRatio(scaled(ray, mid), background) >= TRACE_CONTRAST ? hi
                                                                        : lo) =
            mid;
    }
    // hi is either a scale that passed the test or the undimmed 1; lo may fall just short.
    return scaled(ray, hi);
}
