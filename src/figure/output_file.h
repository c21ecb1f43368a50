// Writing the finished figure: to standard output, or to a file replaced
// in one step (a temporary file beside it, then a rename), so that an
// existing file is never left half written.
#ifndef CONICS_FIGURE_OUTPUT_FILE_H
#define CONICS_FIGURE_OUTPUT_FILE_H

#include <string>

// False, with a one-line Serbian message, if the text could not be
// written; the temporary file is then removed and `path` is untouched.
bool writeWhole(const std::string &path, const std::string &text,
                std::string &message);
bool writeStandardOutput(const std::string &text, std::string &message);

#endif
