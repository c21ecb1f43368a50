// Numbers set for print in the figure's language, the ray equations as a
// textbook sets them, and the title and subtitle. The values the user gave
// keep the console's six significant digits; what the figure works out
// gets the digits asked for.
#include "figure/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "texts/texts.h"

namespace {

const char *const TIMES = "\u00b7"; // before a power of ten: 2,5·10⁶
const char *const DEGREE = "°";
// Each superscript takes several bytes in UTF-8, so the table holds strings rather than chars; the
// place in the table is the digit itself.
const char *const SUPERSCRIPT_DIGITS[] = {"⁰", "¹", "²", "³", "⁴",
                                          "⁵", "⁶", "⁷", "⁸", "⁹"};
const char *const SUPERSCRIPT_MINUS = "⁻";
constexpr int PLAIN_FROM_EXPONENT = -4; // plain decimals from 10⁻⁴ ...
constexpr int PLAIN_BELOW_EXPONENT = 6; // ... up to below 10⁶
constexpr std::size_t GROUPED_FROM = 5; // digits: 10 000 and more
constexpr int GIVEN_DIGITS = 6;         // the console's
constexpr int ANGLE_DECIMALS = 1;

// Writes the sign and then each decimal digit through the table: −12 gives "⁻¹²".
std::string superscript(int exponent)
{
    std::string out = exponent < 0 ? SUPERSCRIPT_MINUS : "";
    // The sign has already been written, and a '-' left in the digits would index outside the
    // table.
    const std::string digits = std::to_string(std::abs(exponent));
    for (char d : digits)
        out += SUPERSCRIPT_DIGITS[d - '0'];
    return out;
}

// Digits of an integer part in groups of three, from 10 000 up.
std::string grouped(const std::string &digits, const NumberStyle &style)
{
    // The test counts digits, so "1234" stays whole while "12345" is split.
    if (digits.size() < GROUPED_FROM)
        return digits;
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes in where the digits still to come make full groups of three: in "12345"
        // that is before index 2, with three left. The test i > 0 keeps one from leading a number
        // such as "123456".
        if (i > 0 && (n - i) % 3 == 0)
            out += style.thousands;
        out += digits[i];
    }
    return out;
}

// An unsigned decimal "123.4500" as printed: trailing zeros of the
// fraction dropped when `trim`, the integer part grouped, the language's
// decimal separator.
std::string setDecimal(const std::string &plain, bool trim,
                       const NumberStyle &style)
{
    // The point looked for is the '.' that printf writes in the C locale; the language's own
    // separator comes in only at the end. With no point, substr takes the whole text and the
    // fraction stays empty.
    const std::size_t point = plain.find('.');
    std::string whole = plain.substr(0, point);
    std::string fraction =
        point == std::string::npos ? "" : plain.substr(point + 1);
    // Only the fraction loses zeros, so "1230" keeps its last one. A fraction trimmed to nothing
    // takes its separator with it: "12.00" becomes "12".
    if (trim)
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    return grouped(whole, style) +
           (fraction.empty() ? "" : style.decimal + fraction);
}

// Expects text without a sign of its own, which is why the callers format the absolute value
// first.
std::string withSign(bool negative, const std::string &text)
{
    return negative ? TYPOGRAPHIC_MINUS + text : text;
}

// The exponent of the value's leading digit once it is rounded to
// `digits` significant digits (999.96 with 4 digits: 3, with 3: also 3).
int roundedExponent(double value, int digits)
{
    char buffer[64];
    // Letting printf round first gives the exponent of the number as printed, which a logarithm of
    // the raw value could miss. `digits` must be at least 1, since printf takes a negative
    // precision as none given and writes six decimals.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
    const char *e = std::strchr(buffer, 'e');
    // atoi reads the signed exponent after the 'e', so "+03" gives 3 and "-05" gives −5.
    return e ? std::atoi(e + 1) : 0;
}

// Whether numberText writes the value with a power of ten.
bool withPower(double value, int digits)
{
    // These values are written without an exponent, so they must be sorted out before
    // roundedExponent is asked.
    if (!std::isfinite(value) || value == 0)
        return false;
    const int exponent = roundedExponent(value, digits);
    return exponent < PLAIN_FROM_EXPONENT || exponent >= PLAIN_BELOW_EXPONENT;
}

// A number inside a formula: one that is negative or has a power of ten
// goes in parentheses, so that "(10⁶)²" is not read as 10 to the 62nd.
std::string factor(float value, const NumberStyle &style)
{
    const std::string text = givenText(value, style);
    // withPower gets the same digit count as givenText, so the parentheses agree with the text
    // printed. A 3 stays "3", −2 becomes "(−2)", and not-a-number fails value >= 0 and is put in
    // parentheses too.
    const bool plain = value >= 0 && !withPower(value, GIVEN_DIGITS);
    return plain ? text : "(" + text + ")";
}

