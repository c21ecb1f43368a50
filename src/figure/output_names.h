// The names -o works with, alike on every system: the folder a path lies
// in, a name inside a folder, and the temporary file's prefix.
#ifndef CONICS_FIGURE_OUTPUT_NAMES_H
#define CONICS_FIGURE_OUTPUT_NAMES_H

#include <string>

// The temporary file's name starts with this.
extern const char *const TEMPORARY_PREFIX;

// A folder separator: '/', and on Windows '\' too.
bool isSlash(char c);
// The folder the path's last name lies in: "." for a bare name, "/" for
// a name in the root.
std::string directoryOf(const std::string &path);
// The name inside the folder.
std::string inFolder(const std::string &folder, const std::string &name);

#endif
