// The texts of -o's messages, in one place.
#include "figure/output_messages.h"

#include <cerrno>

#include "figure/message_line.h"
#include "figure/output_names.h"
#include "figure/quoted.h"
#include "geometry/program_console.h"

const char *const NOT_WRITABLE =
    "datoteka je samo za citanje (nema dozvole za pisanje), nije menjana";
const char *const CHANGED_MEANWHILE =
    "ime se menjalo dok je program pisao, nista nije menjano";
const char *const OTHERS_IN_SHARED_FOLDER =
    "datoteka je drugog korisnika u zajednickom folderu (kao /tmp), pa "
    "ne moze da se zameni; nije menjana";
const char *const NOT_ALLOWED = "pristup nije dozvoljen";
const char *const INVALID_NAME =
    "ime nije ispravno (ime datoteke ne sme sadrzati \\ / : * ? \" < > |)";
const char *const HELD_OPEN = "datoteku je otvorio drugi program";
const char *const WRITE_PROTECTED = "disk je zasticen od upisa";

std::string failure(const std::string &path, const std::string &why)
{
    return programMessage("ne mogu da upisem " + quoted(path) + ": " + why);
}

std::string noFolder(const std::string &path)
{
    return missingFolder(directoryOf(path));
}

std::string missingFolder(const std::string &folder)
{
    return "nema foldera " + quoted(folder);
}

std::string notAFolder(const std::string &name)
{
    return quoted(name) + " nije folder";
}

std::string folderClosed(const std::string &folder)
{
    return "nema dozvole za ulaz u folder " + quoted(folder);
}

std::string folderNotWritable(const std::string &folder)
{
    return "nema dozvole za pisanje u folderu " + quoted(folder) +
           " (u njemu nastaje nova datoteka), nista nije menjano";
}

std::string linkNotFollowed(const std::string &link)
{
    return "link " + quoted(link) +
           " je drugog korisnika u zajednickom folderu, pa se ne prati";
}

std::string deviceName(const std::string &name)
{
    return quoted(name) + " je ime uredjaja u Windows-u (CON, PRN, AUX, "
                          "NUL, COM1-9, LPT1-9), a u taj uredjaj ne moze "
                          "da se pise";
}

std::string systemReason(int error)
{
    // Of a file, "no permission" is the file's: it is read-only.
    if (error == EACCES || error == EPERM)
        return NOT_WRITABLE;
    return systemErrorText(error);
}
