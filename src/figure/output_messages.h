// Why -o FILE could not be written: the message and the reasons it gives,
// alike on every system.
#ifndef CONICS_FIGURE_OUTPUT_MESSAGES_H
#define CONICS_FIGURE_OUTPUT_MESSAGES_H

#include <string>

extern const char *const IS_A_FOLDER;
extern const char *const NOT_WRITABLE;

// "conics-figure: ne mogu da upisem 'PATH': WHY".
std::string failure(const std::string &path, const std::string &why);
// The reason for a path whose folder does not exist.
std::string noFolder(const std::string &path);

#endif