// The term of the variable: "x" for a coefficient printed 1, "−x" for −1,
// "0,18x", and a space before the variable after a power of ten.
std::string variableTerm(double coefficient, int digits,
                         const std::string &variable,
                         const NumberStyle &style)
{
    const std::string number = numberText(coefficient, digits, style);
    // The printed text is compared, not the value: 0.9999 with 3 digits prints as "1" and so gives
    // plain "x".
    if (number == "1")
        return variable;
    if (number == std::string(TYPOGRAPHIC_MINUS) + "1")
        return TYPOGRAPHIC_MINUS + variable;
    const bool power = withPower(coefficient, digits);
    return number + (power ? " " : "") + variable;
}

} // namespace

NumberStyle figureNumberStyle()
{
    // Both fields are strings, so the compiler would not notice them swapped; the order must stay
    // decimal, then thousands.
    return {text(TextKey::DrawingDecimalSeparator),
            text(TextKey::DrawingThousandsSeparator)};
}

std::string numberText(double value, int digits, const NumberStyle &style,
                       Notation notation)
{
    // The special values leave first, because the steps below need a mantissa and an exponent to
    // take apart. Comparing with 0 also catches −0, which therefore gets no minus.
    if (std::isnan(value))
        return withSign(std::signbit(value), "nan");
    if (std::isinf(value))
        return withSign(value < 0, "inf");
    if (value == 0)
        return "0";
    char buffer[64];
    // Rounding happens once, here; what follows only moves the point within these digits. The
    // format is the one roundedExponent uses, so mantissa and exponent belong together: 999999.6
    // with 6 digits is "1.00000e+06" and is printed as "10⁶".
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
    const std::string written = buffer;
    const std::size_t e = written.find('e');
    const int exponent = roundedExponent(value, digits);
    const std::string mantissa = written.substr(0, e); // "d.ddd"
    const bool negative = value < 0;
    if (notation == Notation::Auto && exponent >= PLAIN_FROM_EXPONENT &&
        exponent < PLAIN_BELOW_EXPONENT) {
        std::string digitsOnly;
        for (char ch : mantissa)
            if (ch != '.')
                digitsOnly += ch;
        std::string plain;
        if (exponent < 0) {
            // The exponent says how many zeros follow the point: 0.0123 with 3 digits has exponent
            // −2 and digits "123", so one zero goes in, giving "0.0123".
            plain = "0." + std::string(std::size_t(-exponent - 1), '0') +
                    digitsOnly;
        } else {
            // Count of digits before the point. 1234 with 3 digits has "123" for four places and
            // is filled up to "1230"; 12.5 with 4 digits has "1250" for two and is split as
            // "12.50", which setDecimal trims.
            const std::size_t whole = std::size_t(exponent) + 1;
            if (digitsOnly.size() <= whole)
                plain = digitsOnly +
                        std::string(whole - digitsOnly.size(), '0');
            else
                plain = digitsOnly.substr(0, whole) + "." +
                        digitsOnly.substr(whole);
        }
        return withSign(negative, setDecimal(plain, true, style));
    }
    const std::string head = setDecimal(mantissa, true, style);
    const std::string power = "10" + superscript(exponent);
    // A mantissa of exactly 1 is dropped, so 1000000 reads "10⁶" and not "1·10⁶".
    return withSign(negative, head == "1" ? power : head + TIMES + power);
}

std::string givenText(float value, const NumberStyle &style)
{
    return numberText(double(value), GIVEN_DIGITS, style);
}

std::string decimalsText(double value, int decimals, const NumberStyle &style)
{
    // The largest double has 309 digits before the point, so the buffer has room for it with up to
    // 89 decimals.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    // Zeros are kept here, so that numbers with the same decimals line up: 45 with one decimal
    // stays "45.0".
    const std::string text = setDecimal(buffer, false, style);
    // A text of nothing but zeros and separator was rounded to zero and loses its minus: −0.04
    // with one decimal is "0.0".
    const bool zero = text.find_first_not_of("0" + style.decimal) ==
                      std::string::npos;
    return withSign(value < 0 && !zero, text);
}

bool belowPrecision(double value, int digits, double scale)
{
    // With 3 digits and a scale of 20 the limit is 0.02. Not-a-number compares false, so
    // sceneNumber passes it on and it is printed as "nan".
    return std::fabs(value) < std::fabs(scale) * std::pow(10.0, -digits);
}

std::string sceneNumber(double value, int digits, double scale,
                        const NumberStyle &style)
{
    return belowPrecision(value, digits, scale)
               ? "0"
               : numberText(value, digits, style);
}

