// Pixel reads with XGetImage, decoded through the visual's channel masks.
#include "x_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace xpixels {

namespace {

// Opens an X display and copies a rectangle of a window into channel values of 0 to 255.
// openDisplay installs, for the whole process, an error handler that ignores X errors, so a
// request that fails in read comes back as a null image and an empty result instead of ending the
// program.
int ignoreXErrors(Display *, XErrorEvent *) { return 0; }

// One channel of a pixel value, scaled from its mask's width to 0..255.
int channel(unsigned long pixel, unsigned long mask)
{
    // A visual without this mask gives 0; the loop below would never end on a zero mask.
    if (mask == 0)
        return 0;
    while (!(mask & 1)) {
        mask >>= 1;
        pixel >>= 1;
    }
    // With mask 0xf800 the shifts leave a mask of 31, so a field of 16 gives 16 * 255 / 31 = 131
    // and a full 31 gives 255.
    return static_cast<int>((pixel & mask) * 255 / mask);
}

} // namespace

Display *openDisplay(const std::string &name)
{
    Display *display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display)
        throw std::runtime_error("cannot open the X display " + name);
    XSetErrorHandler(ignoreXErrors);
    return display;
}

std::vector<Pixel> read(Display *display, unsigned long window, int x, int y,
                        int width, int height)
{
    std::vector<Pixel> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    XImage *image = XGetImage(display, window, x, y, unsigned(width),
                              unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const unsigned long p = XGetPixel(image, i, j);
            pixels.push_back({channel(p, image->red_mask),
                              channel(p, image->green_mask),
                              channel(p, image->blue_mask)});
        }
    XDestroyImage(image);
    return pixels;
}

} // namespace xpixels
