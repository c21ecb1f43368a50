// Setting a written number for print.
#include "figure/number_text.h"

const char *const MINUS = "\u2212";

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
    return !text.empty() && text[0] == '-' ? MINUS + text.substr(1) : text;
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
        return MINUS + power;
    return withMinus(mantissa) + TIMES + power;
}
