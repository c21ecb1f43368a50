// The texts of -o's messages.
#include "figure/output_messages.h"

#include "figure/message_line.h"
#include "figure/output_names.h"
#include "figure/quoted.h"

const char *const IS_A_FOLDER = "to je folder, a ne datoteka";
const char *const NOT_WRITABLE =
    "datoteka je samo za citanje (nema dozvole za pisanje), nije menjana";

std::string failure(const std::string &path, const std::string &why)
{
    return programMessage("ne mogu da upisem " + quoted(path) + ": " + why);
}

std::string noFolder(const std::string &path)
{
    return "nema foldera " + quoted(directoryOf(path));
}
