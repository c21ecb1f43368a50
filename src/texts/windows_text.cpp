// Windows only (src/texts/CMakeLists.txt builds it there): the conversions between
// the program's UTF-8 and the system's UTF-16.
#include "texts/windows_text.h"

#include <windows.h>

// Each conversion calls the system twice, first to learn the size and then to fill a string of
// that size.
std::wstring utf16(const std::string &text)
{
    // The length is passed explicitly, so no terminator is counted; a size of 0 gives an empty
    // result.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                         int(text.size()), nullptr, 0);
    std::wstring out(std::size_t(size), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()),
                            &out[0], size);
    return out;
}

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0,
                                         nullptr, nullptr);
    // With length -1 the size includes the NUL: 1 is an empty text, 0 a failed conversion.
    if (size <= 1)
        return std::string();
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr,
                        nullptr);
    // Drops the converted NUL: "ab" has size 3 and keeps 2.
    out.resize(std::size_t(size - 1));
    return out;
}
