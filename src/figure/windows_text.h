// Windows only: the program's UTF-8 text as the UTF-16 the system's wide
// calls take, and back.
#ifndef CONICS_FIGURE_WINDOWS_TEXT_H
#define CONICS_FIGURE_WINDOWS_TEXT_H

#include <string>

// The UTF-8 text as UTF-16.
std::wstring utf16(const std::string &text);
// The NUL-ended UTF-16 text as UTF-8.
std::string utf8(const wchar_t *text);

#endif
