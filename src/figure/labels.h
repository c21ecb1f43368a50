// Labels: where a text goes, among candidate boxes the one farthest from
// the lines, dots and texts already drawn, inside the frame; and the labels
// placed that way, the name of a dot (F₁, P, ...) beside it and the name of
// a construction line beside the line.
#ifndef CONICS_FIGURE_LABELS_H
#define CONICS_FIGURE_LABELS_H

#include <string>
#include <vector>

#include "figure/plot_frame.h"
#include "figure/scene_model.h"
#include "geometry/plane.h"

struct Obstacles {
    struct Segment {
        PixelPoint a, b;
        std::string owner; // the element it belongs to, e.g. "tangent"
    };
    std::vector<Segment> segments;
    std::vector<Box> boxes;

    void addPolyline(const std::vector<PixelPoint> &points,
                     const std::string &owner);
};

// The box of a text of `glyphs` characters at font size `size` whose
// baseline starts at (x, y).
Box textBox(double x, double y, std::size_t glyphs, double size);

// The distance from the box to the nearest segment (other than those
// owned by `own`) or box.
double roomAround(const Box &box, const Obstacles &obstacles,
                  const std::string &own);

// The index of the best candidate: the most room around it (up to
// `enough` pixels; earlier candidates win ties), never one that leaves
// `inside`. Segments owned by `own` do not count.
std::size_t bestPlace(const std::vector<Box> &candidates,
                      const Obstacles &obstacles, const Box &inside,
                      const std::string &own, double enough);

// Characters in a UTF-8 text.
std::size_t glyphCount(const std::string &text);

// The width a text takes at font size `size`, from its glyph count.
double textWidth(const std::string &text, double size);

// --- labels on the page ---

struct Page;

// A text to be placed near a point: at the first of `gaps` (pixels from
// the point) that leaves room, in the direction that leaves most.
struct NearLabel {
    std::string id, cls, content;
    double size;
    const char *colour;
    std::string extra; // further attributes of the text element
    std::vector<double> gaps;
    double room;       // this far from all else is as good as farther, px
};

// `preferred` (a unit vector in pixels) is tried first at each gap; a
// place `beyond` pixels from the point along it, if given, before all.
void labelNear(Page &page, const NearLabel &label, PixelPoint at,
               PixelPoint preferred, double beyond = 0);
void labelDot(Page &page, const MarkedPoint &point, PixelPoint preferred);
// The name of a line (or a ray) beside it, in the class `cls`.
void nameLine(Page &page, const std::string &id, const std::string &name,
              PixelPoint from, PixelPoint to, const char *colour,
              const std::string &cls = "name");

#endif
