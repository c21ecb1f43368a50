// The console texts and checks shared by both programs.
#include "geometry/program_console.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The reasons, in the console's Serbian (no diacritics).
const char *const NO_PERMISSION = "nema dozvole";
const char *const MISSING = "nema takve datoteke ni foldera";
const char *const IS_A_FOLDER = "to je folder, a ne datoteka";
const char *const PART_NOT_A_FOLDER = "deo imena nije folder";
const char *const TOO_LONG = "ime je predugo";
const char *const TOO_MANY_LINKS =
    "previse simbolickih linkova zaredom (vise od 40, ili link vodi u krug)";
const char *const NO_SPACE = "disk je pun";
const char *const NO_QUOTA = "kvota na disku je potrosena";
const char *const READ_ONLY_DISK =
    "disk je samo za citanje (sistem datoteka ne dozvoljava upis)";
const char *const BUSY = "datoteka je zauzeta (koristi je drugi program)";
const char *const TOO_BIG =
    "datoteka bi bila veca nego sto je dozvoljeno (ulimit -f)";
const char *const SYSTEM_ERROR = "greska sistema: ";

} // namespace

std::string systemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return NO_PERMISSION;
    case ENOENT:
        return MISSING;
    case EISDIR:
        return IS_A_FOLDER;
    case ENOTDIR:
        return PART_NOT_A_FOLDER;
    case ENAMETOOLONG:
        return TOO_LONG;
    case ELOOP:
        return TOO_MANY_LINKS;
    case ENOSPC:
        return NO_SPACE;
#ifdef EDQUOT
    case EDQUOT:
        return NO_QUOTA;
#endif
    case EROFS:
        return READ_ONLY_DISK;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return BUSY;
    case EFBIG:
        return TOO_BIG;
    default:
        return otherSystemError(std::strerror(error));
    }
}

std::string otherSystemError(const std::string &systemText)
{
    return SYSTEM_ERROR + systemText;
}

std::string standardOutputFailure(const char *program, int error)
{
    std::string text =
        std::string(program) + ": ne mogu da pisem na standardni izlaz";
    if (error != 0)
        text += ": " + systemErrorText(error);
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
