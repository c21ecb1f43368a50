// Texts written as JSON strings and objects.
#include "texts/texts_json.h"

#include <cstdio>

// Builds JSON in one pass by appending to a string; textsJson walks the keys in slot order and
// sends both names and texts through jsonString.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test below.
        const unsigned char unit = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (unit < 0x20 || ch == '<' || ch == '>' || ch == '&') {
            // Six characters and the ending NUL need seven bytes.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(unit));
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string textsJson(Language language, std::string_view prefix)
{
    std::string out = "{";
    for (std::size_t slot = 0; slot < TEXT_KEY_COUNT; ++slot) {
        const TextKey key = static_cast<TextKey>(slot);
        const std::string_view name = keyName(key);
        if (name.substr(0, prefix.size()) != prefix)
            continue;
        // Past the opening brace means a pair is already written.
        if (out.size() > 1)
            out += ", ";
        out += jsonString(name) + ": " + jsonString(text(language, key));
    }
    return out + "}";
}
