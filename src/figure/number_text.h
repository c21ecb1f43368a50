// Numbers set for print: a typographic minus, and powers of ten written
// out ("1.5e-05" becomes "1.5·10⁻⁵", "1e+06" becomes "10⁶").
#ifndef CONICS_FIGURE_NUMBER_TEXT_H
#define CONICS_FIGURE_NUMBER_TEXT_H

#include <string>

// The typographic minus, U+2212.
extern const char *const MINUS;

// A number as a stream or printf wrote it, set for print; its digits are
// kept as they are.
std::string setForPrint(const std::string &written);

#endif
