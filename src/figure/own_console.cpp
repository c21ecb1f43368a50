// Keeping a console of the program's own open until it is read.
#include "figure/own_console.h"

#include <iostream>
#include <string>

#include "geometry/program_console.h"
#include "texts/texts.h"

bool ownsConsole() { return aloneOnConsole(); }

std::string pressEnterText()
{
    return std::string("\n") + text(TextKey::FigurePressEnter) + "\n";
}

void waitForEnter()
{
    std::cout << pressEnterText() << std::flush;
    std::string line;
    std::getline(std::cin, line);
}
