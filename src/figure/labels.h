// Labels: where a text goes among candidate boxes, by the room they leave
// to the lines, dots and texts already drawn, inside the frame; and the
// labels placed that way: the name of a dot (F₁, P, ...) beside it, and
// the name of a line or a ray beside its own line, nearer to it than to
// any other line by a clear margin.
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

// Of the text size: above and below the baseline a text's box reaches (the
// font's own ascent and descent, room for Č and Ђ included).
constexpr double TEXT_ASCENT = 0.93;
constexpr double TEXT_DESCENT = 0.24;

// The width a text takes at font size `size`, from the widths of its
// glyphs in a common sans-serif (bold a little wider).
double textWidth(const std::string &text, double size, bool bold = false);

// The box of a text at font size `size` whose baseline is at height y,
// starting at x (anchor "start"), centred on it ("middle") or ending there
// ("end").
Box textBox(double x, double y, const std::string &text, double size,
            const char *anchor = "start", bool bold = false);

// The box grown by `by` on every side.
Box grown(const Box &box, double by);

// Distances, in pixels: from a box to a segment, to another box.
double segmentToBox(const PixelPoint &a, const PixelPoint &b, const Box &box);
double boxToBox(const Box &a, const Box &b);

// The distance from the box to the nearest segment (other than those
// owned by `own`) or box.
double roomAround(const Box &box, const Obstacles &obstacles,
                  const std::string &own);

// Whether the box lies inside `inside`.
bool within(const Box &box, const Box &inside);

// The index of the best candidate: the most room around it (up to
// `enough` pixels; earlier candidates win ties), never one that leaves
// `inside`. Segments owned by `own` do not count.
std::size_t bestPlace(const std::vector<Box> &candidates,
                      const Obstacles &obstacles, const Box &inside,
                      const std::string &own, double enough);

// Characters in a UTF-8 text.
std::size_t glyphCount(const std::string &text);

// --- labels on the page ---

struct Page;

// A text to be placed near a point: at the first of `gaps` (pixels from
// the point) that leaves room, in the first direction that does (the
// preferred one first), clear of all, else of all but the fan's pale rays;
// the first `nearGaps` gaps before the others.
struct NearLabel {
    std::string id, cls, content;
    double size;
    const char *colour;
    std::string extra; // further attributes of the text element
    bool bold;
    std::vector<double> gaps;
    double room;          // this far from all else is room enough, px
    std::size_t nearGaps; // the gaps tried first; the others only after
};

// `preferred` (a unit vector in pixels) is tried first at each gap; a
// place `beyond` pixels from the point along it, if given, before all.
void labelNear(Page &page, std::ostream &out, const NearLabel &label,
               PixelPoint at, PixelPoint preferred, double beyond = 0);
void labelDot(Page &page, const MarkedPoint &point, const std::string &text,
              PixelPoint preferred);

// The name of a line (or a ray) beside it, in the class `cls`: where it is
// nearer its own line than any other (lines along the same line aside) by
// the margin, else where it comes nearest to that.
void nameLine(Page &page, std::ostream &out, const std::string &id,
              const std::string &name, PixelPoint from, PixelPoint to,
              const char *colour, const std::string &cls = "name");

#endif
