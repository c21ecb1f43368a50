// Text that crosses the console: the program's arguments as UTF-8 (on
// Windows taken from the UTF-16 command line, so names in any script
// arrive whole), a message line on standard error, and the wait for Enter
// of a double-clicked program. (An argument is quoted in a message by
// texts/quoted.h.)
#ifndef CONICS_FIGURE_CONSOLE_TEXT_H
#define CONICS_FIGURE_CONSOLE_TEXT_H

#include <string>
#include <vector>

#include "texts/quoted.h"

// The arguments after the program's name, each as UTF-8.
std::vector<std::string> programArguments(int argc, char **argv);

// One line on standard error (on a Windows console in its own letters,
// once main has called useUnicodeConsole).
void writeMessage(const std::string &line);

// True on Windows when this program is the only one on its console: it
// was started from Explorer, whose console closes when the program ends.
// Always false elsewhere.
bool ownsConsole();
// Asks for Enter and waits for it (or for the end of the input).
void waitForEnter();

#endif
