// Arguments in, messages out. The figure program keeps every text as
// UTF-8; only Windows needs a conversion at each end.
#include "figure/console_text.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "texts/texts.h"
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

// Carries text between the console and the UTF-8 strings the program works with. programArguments
// supplies the arguments, quoted turns one into a printable piece of a message, and writeMessage
// sends a finished line out. quoted relies on sequenceAt to tell a whole character from a stray
// byte, so the two must agree on how many bytes were consumed. On Windows both ends go through
// UTF-16 calls; elsewhere the bytes pass unchanged.
constexpr unsigned char ESCAPE_CHARACTER = 0x1b;
constexpr unsigned char DELETE_CHARACTER = 0x7f;
constexpr unsigned char FIRST_PRINTABLE = 0x20;
// Compared with decoded code points, not raw bytes: U+0085 arrives as the two bytes C2 85.
constexpr unsigned long FIRST_C1 = 0x80, LAST_C1 = 0x9f;

std::string hexByte(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", value & 0xffu);
    return text;
}

// The length of the well-formed UTF-8 sequence at `at` (2 to 4 bytes) and
// its code point, or 0 when the bytes there are not UTF-8.
std::size_t sequenceAt(const std::string &s, std::size_t at,
                       unsigned long &code)
{
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    std::size_t length = 0;
    // The smallest code point that needs this length. It rejects overlong forms: E0 80 80 decodes
    // to 0, below 0x800.
    unsigned long least = 0;
    // C0 and C1 could only begin overlong forms and 80..BF are continuation bytes, so these leads
    // fall through to 0.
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
    // Tested before the loop, so a sequence cut off by the end of the string is never read past
    // it.
    if (at + length > s.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xc0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: C4 8D gives 4, then 4 * 64 + 13 = 0x10D.
        code = (code << 6) | (next & 0x3fu);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (code < least || code > 0x10ffff || surrogate)
        return 0;
    return length;
}

#ifdef _WIN32
std::string utf8(const wchar_t *text)
{
    // The length -1 makes the size include the terminating null, so 1 means empty text and 0 a
    // failure; both give an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr,
                        nullptr);
    out.resize(std::size_t(size - 1));
    return out;
}
#endif

} // namespace

std::vector<std::string> programArguments(int argc, char **argv)
{
#ifdef _WIN32
    // The narrow argv holds the names in the ANSI code page, which has no
    // room for both Cyrillic and Latin letters with diacritics.
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide) {
        std::vector<std::string> args;
        for (int i = 1; i < count; ++i)
            args.push_back(utf8(wide[i]));
        // The pointers and their strings share one block, so this single call frees them all,
        // after the copies are made.
        LocalFree(wide);
        return args;
    }
#endif
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string quoted(const std::string &argument)
{
    std::string out = "'";
    for (std::size_t i = 0; i < argument.size();) {
        const unsigned char unit = static_cast<unsigned char>(argument[i]);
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
            const std::size_t length = sequenceAt(argument, i, code);
            if (length == 0) {
                // Only one byte is consumed, so a valid character right after a broken lead is
                // still recognised.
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

void writeMessage(const std::string &line)
{
#ifdef _WIN32
    HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode fails when standard error is redirected; the line then goes out below as
    // UTF-8 bytes.
    if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
        const std::string text = line + "\n";
        const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                              int(text.size()), nullptr, 0);
        std::wstring wide(std::size_t(size), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()),
                            &wide[0], size);
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), DWORD(wide.size()), &written,
                      nullptr);
        return;
    }
#endif
    std::cerr << line << std::endl;
}

bool ownsConsole()
{
#ifdef _WIN32
    // Two slots are enough: the call returns the full process count even when the array is too
    // small.
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
#else
    return false;
#endif
}

void waitForEnter()
{
    std::cout << "\n" << text(TextKey::FigurePressEnter) << "\n" << std::flush;
    std::string line;
    std::getline(std::cin, line);
}
