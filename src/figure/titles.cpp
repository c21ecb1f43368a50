// Title and subtitle texts. The digits are the console's (the default
// stream format the dialogue echoes with); only their setting changes.
#include "figure/titles.h"

#include <sstream>

namespace {

const char *const MINUS = "\u2212";
const char *const TIMES_TEN = "\u00b710";
const char *const SUPERSCRIPT_DIGITS[] = {"⁰", "¹", "²", "³", "⁴",
                                          "⁵", "⁶", "⁷", "⁸", "⁹"};
const char *const SUPERSCRIPT_MINUS = "⁻";

std::string superscript(int exponent)
{
    std::string out = exponent < 0 ? SUPERSCRIPT_MINUS : "";
    const std::string digits = std::to_string(exponent < 0 ? -exponent
                                                           : exponent);
    for (char d : digits)
        out += SUPERSCRIPT_DIGITS[d - '0'];
    return out;
}

std::string withMinus(const std::string &text)
{
    return !text.empty() && text[0] == '-' ? MINUS + text.substr(1) : text;
}

// A number inside a formula: one that is negative or has a power of ten
// goes in parentheses, so that "(10⁶)²" is not read as 10 to the 62nd.
std::string term(float value)
{
    std::ostringstream console;
    console << value;
    const bool plain = value >= 0 &&
                       console.str().find('e') == std::string::npos;
    const std::string text = printedNumber(value);
    return plain ? text : "(" + text + ")";
}

} // namespace

std::string printedNumber(float value)
{
    std::ostringstream out;
    out << value;
    const std::string text = out.str();
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return withMinus(text);
    const std::string mantissa = text.substr(0, e);
    const int exponent = std::stoi(text.substr(e + 1));
    const std::string power = "10" + superscript(exponent);
    if (mantissa == "1" || mantissa == "-1")
        return withMinus(mantissa == "1" ? power : "-" + power);
    return withMinus(mantissa) + TIMES_TEN + superscript(exponent);
}

std::string figureTitle(const CurveNumbers &n)
{
    switch (n.kind) {
    case CurveKind::Ellipse:
        return "Elipsa: x²/" + term(n.a) + "² + y²/" + term(n.b) + "² = 1";
    case CurveKind::Hyperbola:
        return "Hiperbola: x²/" + term(n.a) + "² \u2212 y²/" + term(n.b) +
               "² = 1";
    case CurveKind::Parabola:
        break;
    }
    return "Parabola: y² = 2\u00b7" + term(n.p) + "\u00b7x";
}

std::string figureSubtitle(const CurveNumbers &n)
{
    switch (n.kind) {
    case CurveKind::Ellipse:
        return "a = " + printedNumber(n.a) + ", b = " + printedNumber(n.b) +
               ", c = " + printedNumber(n.c) + ", ugao odbitka " +
               printedNumber(n.angle) + "°";
    case CurveKind::Hyperbola:
        return "a = " + printedNumber(n.a) + ", b = " + printedNumber(n.b) +
               ", c = " + printedNumber(n.c) + ", parametar " +
               printedNumber(n.fraction) +
               (n.side == -1 ? ", Q ispod x-ose" : ", Q iznad x-ose");
    case CurveKind::Parabola:
        break;
    }
    return "P = " + printedNumber(n.p) + ", F(" + printedNumber(n.h) +
           ", 0), direktrisa x = " + printedNumber(-n.h) + ", parametar " +
           printedNumber(n.fraction);
}
