// Title and subtitle texts. The digits are the console's (the default
// stream format the dialogue echoes with); only their setting changes.
#include "figure/titles.h"

#include <sstream>

#include "figure/number_text.h"

namespace {

// The number as the console writes it.
std::string consoleText(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// A number inside a formula: one that is negative or has a power of ten
// goes in parentheses, so that "(10⁶)²" is not read as 10 to the 62nd.
std::string term(float value)
{
    const std::string console = consoleText(value);
    const bool plain = value >= 0 && console.find('e') == std::string::npos;
    const std::string text = setForPrint(console);
    return plain ? text : "(" + text + ")";
}

} // namespace

std::string printedNumber(float value)
{
    return setForPrint(consoleText(value));
}

std::string figureTitle(const CurveNumbers &n)
{
    switch (n.kind) {
    case CURVE_ELLIPSE:
        return "Elipsa: x²/" + term(n.a) + "² + y²/" + term(n.b) + "² = 1";
    case CURVE_HYPERBOLA:
        return "Hiperbola: x²/" + term(n.a) + "² \u2212 y²/" + term(n.b) +
               "² = 1";
    case CURVE_PARABOLA:
        break;
    }
    return "Parabola: y² = 2\u00b7" + term(n.p) + "\u00b7x";
}

std::string figureSubtitle(const CurveNumbers &n)
{
    switch (n.kind) {
    case CURVE_ELLIPSE:
        return "a = " + printedNumber(n.a) + ", b = " + printedNumber(n.b) +
               ", c = " + printedNumber(n.c) + ", ugao odbitka " +
               printedNumber(n.angle) + "°";
    case CURVE_HYPERBOLA:
        return "a = " + printedNumber(n.a) + ", b = " + printedNumber(n.b) +
               ", c = " + printedNumber(n.c) + ", parametar " +
               printedNumber(n.fraction) +
               (n.side == -1 ? ", Q ispod x-ose" : ", Q iznad x-ose");
    case CURVE_PARABOLA:
        break;
    }
    return "P = " + printedNumber(n.p) + ", F(" + printedNumber(n.h) +
           ", 0), direktrisa x = " + printedNumber(-n.h) + ", parametar " +
           printedNumber(n.fraction);
}
