// An argument as a message quotes it: between single quotes, with the
// bytes that could steer a terminal written as escapes. Both programs
// quote what they refuse this way.
#ifndef CONICS_TEXTS_QUOTED_H
#define CONICS_TEXTS_QUOTED_H

#include <string>

// The argument between single quotes, every byte of it shown as it is
// except control characters (ESC as \e, the others and DEL as \xHH, the
// C1 controls U+0080..U+009F as \u0080..\u009F) and bytes that are not
// UTF-8 (\xHH), so that no argument can steer the terminal.
std::string quoted(const std::string &argument);

// The length of the well-formed UTF-8 sequence at `at` (2 to 4 bytes) and
// its code point, or 0 when the bytes there are not UTF-8 (or run past the
// end).
std::size_t utf8SequenceAt(const std::string &s, std::size_t at,
                           unsigned long &code);

#endif
