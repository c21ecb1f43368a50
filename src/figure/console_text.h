// Text that crosses the console: the program's arguments as UTF-8 (on
// Windows taken from the UTF-16 command line, so names in any script
// arrive whole), a message line on standard error, and an argument quoted
// in a message with its control characters escaped.
#ifndef CONICS_FIGURE_CONSOLE_TEXT_H
#define CONICS_FIGURE_CONSOLE_TEXT_H

#include <string>
#include <vector>

// The arguments after the program's name, each as UTF-8.
std::vector<std::string> programArguments(int argc, char **argv);

// The argument between single quotes, every byte of it shown as it is
// except control characters (ESC as \e, the others and DEL as \xHH, the
// C1 controls U+0080..U+009F as \u0080..\u009F) and bytes that are not
// UTF-8 (\xHH), so that no argument can steer the terminal.
std::string quoted(const std::string &argument);

// One line on standard error; on a Windows console written as UTF-16, so
// that Cyrillic and Latin letters with diacritics show as they are.
void writeMessage(const std::string &line);

// True on Windows when this program is the only one on its console: it
// was started from Explorer, whose console closes when the program ends.
// Always false elsewhere.
bool ownsConsole();
// Asks for Enter and waits for it (or for the end of the input).
void waitForEnter();

#endif
