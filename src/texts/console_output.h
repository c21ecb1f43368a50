// Text out to the console. The programs' texts are UTF-8: a pipe or a file
// gets those bytes as they are, and a Windows console gets the same
// letters through its wide-character call, whatever its code page, so
// that Cyrillic and č, ć, š, ž, đ show as they are.
#ifndef CONICS_TEXTS_CONSOLE_OUTPUT_H
#define CONICS_TEXTS_CONSOLE_OUTPUT_H

#include <cstddef>
#include <string_view>

// On Windows, where standard output or standard error is a console,
// std::cout or std::cerr from now on writes to it through the console's
// wide-character call, each whole UTF-8 sequence once it has all its
// bytes. To a pipe or a file, and on every other system, the streams stay
// as they are. Called once, first thing in main.
void useUnicodeConsole();

// The length of the longest start of `text` that does not end inside a
// UTF-8 sequence: what a console can be given now, the rest waiting for
// the bytes that complete it. A byte that can start or continue no
// sequence counts as whole (the console shows it as a replacement), so
// nothing waits for ever.
std::size_t wholeUtf8Length(std::string_view text);

#endif
