// What both programs, conics and conics-figure, do alike at the console:
// the message for standard output that cannot be written, and whether the
// program has its console to itself (Windows: started from Explorer).
#ifndef CONICS_GEOMETRY_PROGRAM_CONSOLE_H
#define CONICS_GEOMETRY_PROGRAM_CONSOLE_H

#include <string>

// "PROGRAM: ne mogu da pisem na standardni izlaz", then ": " and the
// system's text for `error` unless it is 0.
std::string standardOutputFailure(const char *program, int error);

// True on Windows when this program is the only one on its console: it
// was started from Explorer, whose console closes when the program ends.
// Always false elsewhere.
bool aloneOnConsole();

#endif
