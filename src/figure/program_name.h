// The name every message of the program starts with.
#ifndef CONICS_FIGURE_PROGRAM_NAME_H
#define CONICS_FIGURE_PROGRAM_NAME_H

#include <string>

extern const char *const PROGRAM_NAME;

// "conics-figure: " and the text.
std::string programMessage(const std::string &text);

#endif
