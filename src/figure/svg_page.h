// The figure's page while it is written: the SVG text so far (and what only
// the key has, which the blank copy leaves out), the print style, the
// plot's frame, what is drawn where (for placing labels), and the drawing
// primitives the parts of the figure share.
#ifndef CONICS_FIGURE_SVG_PAGE_H
#define CONICS_FIGURE_SVG_PAGE_H

#include <sstream>
#include <string>
#include <vector>

#include "figure/labels.h"
#include "figure/number_text.h"
#include "figure/plot_frame.h"
#include "figure/print_style.h"

// Colours. The two rays differ in pattern as well as in colour, so that a
// grey print tells them apart: the incident ray solid, the reflected one in
// long dashes, both wider than any construction line; the hyperbola's
// extension dash-dotted, the normal dotted, the construction lines thin
// and solid.
constexpr const char *INK = "#1a1a1a";
constexpr const char *INCIDENT = "#c62828";
constexpr const char *REFLECTED = "#1565c0";
constexpr const char *TANGENT = "#2e7d32";
constexpr const char *DIRECTRIX = "#8d6200";
constexpr const char *ASYMPTOTE = "#616161";
constexpr const char *HALO = "#ffffff";

struct Page {
    PrintOptions options;
    PrintStyle style;
    NumberStyle numbers;
    std::ostringstream out;
    std::ostringstream keyOnly; // what the blank copy leaves out, dropped

    // Where an element goes that only the key has: the rays, the normal,
    // the angles, the equations.
    std::ostream &key() { return options.blank ? keyOnly : out; }

    // A tick number and the places it may take beside its axis's baseline,
    // the first that is clear of what is drawn; `key` numbers (the foci,
    // the vertices) are placed before the labels, the others after all
    // else. Each axis's baseline is chosen once, where most numbers fit.
    struct TickPlace {
        double dx, dy;      // from the number's place on the baseline
        const char *anchor; // start, middle or end; none: the axis's own
    };
    struct TickNumber {
        std::string cls, text;
        PixelPoint at; // the tick's point on the axis
        bool key;
        std::vector<TickPlace> places;
        bool written;
        std::string focus; // the focus at a key value, if any
        int rank;          // keys: the order they are placed in
    };
    std::vector<TickNumber> tickNumbers;
    double xBaseline = 0;       // the x numbers' baseline, from the axis
    double yAlign = 0;          // the y numbers' edge, from the axis
    const char *yAnchor = "end"; // and which edge it is
    PlotFrame frame;
    Obstacles obstacles;
    std::vector<Box> texts; // the texts among the obstacles' boxes
    // The foci whose numbers found no place on the axis: their labels
    // give their coordinates instead.
    std::vector<std::string> fociWithCoordinates;

    Box plotBox() const
    {
        return {frame.left, frame.top, frame.left + frame.width,
                frame.top + frame.height};
    }
    double bottom() const { return frame.top + frame.height; }
    double mm(double millimetres) const { return millimetres * style.mm; }
};

// A coordinate or size, to 0.01 px.
std::string number(double v);
// Text for XML content and attributes.
std::string escaped(const std::string &text);
std::string pathData(const std::vector<PixelPoint> &points, bool closed);

// A text; with `halo`, a white shape the size of the text's box under it,
// so that the light grid behind stays apart from the letters while the
// text itself is written once.
void text(std::ostream &out, const std::string &id, const std::string &cls,
          double x, double y, double size, const std::string &colour,
          const std::string &content, const std::string &extra = "",
          const Box *halo = nullptr);

// An arrowhead marker for the defs, `size` units long.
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

void line(std::ostream &out, const std::string &id, PixelPoint a,
          PixelPoint b, const std::string &colour, double width,
          const std::string &extra = "");

#endif
