// The one record shared by the console dialogue, the keyboard and the
// drawing, the rules by which answers become its values, and the focal
// values derived from it.
#ifndef CONICS_GEOMETRY_SCENE_PARAMETERS_H
#define CONICS_GEOMETRY_SCENE_PARAMETERS_H

#include <cstdint>

#include "geometry/curve.h"

// Degrees to radians as the program has always used it (slightly above
// pi / 180 in its last digits).
constexpr float DEG_TO_RAD = 0.017453277f;

struct PanStep {
    float x; // model units per redraw, + moves the scene right
    float y; // model units per redraw, + moves the scene up
    float z; // model units per redraw, - moves the scene away from the eye
};

struct SceneParameters {
    std::int32_t curveKind; // a Curve's value (curveOf), anything else none
    float ellipseA;         // ellipse semi-axis along x, units
    float ellipseB;         // ellipse semi-axis along y, units
    float hyperbolaA;       // hyperbola real semi-axis (along x), units
    float hyperbolaB;       // hyperbola imaginary semi-axis (along y), units
    float parabolaP;        // parameter P of y^2 = 2 P x, units
    float rayAngle;         // ellipse reflection point, whole degrees 0..359
    float rayFraction;      // hyperbola/parabola strike point, >= 0
    std::int32_t raySide;   // -1 hyperbola point below the x axis, else above
    PanStep panStep;        // translation applied on every redraw, units
};

extern SceneParameters scene;

// Focal distance c of the ellipse: foci at (-c, 0) and (c, 0).
float ellipseFocalDistance(float a, float b);
// Focal distance c of the hyperbola: foci at (-c, 0) and (c, 0).
float hyperbolaFocalDistance(float a, float b);
// Abscissa of the parabola focus (the focus is on the x axis).
float parabolaFocus(float p);

// The ray angle in whole degrees 0..359: truncated toward zero, reduced
// modulo 360, a negative remainder moved up by 360.
float normaliseAngle(float degrees);

// The strike fraction as stored: a negative one times -1, any other (-0
// and NaN too) as typed.
float storedFraction(float fraction);

#endif
