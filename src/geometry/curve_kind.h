// Which curve: the menu's answer, kept as the 32-bit integer the dialogue
// reads into the scene record's curveKind.
#ifndef CONICS_GEOMETRY_CURVE_KIND_H
#define CONICS_GEOMETRY_CURVE_KIND_H

#include <cstdint>

// curveKind is one of these, or anything else for none.
constexpr std::int32_t CURVE_ELLIPSE = 1;
constexpr std::int32_t CURVE_HYPERBOLA = 2;
constexpr std::int32_t CURVE_PARABOLA = 3;

#endif
