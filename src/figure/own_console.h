// A console of the program's own (Windows, started from Explorer): what is
// shown must wait there until it is read.
#ifndef CONICS_FIGURE_OWN_CONSOLE_H
#define CONICS_FIGURE_OWN_CONSOLE_H

#include <string>

// True on Windows when this program is the only one on its console: it
// was started from Explorer, whose console closes when the program ends.
// Always false elsewhere.
bool ownsConsole();
// Asks for Enter and waits for it (or for the end of the input).
void waitForEnter();
// What it asks with: a blank line, then the prompt.
std::string pressEnterText();

#endif
