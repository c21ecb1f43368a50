// The two options the program answers itself, before GLUT sees the
// command line: --help (-h) and --version (-V).
#ifndef CONICS_WINDOW_COMMAND_LINE_H
#define CONICS_WINDOW_COMMAND_LINE_H

#include <ostream>

enum class CommandLineRequest { run, help, version };

// The first --help, -h, --version or -V among the arguments, skipping the
// values of GLUT's -display and -geometry; run when there is none.
CommandLineRequest commandLineRequest(int argc, const char *const *argv);

// The short usage: what the program does, the dialogue, the keys, the
// GLUT options, the manual page.
void writeUsage(std::ostream &out);
// "conics VERSION" and a newline.
void writeVersion(std::ostream &out);

// Answers --help or --version on `out` and returns true; returns false,
// writing nothing, when the program is to run.
bool answerCommandLine(int argc, const char *const *argv, std::ostream &out);

// The status of an answer on `out`: 0 when it was written whole; 1, with
// one line on `errors`, when it could not be (a full disk, a closed pipe).
int answerStatus(const std::ostream &out, std::ostream &errors);

#endif
