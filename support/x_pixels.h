// Reading a window's pixels as an ordinary X client does: the window tests
// and the benchmark's start-up probe both look at the program this way.
// Xlib itself stays out of this header (its macros None, True and Bool
// clash with GoogleTest); only its display type is named.
#ifndef CONICS_SUPPORT_X_PIXELS_H
#define CONICS_SUPPORT_X_PIXELS_H

#include <string>
#include <vector>

struct _XDisplay; // Xlib's Display

namespace xpixels {

struct Pixel {
    int r, g, b; // 0..255
};

// Opens the display by name ("" for $DISPLAY) and makes X errors harmless:
// a window that goes away between two requests is no fault of the reader.
// Throws std::runtime_error when the display cannot be opened.
_XDisplay *openDisplay(const std::string &name);

// The rectangle [x, x + width) x [y, y + height) of the window, row by row
// from the top, each channel scaled to 0..255 whatever the visual's masks.
// Empty when the window cannot be read (not mapped, gone, out of bounds).
std::vector<Pixel> read(_XDisplay *display, unsigned long window, int x,
                        int y, int width, int height);

} // namespace xpixels

#endif
