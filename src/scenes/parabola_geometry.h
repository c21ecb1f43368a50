// The parabola y^2 = 2 P x and its ray: focus, reflection point, curve
// ordinates and the coefficients of the two ray equations. No GL here.
#ifndef CONICS_SCENES_PARABOLA_GEOMETRY_H
#define CONICS_SCENES_PARABOLA_GEOMETRY_H

// The ray from the focus F = (focus, 0) to the reflection point
// R = (x1, y1) on the lower half of the curve.
struct ParabolaRay {
    float focus; // h: focus abscissa; the directrix is x = -h
    float x1;    // abscissa of R, the fraction f of the way from vertex to F
    float y1;    // ordinate of R, never above the axis
};

// h, x1 and y1 for parameter p and fraction f.
ParabolaRay parabolaRay(float p, float fraction);

// Whether the curve has real points at abscissa x: x p is not negative.
bool parabolaHasPointAt(float p, float x);

// Upper ordinate of the curve at x: the root of x (p + p). Not a number
// where x p is negative.
float parabolaOrdinate(float p, float x);

// The incident ray's line through F and R is y = slope * x - offset.
float parabolaRaySlope(const ParabolaRay &ray);
float parabolaRayOffset(const ParabolaRay &ray);

#endif
