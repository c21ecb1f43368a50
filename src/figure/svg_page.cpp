// The drawing primitives of the figure's page.
#include "figure/svg_page.h"

#include <cmath>
#include <cstdio>

namespace {

// Builds the figure's SVG from small pieces: strings for numbers, escaped text and path data, and
// whole elements written straight to a stream. Coordinates and sizes given by callers go through
// number(), so they share one two-decimal format. Only a text's content is escaped; ids, classes,
// colours and extra attributes go out as given. The last functions work out pixel geometry and
// write nothing.
constexpr double HALO_ROUNDING = 0.2; // the halo's corners, of the text size

} // namespace

std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string text = buffer;
    // A small negative such as -0.004 rounds to "-0.00"; it must print the same as zero.
    if (text == "-0.00")
        text = "0.00";
    return text;
}

std::string escaped(const std::string &text)
{
    std::string out;
    // One pass over the input, so the & of an entity just added is not escaped again. Bytes of
    // multi-byte UTF-8 characters match no case and pass through whole.
    for (char ch : text) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '"')
            out += "&quot;";
        else
            out += ch;
    }
    return out;
}

// Points (1,2) and (3,4), closed, give "M1.00 2.00 L3.00 4.00 Z"; an empty open list gives an
// empty string.
std::string pathData(const std::vector<PixelPoint> &points, bool closed)
{
    std::string d;
    for (std::size_t i = 0; i < points.size(); ++i)
        d += (i == 0 ? "M" : " L") + number(points[i].x) + " " +
             number(points[i].y);
    if (closed)
        d += " Z";
    return d;
}

void text(std::ostream &out, const std::string &id, const std::string &cls,
          double x, double y, double size, const std::string &colour,
          const std::string &content, const std::string &extra,
          const Box *halo)
{
    // SVG paints in document order, so the halo must be written before the text it backs.
    if (halo)
        out << "<rect class=\"halo\" x=\"" << number(halo->x0) << "\" y=\""
            << number(halo->y0) << "\" width=\"" << number(halo->x1 - halo->x0)
            << "\" height=\"" << number(halo->y1 - halo->y0) << "\" rx=\""
            << number(HALO_ROUNDING * size) << "\" fill=\"" << HALO
            << "\"/>\n";
    // `extra` follows a closing quote directly, so it must bring its own leading space.
    out << "<text" << (id.empty() ? "" : " id=\"" + id + "\"")
        << " class=\"" << cls << "\" x=\"" << number(x) << "\" y=\""
        << number(y) << "\" font-size=\"" << number(size) << "\"" << extra
        << " fill=\"" << colour << "\">" << escaped(content) << "</text>\n";
}

void line(std::ostream &out, const std::string &id, PixelPoint a,
          PixelPoint b, const std::string &colour, double width,
          const std::string &extra)
{
    out << "<line" << (id.empty() ? "" : " id=\"" + id + "\"") << " x1=\""
        << number(a.x) << "\" y1=\"" << number(a.y) << "\" x2=\""
        << number(b.x) << "\" y2=\"" << number(b.y) << "\" stroke=\""
        << colour << "\" stroke-width=\"" << number(width) << "\"" << extra
        << "/>\n";
}

// The reference point is the middle of the 12-unit box, so at size 12 the tip reaches 5 units past
// the line's end.
void writeMarker(Page &page, const char *id, const char *colour, double size)
{
    page.out << "<marker id=\"" << id << "\" viewBox=\"0 0 12 12\""
             << " refX=\"6\" refY=\"6\" markerWidth=\"" << number(size)
             << "\" markerHeight=\"" << number(size)
             << "\" markerUnits=\"userSpaceOnUse\" orient=\"auto\">"
                "<path d=\"M1 1.5 L11 6 L1 10.5 Z\" fill=\""
             << colour << "\"/></marker>\n";
}

bool visibleLine(const Page &page, const ModelPoint &a, const ModelPoint &b,
                 bool fromA, bool toB, PixelPoint &from, PixelPoint &to)
{
    // The direction is scaled on its own, so that a step far below a
    // pixel (one unit in a figure of 10^20 units) still gives the line.
    const PixelPoint start = page.frame.toPixel(a);
    const PixelPoint d = page.frame.toPixelDirection(b.x - a.x, b.y - a.y);
    if (d.x == 0 && d.y == 0)
        return false;
    // Positions are start + t * d, with a at t = 0 and b at t = 1. With only fromA set, t runs
    // from 0 to infinity: a ray from a through b.
    double t0 = fromA ? 0 : -HUGE_VAL;
    double t1 = toB ? 1 : HUGE_VAL;
    if (!clipToFrame(page.frame, start, d, t0, t1))
        return false;
    from = {start.x + t0 * d.x, start.y + t0 * d.y};
    to = {start.x + t1 * d.x, start.y + t1 * d.y};
    return true;
}

PixelPoint unitVector(double x, double y)
{
    const double length = std::hypot(x, y);
    // A zero vector has no direction, so it gives straight up, as pixel y grows downwards.
    return length > 0 ? PixelPoint{x / length, y / length} : PixelPoint{0, -1};
}

PixelPoint pixelDirection(const Page &page, double dx, double dy)
{
    const PixelPoint d = page.frame.toPixelDirection(dx, dy);
    return unitVector(d.x, d.y);
}
