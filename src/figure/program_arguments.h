// The program's arguments as UTF-8: on Windows taken from the UTF-16
// command line, so that names in any script arrive whole.
#ifndef CONICS_FIGURE_PROGRAM_ARGUMENTS_H
#define CONICS_FIGURE_PROGRAM_ARGUMENTS_H

#include <string>
#include <vector>

// The arguments after the program's name, each as UTF-8.
std::vector<std::string> programArguments(int argc, char **argv);

#endif
