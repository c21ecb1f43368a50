// The console texts and checks shared by both programs.
#include "geometry/program_console.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

std::string standardOutputFailure(const char *program, int error)
{
    std::string text =
        std::string(program) + ": ne mogu da pisem na standardni izlaz";
    if (error != 0)
        text += std::string(": ") + std::strerror(error);
    return text;
}

bool aloneOnConsole()
{
#ifdef _WIN32
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
#else
    return false;
#endif
}
