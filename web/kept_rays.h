// The trace: the rays of earlier frames, kept in model units and drawn
// faintly under each new frame, so that a sweep builds up a fan. It holds
// at most a fixed number of rays (the oldest goes first), so it can never
// fill the picture; and its colour, worked out from the ray's, stands out
// from the background by a contrast of at least 3:1.
#ifndef CONICS_WEB_KEPT_RAYS_H
#define CONICS_WEB_KEPT_RAYS_H

#include <cstddef>
#include <vector>

#include "geometry/curve_table.h"
#include "geometry/plane.h"

struct RaySegment {
    Point2d from, to; // model units
};

// One frame's rays: the incident and the reflected ray.
struct KeptRay {
    RaySegment incident, reflected;
};

class KeptRays {
public:
    static constexpr std::size_t MOST = 36; // one round of an ellipse sweep

    void keep(const KeptRay &ray);
    void clear();
    std::size_t size() const { return rays.size(); }

    // Calls emit(const RaySegment &) for every segment, the oldest first.
    template <class Emit>
    void forEachSegment(Emit emit) const
    {
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const KeptRay &ray = rays[(oldest + i) % rays.size()];
            emit(ray.incident);
            emit(ray.reflected);
        }
    }

private:
    std::vector<KeptRay> rays;
    std::size_t oldest = 0;
};

// Contrast of two colours as the web's accessibility rules measure it:
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the lighter
// first; 1 to 21.
double contrastRatio(const Colour &a, const Colour &b);

// The ray's colour dimmed to the least brightness whose contrast with the
// background is still TRACE_CONTRAST; the ray's own where it has no more.
constexpr double TRACE_CONTRAST = 3.3;
Colour traceColour(const Colour &ray, const Colour &background);

#endif
