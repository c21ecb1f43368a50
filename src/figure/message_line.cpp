// Messages out: one line on standard error, UTF-8 as the program keeps
// it; on a Windows console std::cerr writes its letters through the
// console's wide-character call (texts/console_output, set up in main).
#include "figure/message_line.h"

#include <iostream>

void writeMessage(const std::string &line)
{
    std::cerr << line << std::endl;
}
