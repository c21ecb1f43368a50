// The program's name in its messages.
#include "figure/program_name.h"

const char *const PROGRAM_NAME = "conics-figure";

std::string programMessage(const std::string &text)
{
    return std::string(PROGRAM_NAME) + ": " + text;
}
