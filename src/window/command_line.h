// The options the program takes itself, before GLUT sees the command line:
// the language (--jezik KOD, --language CODE), taken out of it, and
// --help (-h) and --version (-V), answered.
#ifndef CONICS_WINDOW_COMMAND_LINE_H
#define CONICS_WINDOW_COMMAND_LINE_H

#include <ostream>
#include <string>

#include "texts/texts.h"

// The status the program ends with when its own options are wrong.
constexpr int BAD_OPTIONS = 2;

// Finds the language option (--jezik KOD or --language CODE, or with the
// code after '='; the values of GLUT's -display and -geometry are no
// options) and takes it and its code out of argv, so that GLUT never sees
// them; `argc` and argv's end move with it. Returns true with the language
// asked for, or the first of the tables without the option; false, with
// the one-line message (after "conics: "), for a code no table has, an
// option with no code, or the option twice.
bool takeLanguageOption(int &argc, char **argv, Language &language,
                        std::string &message);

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
