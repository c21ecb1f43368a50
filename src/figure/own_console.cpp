// Keeping a console of the program's own open until it is read.
#include "figure/own_console.h"

#include <iostream>
#include <string>

#include "geometry/program_console.h"

const char *const PRESS_ENTER =
    "\nPritisnite Enter da zatvorite prozor. / Press Enter to close.\n";

bool ownsConsole() { return aloneOnConsole(); }

void waitForEnter()
{
    std::cout << PRESS_ENTER << std::flush;
    std::string line;
    std::getline(std::cin, line);
}
