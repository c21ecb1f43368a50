// Folder and name arithmetic on -o's path, as text.
#include "figure/output_names.h"

// Splits and joins paths by their characters alone, with isSlash deciding in both directions what
// separates names; the disk is not consulted.
const char *const TEMPORARY_PREFIX = ".conics-figure-";

bool isSlash(char c)
{
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

std::string directoryOf(const std::string &path)
{
    std::size_t slash = path.size();
    while (slash > 0 && !isSlash(path[slash - 1]))
        --slash;
    if (slash == 0)
        return ".";
    // The root keeps its slash: /a.svg gives /, while plots/a.svg gives plots.
    return slash == 1 ? path.substr(0, 1) : path.substr(0, slash - 1);
}

std::string inFolder(const std::string &folder, const std::string &name)
{
    if (!folder.empty() && isSlash(folder.back()))
        return folder + name;
    return folder + "/" + name;
}
