// Which curve: the menu's answer as the scene record keeps it (a 32-bit
// integer in curveKind), the list of curves, and the one place a stored
// value becomes a curve.
#ifndef CONICS_GEOMETRY_CURVE_H
#define CONICS_GEOMETRY_CURVE_H

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

// The curves by the value curveKind holds for them. Code that depends on
// the curve switches over this with no default: the build fails
// (-Werror=switch) where a new curve is missing. Each has its row in the
// curve table (curve_table.h).
enum class Curve : std::int32_t {
    Ellipse = 1,
    Hyperbola = 2,
    Parabola = 3,
};

// Every curve, in the menu's order.
constexpr std::array<Curve, 3> ALL_CURVES = {Curve::Ellipse, Curve::Hyperbola,
                                             Curve::Parabola};

// The curve a stored curveKind names, or nothing for any other value (the
// frame then draws the axes alone and the dialogue asks nothing more).
constexpr std::optional<Curve> curveOf(std::int32_t stored)
{
    const Curve curve = static_cast<Curve>(stored);
    switch (curve) {
    case Curve::Ellipse:
    case Curve::Hyperbola:
    case Curve::Parabola:
        return curve;
    }
    return std::nullopt;
}

// The end of a function whose switch returns for every curve: no Curve
// that curveOf gave gets here. Ends the process should a value cast from
// elsewhere ever arrive.
[[noreturn]] inline void notACurve(Curve)
{
    std::abort();
}

#endif
