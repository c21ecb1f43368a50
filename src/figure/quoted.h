// An argument quoted in a message, with its control characters escaped.
#ifndef CONICS_FIGURE_QUOTED_H
#define CONICS_FIGURE_QUOTED_H

#include <string>

// The argument between single quotes, every byte of it shown as it is
// except control characters (ESC as \e, the others and DEL as \xHH, the
// C1 controls U+0080..U+009F as \u0080..\u009F) and bytes that are not
// UTF-8 (\xHH), so that no argument can steer the terminal.
std::string quoted(const std::string &argument);

#endif
