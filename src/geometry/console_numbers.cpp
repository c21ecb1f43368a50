// A number formatter that writes a negative NaN with its sign and leaves
// everything else to the standard one.
#include "geometry/console_numbers.h"

#include <cmath>
#include <cstring>
#include <ios>
#include <locale>

namespace {

class SignedNanPut : public std::num_put<char> {
protected:
    iter_type do_put(iter_type out, std::ios_base &str, char fill,
                     double value) const override
    {
        if (!(std::isnan(value) && std::signbit(value)))
            return std::num_put<char>::do_put(out, str, fill, value);
        const bool upper = (str.flags() & std::ios_base::uppercase) != 0;
        return putPadded(out, str, fill, upper ? "-NAN" : "-nan");
    }

private:
    // Pads to the stream's width as the standard formatter does: fill
    // after the text when left-adjusted, between the sign and "nan" when
    // adjusted internally, before the text otherwise.
    static iter_type putPadded(iter_type out, std::ios_base &str, char fill,
                               const char *text)
    {
        const std::streamsize length = std::strlen(text);
        const std::streamsize width = str.width(0);
        const std::streamsize padding = width > length ? width - length : 0;
        const auto adjust = str.flags() & std::ios_base::adjustfield;
        if (adjust == std::ios_base::internal)
            *out++ = *text++;
        if (adjust != std::ios_base::left)
            out = pad(out, fill, padding);
        while (*text)
            *out++ = *text++;
        if (adjust == std::ios_base::left)
            out = pad(out, fill, padding);
        return out;
    }

    static iter_type pad(iter_type out, char fill, std::streamsize count)
    {
        for (; count > 0; --count)
            *out++ = fill;
        return out;
    }
};

} // namespace

void keepNanSign(std::ostream &out)
{
    out.imbue(std::locale(out.getloc(), new SignedNanPut));
}
