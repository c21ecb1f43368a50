// Why -o FILE could not be written: the message and every reason it
// gives, on every system, from the text table. The common system errors
// have texts of their own (geometry/program_console.h); the system's own
// text is given only for the rest.
#ifndef CONICS_FIGURE_OUTPUT_MESSAGES_H
#define CONICS_FIGURE_OUTPUT_MESSAGES_H

#include <string>

#include "texts/texts.h"

// "conics-figure: ne mogu da upisem 'PATH': WHY".
std::string failure(const std::string &path, const std::string &why);
// The reason for a path whose folder does not exist.
std::string noFolder(const std::string &path);
// Reasons about one folder of the path, named as the path spells it.
std::string missingFolder(const std::string &folder);
std::string notAFolder(const std::string &name);
std::string folderClosed(const std::string &folder);
std::string folderNotWritable(const std::string &folder);
std::string linkNotFollowed(const std::string &link);
// A Windows device name (CON, NUL, LPT1, ...) that cannot be written.
std::string deviceName(const std::string &name);
// The reason for a system error (errno) met on the file: permission
// refused is the file's, any other as systemErrorText gives it.
std::string systemReason(int error);

#endif