std::string lineEquation(EquationForm form, ModelPoint a, ModelPoint b,
                         int digits, double scale, const NumberStyle &style)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
        !std::isfinite(b.y))
        return text(TextKey::DrawingNoEquation);
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // Written as a negation so that not-a-number is caught along with coinciding points; the
    // second test catches differences too large for a double.
    if (!(length > 0) || !std::isfinite(length))
        return text(TextKey::DrawingNoDirection);
    // Parallel to an axis within the digits asked for: its equation.
    if (belowPrecision(dy / length, digits, 1))
        return "y = " + sceneNumber((a.y + b.y) / 2, digits, scale, style);
    // dx / length is the cosine of the line's angle to the x axis, hence the scale of 1 instead of
    // the scene's. The midpoint's x shares out what small difference remains between the ends.
    if (belowPrecision(dx / length, digits, 1))
        return "x = " + sceneNumber((a.x + b.x) / 2, digits, scale, style);
    const bool xOfY = form == EquationForm::XOfY;
    // The two parallel cases have returned by now, so neither divisor can be zero.
    const double slope = xOfY ? dx / dy : dy / dx;
    // The line is made to pass through a: for a (0, 1) and b (2, 2) the slope is 0.5 and the
    // offset 1, giving "y = 0.5x + 1".
    const double offset = xOfY ? a.x - slope * a.y : a.y - slope * a.x;
    std::string right = variableTerm(slope, digits, xOfY ? "y" : "x", style);
    // The offset's sign becomes the spaced operator between the terms, so the number itself is
    // printed from its absolute value.
    if (!belowPrecision(offset, digits, scale))
        right += (offset < 0 ? " " + std::string(TYPOGRAPHIC_MINUS) + " "
                             : std::string(" + ")) +
                 numberText(std::fabs(offset), digits, style);
    return (xOfY ? "x = " : "y = ") + right;
}

std::string degreesText(double degrees, const NumberStyle &style)
{
    return decimalsText(degrees, ANGLE_DECIMALS, style) + DEGREE;
}

std::string pointWithCoordinates(const std::string &name, ModelPoint at,
                                 int digits, double scale,
                                 const NumberStyle &style)
{
    return formatText(TextKey::DrawingPointCoordinates,
                     {name, sceneNumber(at.x, digits, scale, style),
                      sceneNumber(at.y, digits, scale, style)});
}

std::string figureTitle(const CurveNumbers &n, const NumberStyle &style)
{
    switch (n.kind) {
    case Curve::Ellipse:
        // Exact comparison is meant for the stored values: semi-axes that differ at all keep the
        // ellipse's title, even if they print alike. figureSubtitle makes the same test, so the
        // two agree.
        if (n.a == n.b)
            return formatText(TextKey::DrawingCircleTitle,
                              {"x² + y² = " + factor(n.a, style) + "²"});
        return formatText(TextKey::DrawingEllipseTitle,
                          {"x²/" + factor(n.a, style) + "² + y²/" +
                           factor(n.b, style) + "² = 1"});
    case Curve::Hyperbola:
        return formatText(TextKey::DrawingHyperbolaTitle,
                          {"x²/" + factor(n.a, style) + "² \u2212 y²/" +
                           factor(n.b, style) + "² = 1"});
    case Curve::Parabola:
        // y² = 2px with 2p worked out: y² = 8x, y² = −8x.
        return formatText(
            TextKey::DrawingParabolaTitle,
            {"y² = " + variableTerm(n.p + n.p, GIVEN_DIGITS, "x", style)});
    }
    // Reached only for a kind outside the cases above. No return follows, so this call must not
    // come back.
    notACurve(n.kind);
}

std::string figureSubtitle(const CurveNumbers &n, ModelPoint point,
                           int digits, double scale, const NumberStyle &style)
{
    const std::string angle = givenText(n.angle, style) + DEGREE;
    switch (n.kind) {
    case Curve::Ellipse: {
        const std::string p =
            pointWithCoordinates(text(TextKey::DrawingEllipsePoint), point,
                                 digits, scale, style);
        if (n.a == n.b)
            return formatText(TextKey::DrawingCircleSubtitle,
                             {givenText(n.a, style), angle, p});
        // a and b are given values and keep six digits, while c is worked out and follows
        // `digits`.
        return formatText(TextKey::DrawingEllipseSubtitle,
                         {givenText(n.a, style), givenText(n.b, style),
                          numberText(n.c, digits, style), angle, p});
    }
    // A side of −1 shows the fraction with a minus: 0.5 is printed as "−0.5".
    case Curve::Hyperbola:
        return formatText(
            TextKey::DrawingHyperbolaSubtitle,
            {givenText(n.a, style), givenText(n.b, style),
             numberText(n.c, digits, style),
             givenText(n.side == -1 ? -n.fraction : n.fraction, style),
             pointWithCoordinates(text(TextKey::DrawingHyperbolaPoint), point,
                                  digits, scale, style)});
    // h goes in three times, as it is, negated, and as a factor: −3 gives "−3", "3" and "(−3)".
    case Curve::Parabola:
        return formatText(
            TextKey::DrawingParabolaSubtitle,
            {givenText(n.p, style), givenText(n.h, style),
             givenText(-n.h, style), givenText(n.fraction, style),
             factor(n.h, style),
             pointWithCoordinates(text(TextKey::DrawingParabolaPoint), point,
                                  digits, scale, style)});
    }
    notACurve(n.kind);
}
