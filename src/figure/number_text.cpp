// Setting a written number for print, and the title and subtitle texts.
// Their digits are the console's (the default stream format the dialogue
// echoes with); only their setting changes.
#include "figure/number_text.h"

#include <cmath>
#include <sstream>

#include "texts/texts.h"
namespace {

const char *const TIMES = "\u00b7";
const char *const CROSS = " \u00d7 "; // the typeset equations' "× 10ⁿ"
const char *const TYPESET_MINUS = " \u2212 ";
const char *const DEGREE = "°";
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

// A number the console wrote with an exponent, set with a power of ten:
// "1e+06" as "10⁶", "-1e-05" as "−10⁻⁵", "2.5e+06" as "2.5", `times` and
// "10⁶". Any other text only gets its minus sign.
std::string withPowerOfTen(const std::string &written, const char *times)
{
    const std::size_t e = written.find('e');
    if (e == std::string::npos || written.find_first_of("ni") !=
                                      std::string::npos) // nan, inf
        return withMinus(written);
    const std::string mantissa = written.substr(0, e);
    const std::string power =
        "10" + superscript(std::stoi(written.substr(e + 1)));
    if (mantissa == "1")
        return power;
    if (mantissa == "-1")
        return TYPOGRAPHIC_MINUS + power;
    return withMinus(mantissa) + times + power;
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
    return withPowerOfTen(written, TIMES);
}

std::string printedNumber(float value)
{
    return setForPrint(consoleText(value));
}

std::string figureTitle(const CurveNumbers &n)
{
    switch (n.kind) {
    case Curve::Ellipse:
        if (n.a == n.b)
            return formatText(TextKey::DrawingCircleTitle,
                              {"x² + y² = " + term(n.a) + "²"});
        return formatText(TextKey::DrawingEllipseTitle,
                          {"x²/" + term(n.a) + "² + y²/" + term(n.b) +
                           "² = 1"});
    case Curve::Hyperbola:
        return formatText(TextKey::DrawingHyperbolaTitle,
                          {"x²/" + term(n.a) + "² \u2212 y²/" + term(n.b) +
                           "² = 1"});
    case Curve::Parabola:
        return formatText(TextKey::DrawingParabolaTitle,
                          {"y² = 2\u00b7" + term(n.p) + "\u00b7x"});
    }
    notACurve(n.kind);
}

std::string figureSubtitle(const CurveNumbers &n)
{
    switch (n.kind) {
    case Curve::Ellipse:
        if (n.a == n.b)
            return formatText(TextKey::DrawingCircleSubtitle,
                              {printedNumber(n.a), printedNumber(n.angle)});
        return formatText(TextKey::DrawingEllipseSubtitle,
                          {printedNumber(n.a), printedNumber(n.b),
                           printedNumber(n.c), printedNumber(n.angle)});
    case Curve::Hyperbola:
        return formatText(TextKey::DrawingHyperbolaSubtitle,
                          {printedNumber(n.a), printedNumber(n.b),
                           printedNumber(n.c), printedNumber(n.fraction),
                           text(n.side == -1 ? TextKey::DrawingPointBelow
                                             : TextKey::DrawingPointAbove)});
    case Curve::Parabola:
        return formatText(TextKey::DrawingParabolaSubtitle,
                          {printedNumber(n.p), printedNumber(n.h),
                           printedNumber(-n.h), printedNumber(n.fraction)});
    }
    notACurve(n.kind);
}

namespace {

// A line value as the console writes it (six significant digits), set as
// a textbook sets it: "−3.63495 × 10⁶", and −0 as 0.
std::string typesetNumber(float value)
{
    return withPowerOfTen(consoleText(value == 0 ? 0.0f : value), CROSS);
}

// The term of the variable: "x" for a slope written 1, "−x" for −1,
// "0.180069x", and a space before the variable after a power of ten.
std::string variableTerm(float slope, const std::string &variable)
{
    const std::string number = typesetNumber(slope);
    if (number == "1")
        return variable;
    if (number == std::string(TYPOGRAPHIC_MINUS) + "1")
        return TYPOGRAPHIC_MINUS + variable;
    const bool power = number.find("10") != std::string::npos &&
                       consoleText(slope).find('e') != std::string::npos;
    return number + (power ? " " : "") + variable;
}

} // namespace

std::string typesetEquation(EquationForm form, float slope, float offset)
{
    const bool xOfY = form == EquationForm::XOfY;
    const std::string left = xOfY ? "x" : "y";
    const std::string variable = xOfY ? "y" : "x";
    if (form == EquationForm::Level)
        return std::isfinite(offset) ? "y = " + typesetNumber(offset)
                                     : text(TextKey::DrawingNoEquation);
    if (std::isnan(slope))
        return text(TextKey::DrawingNoDirection);
    if (std::isinf(slope))
        return text(xOfY ? TextKey::DrawingParallelToX
                         : TextKey::DrawingParallelToY);
    const float intercept = form == EquationForm::YOfXLess ? -offset : offset;
    if (!std::isfinite(intercept))
        return text(TextKey::DrawingNoEquation);
    std::string right;
    if (slope != 0)
        right = variableTerm(slope, variable);
    if (intercept != 0) {
        if (right.empty())
            right = typesetNumber(intercept);
        else
            right += (intercept < 0 ? TYPESET_MINUS : " + ") +
                     typesetNumber(std::fabs(intercept));
    }
    return left + " = " + (right.empty() ? "0" : right);
}

std::string degreesText(double degrees)
{
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << degrees;
    std::string text = out.str();
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.erase(text.size() - 2);
    return withMinus(text) + DEGREE;
}
