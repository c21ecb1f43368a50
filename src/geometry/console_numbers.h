// The console's number format where a C++ runtime strays from glibc's.
#ifndef CONICS_GEOMETRY_CONSOLE_NUMBERS_H
#define CONICS_GEOMETRY_CONSOLE_NUMBERS_H

#include <ostream>

// Makes `out` write a NaN whose sign bit is set as "-nan" ("-NAN" with
// std::uppercase), as glibc does; the Windows runtime writes "nan". Every
// other number is written by the stream's own formatter, unchanged.
void keepNanSign(std::ostream &out);

#endif
