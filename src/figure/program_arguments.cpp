// The command line as UTF-8. Elsewhere argv already is; on Windows the
// narrow argv holds the names in the ANSI code page, which has no room for
// both Cyrillic and Latin letters with diacritics.
#include "figure/program_arguments.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "texts/windows_text.h"
#endif

std::vector<std::string> programArguments(int argc, char **argv)
{
#ifdef _WIN32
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
