// The JSON writer (see json_writer.h).
#include "json_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Builds JSON text in one string, with separate() alone deciding where commas go. Each value and
// opening bracket passes through it first; it consults a stack holding one flag per open
// container, plus the flag key() sets. Ends must match begins, since each end pops that stack.
constexpr int MOST_DIGITS = 17; // enough for any double to come back exact
constexpr unsigned char FIRST_PRINTABLE = 0x20;

} // namespace

// Tries more significant digits until strtod gives the value back: 12 fails as 1e+01 and stops at
// 12, while 100 is already exact as 1e+02. The caller must rule out NaN and infinity, which would
// come out as words JSON does not have.
std::string exactNumberText(double value)
{
    char text[40];
    for (int digits = 1; digits <= MOST_DIGITS; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
}

void JsonWriter::separate()
{
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!hasMember.empty()) {
        if (hasMember.back())
            out += ',';
        hasMember.back() = true;
    }
}

JsonWriter &JsonWriter::beginObject()
{
    // Must run before the push, so that the comma and the flag go to the enclosing container, not
    // the new one.
    separate();
    out += '{';
    hasMember.push_back(false);
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    out += '}';
    hasMember.pop_back();
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    separate();
    out += '[';
    hasMember.push_back(false);
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    out += ']';
    hasMember.pop_back();
    return *this;
}

JsonWriter &JsonWriter::key(const std::string &name)
{
    value(name);
    out += ':';
    afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::value(const std::string &text)
{
    separate();
    out += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would be escaped as
        // control characters without this cast.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < FIRST_PRINTABLE) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(byte));
            out += escape;
        } else {
            out += c; // UTF-8 passes as it is
        }
    }
    out += '"';
    return *this;
}

// Without this overload a string literal would convert to bool and be written as true.
JsonWriter &JsonWriter::value(const char *text)
{
    return value(std::string(text));
}

JsonWriter &JsonWriter::value(bool flag)
{
    separate();
    out += flag ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::value(std::int64_t number)
{
    separate();
    out += std::to_string(number);
    return *this;
}

JsonWriter &JsonWriter::value(double number)
{
    if (!std::isfinite(number))
        return null();
    separate();
    out += exactNumberText(number);
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separate();
    out += "null";
    return *this;
}
