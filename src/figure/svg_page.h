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

// Colours and widths for print.
constexpr const char *INK = "#1a1a1a";
constexpr const char *INCIDENT = "#c62828";
constexpr const char *REFLECTED = "#1565c0";
constexpr const char *TANGENT = "#2e7d32";
constexpr const char *DIRECTRIX = "#8d6200";
constexpr const char *ASYMPTOTE = "#616161";
constexpr double RAY_WIDTH = 2;
constexpr double AXIS_WIDTH = 1;

// Text sizes, pixels.
constexpr double LABEL_SIZE = 16;
constexpr double TICK_SIZE = 12;

struct Page {
    std::ostringstream out;
    // A tick number and the place it takes if the first one is in the way
    // of a ray or a dot; written over the plot once those are drawn.
    struct TickNumber {
        std::string cls, text;
        PixelPoint at, other;
        const char *anchor, *otherAnchor;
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

// A text with a white halo under it, so that lines behind stay apart from
// the letters.
void text(std::ostream &out, const std::string &id, const std::string &cls,
          double x, double y, double size, const std::string &colour,
          const std::string &content, const std::string &extra = "");

void line(Page &page, const std::string &id, PixelPoint a, PixelPoint b,
          const std::string &colour, double width,
          const std::string &extra = "");

#endif
