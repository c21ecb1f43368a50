// The console texts and checks shared by both programs; the texts are the
// table's (texts/).
#include "geometry/program_console.h"

#include <cerrno>
#include <cstring>

#include "texts/texts.h"

#ifdef _WIN32
#include <windows.h>
#endif

// Turns errno values into readable reasons, builds the message for failed standard output and
// checks who shares the console. standardOutputFailure gets its reason from systemErrorText, which
// hands codes without a text of their own to otherSystemError. The code arrives as an argument, so
// later changes to errno do not matter.
std::string systemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return text(TextKey::SystemNoPermission);
    case ENOENT:
        return text(TextKey::SystemMissing);
    case EISDIR:
        return text(TextKey::SystemIsFolder);
    case ENOTDIR:
        return text(TextKey::SystemNotAFolder);
    case ENAMETOOLONG:
        return text(TextKey::SystemNameTooLong);
    case ELOOP:
        return text(TextKey::SystemTooManyLinks);
    case ENOSPC:
        return text(TextKey::SystemDiskFull);
#ifdef EDQUOT
    // Not every platform defines this macro, hence the guard around the case.
    case EDQUOT:
        return text(TextKey::SystemNoQuota);
#endif
    case EROFS:
        return text(TextKey::SystemReadOnlyDisk);
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return text(TextKey::SystemBusy);
    case EFBIG:
        return text(TextKey::SystemTooBig);
    default:
        // The std::string parameter copies strerror's text at once, before another call can
        // overwrite its buffer.
        return otherSystemError(std::strerror(error));
    }
}

std::string otherSystemError(const std::string &systemText)
{
    return systemText.empty() ? text(TextKey::SystemUnknown)
                              : formatText(TextKey::SystemOther, {systemText});
}

std::string standardOutputFailure(const char *program, int error)
{
    std::string line =
        std::string(program) + ": " + text(TextKey::ConsoleCannotWrite);
    if (error != 0)
        line += ": " + systemErrorText(error);
    return line;
}

bool aloneOnConsole()
{
#ifdef _WIN32
    // Two slots suffice: with more processes the call returns the number needed, and on failure 0,
    // neither of which equals 1.
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
#else
    return false;
#endif
}
