// What both programs, conics and conics-figure, do alike at the console:
// the reason they give for a system error, the message for standard
// output that cannot be written, and whether the program has its console
// to itself (Windows: started from Explorer).
#ifndef CONICS_GEOMETRY_PROGRAM_CONSOLE_H
#define CONICS_GEOMETRY_PROGRAM_CONSOLE_H

#include <string>

// The reason for a system error (errno) in the programs' language: the
// common ones (permission, missing, a folder, a name too long, too many
// links, a full disk, a read-only disk, busy, too big) in words of their
// own, any other with the system's own text.
std::string systemErrorText(int error);
// The reason for an error the programs have no words of their own for:
// the system's own text, or that it has none.
std::string otherSystemError(const std::string &systemText);

// "PROGRAM: " and the text that standard output cannot be written, then
// ": " and the reason for `error` unless it is 0.
std::string standardOutputFailure(const char *program, int error);

// True on Windows when this program is the only one on its console: it
// was started from Explorer, whose console closes when the program ends.
// Always false elsewhere.
bool aloneOnConsole();

#endif
