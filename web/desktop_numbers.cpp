// The Linux build's float reading for the web build's std::cin (see
// desktop_numbers.h).
#include "desktop_numbers.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

DesktopNumGet::iter_type
DesktopNumGet::do_get(iter_type in, iter_type end, std::ios_base &,
                      std::ios_base::iostate &state, float &value) const
{
    // The characters a float may hold, gathered as libstdc++ gathers them:
    // a sign, leading zeros kept as one, digits, one point before any
    // exponent, and an exponent only once a digit has been seen.
    std::string text;
    bool atEnd = in == end;
    if (!atEnd && (*in == '+' || *in == '-')) {
        text += *in;
        atEnd = ++in == end;
    }
    bool mantissa = false;
    while (!atEnd && *in == '0') {
        if (!mantissa)
            text += '0';
        mantissa = true;
        atEnd = ++in == end;
    }
    bool point = false;
    bool exponent = false;
    while (!atEnd) {
        const char c = *in;
        if (isDigit(c)) {
            text += c;
            mantissa = true;
        } else if (c == '.' && !point && !exponent) {
            text += '.';
            point = true;
        } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
            text += 'e';
            exponent = true;
            atEnd = ++in == end;
            if (atEnd)
                break;
            if (*in == '+' || *in == '-')
                text += *in;
            else
                continue; // this character is looked at afresh
        } else {
            break;
        }
        atEnd = ++in == end;
    }

    // The conversion: strtof over the whole text, or no number at all.
    errno = 0;
    char *stop = nullptr;
    const float read = std::strtof(text.c_str(), &stop);
    constexpr float LARGEST = std::numeric_limits<float>::max();
    constexpr float INFINITE = std::numeric_limits<float>::infinity();
    if (text.empty() || *stop != '\0') {
        value = 0.0f;
        state |= std::ios_base::failbit;
    } else if (read == INFINITE) {
        value = LARGEST;
        state |= std::ios_base::failbit;
    } else if (read == -INFINITE) {
        value = -LARGEST;
        state |= std::ios_base::failbit;
    } else {
        value = read;
    }
    if (atEnd)
        state |= std::ios_base::eofbit;
    return in;
}

void readNumbersAsDesktop(std::istream &stream)
{
    stream.imbue(std::locale(stream.getloc(), new DesktopNumGet));
}
