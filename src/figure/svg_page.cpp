// The drawing primitives of the figure's page.
#include "figure/svg_page.h"

#include <cstdio>

std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string text = buffer;
    if (text == "-0.00")
        text = "0.00";
    return text;
}

std::string escaped(const std::string &text)
{
    std::string out;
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
          const std::string &content, const std::string &extra)
{
    const std::string at = " x=\"" + number(x) + "\" y=\"" + number(y) +
                           "\" font-size=\"" + number(size) + "\"" + extra;
    out << "<text" << (id.empty() ? "" : " id=\"" + id + "\"")
        << " class=\"" << cls << "\"" << at << " fill=\"" << colour
        << "\" stroke=\"#ffffff\" stroke-width=\"" << number(HALO_WIDTH)
        << "\" stroke-linejoin=\"round\" paint-order=\"stroke\">"
        << escaped(content) << "</text>\n";
}

void line(Page &page, const std::string &id, PixelPoint a, PixelPoint b,
          const std::string &colour, double width,
          const std::string &extra)
{
    page.out << "<line" << (id.empty() ? "" : " id=\"" + id + "\"")
             << " x1=\"" << number(a.x) << "\" y1=\"" << number(a.y)
             << "\" x2=\"" << number(b.x) << "\" y2=\"" << number(b.y)
             << "\" stroke=\"" << colour << "\" stroke-width=\""
             << number(width) << "\"" << extra << "/>\n";
}
