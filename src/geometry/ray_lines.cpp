// The text of the ray equations, in each curve's own form. Numbers go out
// with the stream's defaults (at most six significant digits).
#include "geometry/ray_lines.h"

#include <ostream>
#include <sstream>

#include "geometry/console_numbers.h"
#include "geometry/curve_kind.h"
#include "texts/texts.h"

void writeRayEquationText(std::ostream &out, std::int32_t curveKind,
                          const RayLine &line, bool reflected)
{
    if (curveKind == CURVE_ELLIPSE)
        out << "y = " << line.slope << " * x + " << line.offset;
    else if (curveKind == CURVE_HYPERBOLA)
        out << "x = " << line.slope << " * y + " << line.offset;
    else if (reflected)
        out << "y = " << line.offset;
    else
        out << "y = " << line.slope << " * x - " << line.offset;
}

std::string rayEquationText(std::int32_t curveKind, const RayLine &line,
                            bool reflected)
{
    std::ostringstream text;
    keepNanSign(text);
    writeRayEquationText(text, curveKind, line, reflected);
    return text.str();
}

void writeRayEquations(std::ostream &out, std::int32_t curveKind,
                       const RayLines &lines)
{
    if (curveKind != CURVE_ELLIPSE && curveKind != CURVE_HYPERBOLA &&
        curveKind != CURVE_PARABOLA)
        return;
    // A plain text of the table: a frame's lines allocate nothing.
    const char *const prefix = text(TextKey::ConsoleEquationPrefix);
    out << prefix;
    writeRayEquationText(out, curveKind, lines.incident, false);
    out << std::endl;
    out << prefix;
    writeRayEquationText(out, curveKind, lines.reflected, true);
    out << std::endl;
}
