// The two console lines of a redraw, in each curve's own form. Numbers go
// out with the stream's defaults (at most six significant digits).
#include "geometry/ray_lines.h"

#include <ostream>

#include "geometry/scene_parameters.h"

namespace {

const char *const EQUATION_PREFIX = "Jednacina zraka --- ";

void writeLine(std::ostream &out, std::int32_t curveKind, const RayLine &line,
               bool reflected)
{
    out << EQUATION_PREFIX;
    if (curveKind == CURVE_ELLIPSE)
        out << "y = " << line.slope << " * x + " << line.offset;
    else if (curveKind == CURVE_HYPERBOLA)
        out << "x = " << line.slope << " * y + " << line.offset;
    else if (reflected)
        out << "y = " << line.offset;
    else
        out << "y = " << line.slope << " * x - " << line.offset;
    out << std::endl;
}

} // namespace

void writeRayEquations(std::ostream &out, std::int32_t curveKind,
                       const RayLines &lines)
{
    if (curveKind != CURVE_ELLIPSE && curveKind != CURVE_HYPERBOLA &&
        curveKind != CURVE_PARABOLA)
        return;
    writeLine(out, curveKind, lines.incident, false);
    writeLine(out, curveKind, lines.reflected, true);
}
