// The program's messages: each one line on standard error that starts
// with the program's name.
#ifndef CONICS_FIGURE_MESSAGE_LINE_H
#define CONICS_FIGURE_MESSAGE_LINE_H

#include <string>

#include "figure/program_name.h"

// One line on standard error; on a Windows console, once main has called
// useUnicodeConsole, in its own letters: Cyrillic and Latin letters with
// diacritics show as they are.
void writeMessage(const std::string &line);

#endif
