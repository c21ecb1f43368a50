// What the program knows of each curve besides its geometry, one row per
// curve: its number in the menu, the names of the values conics-figure
// takes for it, the record fields the dialogue asks for it, the colour of
// its rays and the forms of its two ray equations.
#ifndef CONICS_GEOMETRY_CURVE_TABLE_H
#define CONICS_GEOMETRY_CURVE_TABLE_H

#include <array>
#include <cstddef>

#include "geometry/curve.h"
#include "geometry/equation_form.h"
#include "geometry/ray_lines.h"
#include "texts/texts.h"

// A colour as GL takes it: red, green, blue, each 0..1.
struct Colour {
    float r, g, b;
};

// The scene record's fields a curve's answers go into.
enum class SceneField {
    EllipseA,
    EllipseB,
    HyperbolaA,
    HyperbolaB,
    ParabolaP,
    RayAngle,
    RayFraction,
    RaySide,
};

// The field's name in the record, e.g. "ellipseA".
const char *fieldName(SceneField field);

// A few items held in place (a row of the table is constant data, made
// without allocating), used as a list.
template <typename T, std::size_t N>
struct ShortList {
    std::array<T, N> items;
    std::size_t count;

    const T *begin() const { return items.data(); }
    const T *end() const { return items.data() + count; }
    std::size_t size() const { return count; }
    const T &operator[](std::size_t i) const { return items[i]; }
};

constexpr std::size_t MOST_CURVE_VALUES = 4; // the hyperbola's

struct CurveInfo {
    Curve curve;
    int menuNumber;   // the answer that picks it in the dialogue's menu
    TextKey menuName; // the menu's word for it
    TextKey figureName; // conics-figure's messages' word for it
    // conics-figure's names of the values after the curve, in order.
    ShortList<TextKey, MOST_CURVE_VALUES> valueNames;
    // The fields the dialogue reads for it, in the order it asks.
    ShortList<SceneField, MOST_CURVE_VALUES> fields;
    Colour rayColour;           // the window's incident and reflected ray
    EquationForm incidentForm;  // the first equation line
    EquationForm reflectedForm; // the second
};

const CurveInfo &curveInfo(Curve curve);

// Gives the two lines the curve's equation forms.
void setRayForms(Curve curve, RayLines &lines);

#endif
