// The figure's page while it is written: the SVG text so far, the plot's
// frame, what is drawn where (for placing labels), and the drawing
// primitives and print style the parts of the figure share.
#ifndef CONICS_FIGURE_SVG_PAGE_H
#define CONICS_FIGURE_SVG_PAGE_H

#include <sstream>
#include <string>
#include <vector>

#include "figure/labels.h"
#include "figure/plot_frame.h"

// Colours, widths and line patterns for print. The two rays differ in
// pattern as well as in colour, so that a grey print tells them apart: the
// incident ray solid, the reflected one in long dashes, both wider than
// any construction line; the hyperbola's extension dash-dotted, the normal
// dotted, the construction lines thin and solid.
constexpr const char *INK = "#1a1a1a";
constexpr const char *INCIDENT = "#c62828";
constexpr const char *REFLECTED = "#1565c0";
constexpr const char *TANGENT = "#2e7d32";
constexpr const char *DIRECTRIX = "#8d6200";
constexpr const char *ASYMPTOTE = "#616161";
constexpr const char *REFLECTED_DASHES = "10 6";
constexpr const char *EXTENSION_DASHES = "8 3 2 3";
constexpr const char *NORMAL_DOTS = "0.1 4";
constexpr double RAY_WIDTH = 2.6;
constexpr double EXTENSION_WIDTH = 1.6;
constexpr double AXIS_WIDTH = 1;
constexpr double HALO_WIDTH = 4; // white outline behind each text, px

// Text sizes, pixels.
constexpr double LABEL_SIZE = 16;
constexpr double TICK_SIZE = 12;

struct Page {
    std::ostringstream out;
    // A tick number and the places it may take, the first that is clear
    // of what is drawn; written over the plot once all else is.
    struct TickPlace {
        PixelPoint at;
        const char *anchor;
    };
    struct TickNumber {
        std::string cls, text;
        std::vector<TickPlace> places;
    };
    std::vector<TickNumber> tickNumbers;
    PlotFrame frame;
    Obstacles obstacles;
    std::vector<Box> dots;

    Box plotBox() const
    {
        return {frame.left, frame.top, frame.left + frame.width,
                frame.top + frame.height};
    }
    double bottom() const { return frame.top + frame.height; }
};

// A coordinate or size, to 0.01 px.
std::string number(double v);
// Text for XML content and attributes.
std::string escaped(const std::string &text);
std::string pathData(const std::vector<PixelPoint> &points, bool closed);

// A text with a white halo under its letters, so that lines behind stay
// apart from them: one element, its white outline painted first
// (paint-order), so that a copied text comes out once.
void text(std::ostream &out, const std::string &id, const std::string &cls,
          double x, double y, double size, const std::string &colour,
          const std::string &content, const std::string &extra = "");

// An arrowhead marker for the defs, `size` pixels long.
void writeMarker(Page &page, const char *id, const char *colour, double size);

// The visible part of a line through a and b (whole, or from a on when
// `fromA`, up to b when `toB`), or false when none of it shows.
bool visibleLine(const Page &page, const ModelPoint &a, const ModelPoint &b,
                 bool fromA, bool toB, PixelPoint &from, PixelPoint &to);

// A line as far as the frame shows it, to be named later.
struct ShownLine {
    std::string id, name;
    const char *colour;
    PixelPoint from, to;
};

// A unit vector along (x, y) (straight up for none), and the unit
// direction, in pixels, of a model direction.
PixelPoint unitVector(double x, double y);
PixelPoint pixelDirection(const Page &page, double dx, double dy);

void line(Page &page, const std::string &id, PixelPoint a, PixelPoint b,
          const std::string &colour, double width,
          const std::string &extra = "");

#endif
