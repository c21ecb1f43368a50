// Setting a written number for print, and the title and subtitle texts.
// Their digits are the console's (the default stream format the dialogue
// echoes with); only their setting changes.
#include "figure/number_text.h"

#include <sstream>

namespace {

const char *const TIMES = "\u00b7";
const char *const SUPERSCRIPT_DIGITS[] = {"⁰", "¹", "²", "³", "⁴",
                                          "⁵", "⁶", "⁷", "⁸", "⁹"};
const char *const SUPERSCRIPT_MINUS = "⁻";

std::string superscript(int exponent)
{
    std::string out = exponent < 0 ? SUPERSCRIPT_MINUS : "";
    const std::string digits =
        std::to_string(exponent < 0 ? -exponent : exponent);
    for (char d : digits)
        out += SUPERSCRIPT_DIGITS[d - '0'];
    return out;
}

std::string withMinus(const std::string &text)
{
    return !text.empty() && text[0] == '-' ? TYPOGRAPHIC_MINUS + text.substr(1)
                                          : text;
}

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

std::string setForPrint(const std::string &written)
{
    const std::size_t e = written.find('e');
    if (e == std::string::npos || written.find_first_of("ni") !=
                                      std::string::npos) // nan, inf
        return withMinus(written);
    const std::string mantissa = written.substr(0, e);
    const std::string power = "10" + superscript(std::stoi(written.substr(e + 1)));
    if (mantissa == "1")
        return power;
    if (mantissa == "-1")
        return TYPOGRAPHIC_MINUS + power;
    return withMinus(mantissa) + TIMES + power;
}

std::string printedNumber(float value)
{
    return setForPrint(consoleText(value));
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
