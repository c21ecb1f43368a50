// Arguments quoted for a message, and the UTF-8 sequences they are read in.
#include "texts/quoted.h"

#include <cstdio>

namespace {

constexpr unsigned char ESCAPE_CHARACTER = 0x1b;
constexpr unsigned char DELETE_CHARACTER = 0x7f;
constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned long FIRST_C1 = 0x80, LAST_C1 = 0x9f;

std::string hexByte(unsigned value)
{
    char text[8];
    // The mask keeps the result at two hex digits, so four characters and the terminator fit in
    // text.
    std::snprintf(text, sizeof text, "\\x%02x", value & 0xffu);
    return text;
}

} // namespace

// An ASCII byte also gives 0, so quoted handles those before calling. On a 0 result, code may hold
// a partly decoded value and must not be used.
std::size_t utf8SequenceAt(const std::string &s, std::size_t at,
                           unsigned long &code)
{
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    std::size_t length = 0;
    // The smallest code point that needs this length. It rejects overlong forms: E0 80 80 decodes
    // to 0, below 0x800.
    unsigned long least = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
        least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
        least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > s.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xc0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: C4 8D starts as 4 and becomes (4 << 6) | 0x0d =
        // 0x10d, the letter č.
        code = (code << 6) | (next & 0x3fu);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (code < least || code > 0x10ffff || surrogate)
        return 0;
    return length;
}

std::string quoted(const std::string &argument)
{
    std::string out = "'";
    for (std::size_t i = 0; i < argument.size();) {
        const unsigned char unit = static_cast<unsigned char>(argument[i]);
        // Tested before the general control range, which also holds 0x1b and would write it as
        // \x1b.
        if (unit == ESCAPE_CHARACTER) {
            out += "\\e";
            ++i;
        } else if (unit < FIRST_PRINTABLE || unit == DELETE_CHARACTER) {
            out += hexByte(unit);
            ++i;
        } else if (unit < 0x80) {
            out += char(unit);
            ++i;
        } else {
            unsigned long code = 0;
            const std::size_t length = utf8SequenceAt(argument, i, code);
            if (length == 0) {
                // Only this one byte is consumed, so reading resumes at the next one and a
                // well-formed character after a broken lead byte is still kept whole.
                out += hexByte(unit);
                ++i;
            } else if (code >= FIRST_C1 && code <= LAST_C1) {
                char text[8];
                std::snprintf(text, sizeof text, "\\u%04lx", code);
                out += text;
                i += length;
            } else {
                out.append(argument, i, length);
                i += length;
            }
        }
    }
    return out + "'";
}
