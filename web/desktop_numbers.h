// Numbers read from the console as the Linux build reads them. The web
// build's C++ library reads a float by other rules (it takes hex, inf and
// nan, turns an overflow into inf and loses subnormals), so the dialogue
// read other values from the same answers; this facet gives std::cin the
// Linux (libstdc++) rules. Only the web build uses it.
#ifndef CONICS_WEB_DESKTOP_NUMBERS_H
#define CONICS_WEB_DESKTOP_NUMBERS_H

#include <istream>
#include <locale>

// A num_get that reads float as libstdc++ does in the "C" locale: an
// optional sign, digits with at most one '.', then an exponent ('e' or 'E',
// only after a digit, with an optional sign). The characters taken are
// converted as strtof does; text that is not a whole number gives 0 and
// failbit, an overflow the largest float of its sign and failbit, and a
// subnormal is kept. Reading stops at the first character that does not
// fit, so "0x1p3" gives 0 with "x1p3" left, and "inf" or "nan" read as not
// a number.
class DesktopNumGet : public std::num_get<char> {
public:
    using std::num_get<char>::num_get;

protected:
    iter_type do_get(iter_type in, iter_type end, std::ios_base &stream,
                     std::ios_base::iostate &state,
                     float &value) const override;
};

// Gives `stream` the facet, keeping the rest of its locale.
void readNumbersAsDesktop(std::istream &stream);

#endif
