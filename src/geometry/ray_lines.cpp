// The text of the ray equations, each in its line's form. Numbers go out
// with the stream's defaults (at most six significant digits).
#include "geometry/ray_lines.h"

#include <ostream>
#include <sstream>

#include "geometry/console_numbers.h"
#include "texts/texts.h"

void writeRayEquationText(std::ostream &out, const RayLine &line)
{
    switch (line.form) {
    case EquationForm::YOfX:
        out << "y = " << line.slope << " * x + " << line.offset;
        break;
    case EquationForm::XOfY:
        out << "x = " << line.slope << " * y + " << line.offset;
        break;
    case EquationForm::YOfXLess:
        out << "y = " << line.slope << " * x - " << line.offset;
        break;
    case EquationForm::Level:
        out << "y = " << line.offset;
        break;
    }
}

std::string rayEquationText(const RayLine &line)
{
    std::ostringstream text;
    keepNanSign(text);
    writeRayEquationText(text, line);
    return text.str();
}

void writeRayEquations(std::ostream &out, const RayLines &lines)
{
    // A plain text of the table: a frame's lines allocate nothing.
    const char *const prefix = text(TextKey::ConsoleEquationPrefix);
    out << prefix;
    writeRayEquationText(out, lines.incident);
    out << std::endl;
    out << prefix;
    writeRayEquationText(out, lines.reflected);
    out << std::endl;
}
