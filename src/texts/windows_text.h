// Windows only: the programs' UTF-8 text as the UTF-16 the system's wide
// calls take (the console, file names), and back.
#ifndef CONICS_TEXTS_WINDOWS_TEXT_H
#define CONICS_TEXTS_WINDOWS_TEXT_H

#include <string>

// The UTF-8 text as UTF-16.
std::wstring utf16(const std::string &text);
// The NUL-ended UTF-16 text as UTF-8.
std::string utf8(const wchar_t *text);

#endif
