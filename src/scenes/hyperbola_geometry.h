// What the hyperbola scene draws and prints, computed without GL: the
// asymptote slope, the foci, the reflection point, the branch abscissa,
// the shift of the reflected ray and the coefficients of the ray lines.
#ifndef CONICS_SCENES_HYPERBOLA_GEOMETRY_H
#define CONICS_SCENES_HYPERBOLA_GEOMETRY_H

#include <cstdint>

struct HyperbolaGeometry {
    float m;      // slope b / a of the asymptotes
    float c;      // focal distance: F1 = (-c, 0), F2 = (c, 0)
    float y1;     // height f * c of the reflection point above or below the axis
    float x1;     // distance of the reflection point from the y axis
    float qx;     // reflection point Q = (-x1, qy) on the left branch
    float qy;     // +y1, or -y1 when raySide is -1
    float shiftX; // second translation of the reflected ray: -2c - (x1 - c)
};

// Coefficients of the two ray lines in the form x = k * y + n.
struct HyperbolaRayEquations {
    float mI, nI; // incident ray, through F1 and Q
    float mR, nR; // reflected ray and its dashed extension, through Q and F2
};

// x >= 0 on the right branch of x^2/a^2 - y^2/b^2 = 1 at height y; the
// left branch is its mirror image.
float hyperbolaBranchAbscissa(float a, float b, float y);

HyperbolaGeometry hyperbolaGeometry(float a, float b, float rayFraction,
                                    std::int32_t raySide);

HyperbolaRayEquations hyperbolaRayEquations(const HyperbolaGeometry &g);

#endif
