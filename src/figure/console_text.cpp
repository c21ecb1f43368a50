// Arguments in, messages out. The figure program keeps every text as
// UTF-8; only Windows needs a conversion at each end (the way out is
// texts/console_output's).
#include "figure/console_text.h"

#include <iostream>
#include <string>

#include "texts/texts.h"
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

#ifdef _WIN32
std::string utf8(const wchar_t *text)
{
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
        LocalFree(wide);
        return args;
    }
#endif
    return std::vector<std::string>(argv + 1, argv + argc);
}

void writeMessage(const std::string &line)
{
    std::cerr << line << std::endl;
}

bool ownsConsole()
{
#ifdef _WIN32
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
