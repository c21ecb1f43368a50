// Messages out: UTF-8 everywhere, but UTF-16 to a Windows console.
#include "figure/message_line.h"

#include <iostream>

#ifdef _WIN32
#include <windows.h>

#include "figure/windows_text.h"
#endif

void writeMessage(const std::string &line)
{
#ifdef _WIN32
    HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
        const std::wstring wide = utf16(line + "\n");
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), DWORD(wide.size()), &written,
                      nullptr);
        return;
    }
#endif
    std::cerr << line << std::endl;
}
