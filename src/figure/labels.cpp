// Room around a label box (the distance to the nearest segment or box),
// and the labels: candidate boxes around a dot, or along a line on either
// side, and the one that suits best wins.
#include "figure/labels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "figure/svg_page.h"

namespace {

// Glyph advances, of the font size, of a common sans-serif (DejaVu Sans,
// the widest of those a browser or rsvg picks for sans-serif): printable
// ASCII from the space on, then the few others the figure writes.
const double ASCII_WIDTHS[95] = {
    0.318, 0.401, 0.460, 0.838, 0.636, 0.950, 0.780, 0.275, 0.390, 0.390,
    0.500, 0.838, 0.318, 0.361, 0.318, 0.337, 0.636, 0.636, 0.636, 0.636,
    0.636, 0.636, 0.636, 0.636, 0.636, 0.636, 0.337, 0.337, 0.838, 0.838,
    0.838, 0.531, 1.000, 0.684, 0.686, 0.698, 0.770, 0.632, 0.575, 0.775,
    0.752, 0.295, 0.295, 0.656, 0.557, 0.863, 0.748, 0.787, 0.603, 0.787,
    0.695, 0.635, 0.611, 0.732, 0.684, 0.989, 0.685, 0.611, 0.685, 0.390,
    0.337, 0.390, 0.838, 0.500, 0.500, 0.613, 0.635, 0.550, 0.635, 0.615,
    0.352, 0.635, 0.634, 0.278, 0.278, 0.579, 0.278, 0.974, 0.634, 0.612,
    0.635, 0.635, 0.411, 0.521, 0.392, 0.634, 0.592, 0.818, 0.592, 0.592,
    0.525, 0.636, 0.337, 0.636, 0.838};
constexpr double NARROW_MARK = 0.40;   // super- and subscript digits, ⁻
constexpr double MATH_SIGN = 0.838;    // − × ±
constexpr double MIDDLE_DOT = 0.318;
constexpr double THIN_SPACE = 0.20;
constexpr double DEGREE_SIGN = 0.50;
constexpr double OTHER_LETTER = 0.66;  // α, č, Cyrillic, ...
constexpr double BOLD_WIDER = 1.2;

// Dot to label, mm: the farther ones only where nothing nearer has room
// (a label that names its point, F₂(9,99; 0), may stand off a little).
const std::vector<double> DOT_GAPS_MM = {2, 2.8, 3.6, 5, 6.5, 8, 10, 12};
constexpr std::size_t DOT_NEAR_GAPS = 5; // up to 6.5 mm
constexpr double DOT_ROOM_MM = 0.8; // a dot's label this far from all is fine
// A line's name: this far from its own line, tried nearest first ...
const double NAME_GAPS_MM[] = {0.5, 0.8, 1.2, 1.6, 2, 2.5, 3, 4, 5, 6, 7};
// ... at these places along the line, of its visible length ...
const double NAME_ALONG[] = {0.9,  0.1,  0.8,  0.2,  0.7,  0.3,  0.6,
                             0.4,  0.5,  0.95, 0.05, 0.85, 0.15, 0.75,
                             0.25, 0.65, 0.35, 0.55, 0.45, 1.0,  0.0};
// ... and nearer its own line than any other by this margin (2 mm and a
// little for what the glyphs' printed widths may differ by), clear of all
// by at least the clearance.
constexpr double NAME_MARGIN_MM = 2.3;
constexpr double NAME_CLEARANCE_MM = 0.6;
// A name off its line, joined by a leader: this far from the line, tried
// nearest first, from these places along it.
const double LEADER_REACH_MM[] = {2.5, 4, 6, 8, 11, 15, 20};
const double LEADER_ALONG[] = {0.5, 0.35, 0.65, 0.2, 0.8, 0.1, 0.9};
// A leader keeps this far from the arcs of the equal angles and their tick
// marks, where it would read as one more tick (two ticks on one arc mark
// unequal angles).
constexpr double LEADER_FROM_ANGLES_MM = 1.2;
const char *const ANGLE_OWNER = "angle-"; // the arcs and their ticks
constexpr double NAME_LEADING = 1.15; // a name's second line, of its size
constexpr double ALONG_TOLERANCE = 0.5; // px: a segment on the own line
constexpr double HALO_PADDING_MM = 0.3;
const char *const PALE_OWNER = "fan"; // the fan's rays, drawn pale
constexpr int DIRECTIONS = 24;     // tried around a dot
constexpr double FULL_TURN = 6.283185307179586; // radians

double pointToSegment(const PixelPoint &p, const PixelPoint &a,
                      const PixelPoint &b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2
                           : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double pointToBox(const PixelPoint &p, const Box &b)
{
    const double dx = std::max({b.x0 - p.x, 0.0, p.x - b.x1});
    const double dy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
    return std::hypot(dx, dy);
}

bool inBox(const PixelPoint &p, const Box &b)
{
    return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1;
}

// Whether the segment crosses one of the box's sides.
bool crossesBox(const PixelPoint &a, const PixelPoint &b, const Box &box)
{
    double t0 = 0, t1 = 1;
    return clipToBox(box, a, {b.x - a.x, b.y - a.y}, t0, t1) && t0 <= t1;
}

// Whether two segments come within `d` of each other.
bool segmentsMeet(const PixelPoint &a, const PixelPoint &b,
                  const PixelPoint &c, const PixelPoint &e, double d)
{
    const auto side = [](const PixelPoint &p, const PixelPoint &q,
                         const PixelPoint &r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    if (side(a, b, c) * side(a, b, e) < 0 && side(c, e, a) * side(c, e, b) < 0)
        return true;
    return std::min({pointToSegment(a, c, e), pointToSegment(b, c, e),
                     pointToSegment(c, a, b), pointToSegment(e, a, b)}) < d;
}

double glyphWidth(unsigned code)
{
    if (code >= 32 && code < 127)
        return ASCII_WIDTHS[code - 32];
    switch (code) {
    case 0x00b2: case 0x00b3: case 0x00b9: case 0x2070: case 0x2074:
    case 0x2075: case 0x2076: case 0x2077: case 0x2078: case 0x2079:
    case 0x207b: case 0x2080: case 0x2081: case 0x2082: case 0x2083:
        return NARROW_MARK;
    case 0x2212: case 0x00d7: case 0x00b1:
        return MATH_SIGN;
    case 0x00b7:
        return MIDDLE_DOT;
    case 0x2009: case 0x202f:
        return THIN_SPACE;
    case 0x00b0:
        return DEGREE_SIGN;
    default:
        return OTHER_LETTER;
    }
}

// The code points of a UTF-8 text (a broken sequence counts as one).
std::vector<unsigned> codePoints(const std::string &text)
{
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3
                                        : lead >= 0xe0   ? 2
                                        : lead >= 0xc0   ? 1
                                                         : 0;
        unsigned code = extra == 0 ? lead : lead & (0x3f >> extra);
        std::size_t j = 1;
        for (; j <= std::size_t(extra) && i + j < text.size(); ++j)
            code = (code << 6) |
                   (static_cast<unsigned char>(text[i + j]) & 0x3f);
        codes.push_back(code);
        i += j;
    }
    return codes;
}

// A segment that lies along the line through a and b.
bool alongLine(const Obstacles::Segment &s, const PixelPoint &a,
               const PixelPoint &b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0))
        return false;
    const auto off = [&](const PixelPoint &p) {
        return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
    };
    return off(s.a) < ALONG_TOLERANCE && off(s.b) < ALONG_TOLERANCE;
}

} // namespace

double textWidth(const std::string &text, double size, bool bold)
{
    double em = 0;
    for (unsigned code : codePoints(text))
        em += glyphWidth(code);
    return em * size * (bold ? BOLD_WIDER : 1);
}

Box textBox(double x, double y, const std::string &text, double size,
            const char *anchor, bool bold)
{
    const double w = textWidth(text, size, bold);
    const std::string a = anchor;
    const double x0 = a == "middle" ? x - w / 2 : a == "end" ? x - w : x;
    return {x0, y - TEXT_ASCENT * size, x0 + w, y + TEXT_DESCENT * size};
}

Box grown(const Box &box, double by)
{
    return {box.x0 - by, box.y0 - by, box.x1 + by, box.y1 + by};
}

double segmentToBox(const PixelPoint &a, const PixelPoint &b, const Box &box)
{
    if (inBox(a, box) || inBox(b, box) || crossesBox(a, b, box))
        return 0;
    const PixelPoint corners[4] = {
        {box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}};
    double d = std::min(pointToBox(a, box), pointToBox(b, box));
    for (const PixelPoint &c : corners)
        d = std::min(d, pointToSegment(c, a, b));
    return d;
}

double boxToBox(const Box &a, const Box &b)
{
    const double dx = std::max({a.x0 - b.x1, 0.0, b.x0 - a.x1});
    const double dy = std::max({a.y0 - b.y1, 0.0, b.y0 - a.y1});
    return std::hypot(dx, dy);
}

double roomAround(const Box &box, const Obstacles &obstacles,
                  const std::string &own)
{
    double d = std::numeric_limits<double>::infinity();
    for (const Obstacles::Segment &s : obstacles.segments) {
        if (!own.empty() && s.owner == own)
            continue;
        // A segment whose bounds are already farther cannot come nearer.
        const Box bounds = {std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y),
                            std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)};
        if (boxToBox(bounds, box) >= d)
            continue;
        d = std::min(d, segmentToBox(s.a, s.b, box));
    }
    for (const Box &b : obstacles.boxes)
        d = std::min(d, boxToBox(box, b));
    return d;
}

bool within(const Box &box, const Box &inside)
{
    return box.x0 >= inside.x0 && box.x1 <= inside.x1 &&
           box.y0 >= inside.y0 && box.y1 <= inside.y1;
}

void Obstacles::addPolyline(const std::vector<PixelPoint> &points,
                            const std::string &owner)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        segments.push_back({points[i - 1], points[i], owner});
}

std::size_t bestPlace(const std::vector<Box> &candidates,
                      const Obstacles &obstacles, const Box &inside,
                      const std::string &own, double enough)
{
    std::size_t best = 0;
    double bestRoom = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!within(candidates[i], inside))
            continue;
        const double r =
            std::min(roomAround(candidates[i], obstacles, own), enough);
        if (r > bestRoom + 0.5) {
            best = i;
            bestRoom = r;
        }
    }
    return best;
}

std::size_t glyphCount(const std::string &text)
{
    return codePoints(text).size();
}

namespace {

// What a name keeps its distance from, by kind: its own line; the other
// lines a reader could take it for (rays, the normal, the construction,
// the arcs), by the margin; what it must only stay clear of (the curve,
// the axes, the texts and dots); and the fan's pale rays, kept clear of
// where there is room.
struct NameSurroundings {
    Obstacles own, lines, clear, fan;
};

NameSurroundings surroundings(const Page &page, const std::string &id,
                              PixelPoint from, PixelPoint to)
{
    NameSurroundings s;
    s.clear.boxes = page.obstacles.boxes;
    for (const Obstacles::Segment &segment : page.obstacles.segments) {
        if (segment.owner == id)
            s.own.segments.push_back(segment);
        else if (segment.owner == PALE_OWNER)
            s.fan.segments.push_back(segment);
        else if (segment.owner == "curve" || segment.owner == "x-axis" ||
                 segment.owner == "y-axis")
            s.clear.segments.push_back(segment);
        else if (!alongLine(segment, from, to))
            s.lines.segments.push_back(segment);
    }
    return s;
}

} // namespace

namespace {

// A name set on one line or, at its middle space, on two.
struct NameLines {
    std::vector<std::string> lines;
    double width, height; // of the box, px
};

NameLines nameLines(const std::string &name, double size, bool split)
{
    NameLines n;
    const std::size_t space = name.find(' ');
    if (split && space != std::string::npos)
        n.lines = {name.substr(0, space), name.substr(space + 1)};
    else
        n.lines = {name};
    n.width = 0;
    for (const std::string &line : n.lines)
        n.width = std::max(n.width, textWidth(line, size));
    n.height = (TEXT_ASCENT + TEXT_DESCENT + NAME_LEADING *
                (double(n.lines.size()) - 1)) * size;
    return n;
}

// The boxes a name of that size may take beside the line, nearest first.
std::vector<Box> nameCandidates(const Page &page, PixelPoint from,
                                PixelPoint to, const NameLines &n)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const PixelPoint normal = {-(to.y - from.y) / length,
                               (to.x - from.x) / length};
    const double w = n.width, h = n.height;
    std::vector<Box> candidates;
    for (double gapMm : NAME_GAPS_MM)
        for (double along : NAME_ALONG)
            for (double side : {1.0, -1.0}) {
                const PixelPoint at = {from.x + along * (to.x - from.x),
                                       from.y + along * (to.y - from.y)};
                // Centre of the box, pushed off the line by half its size.
                const double reach = page.mm(gapMm) +
                                     std::fabs(normal.x) * w / 2 +
                                     std::fabs(normal.y) * h / 2;
                const double cx = at.x + side * normal.x * reach;
                const double cy = at.y + side * normal.y * reach;
                const Box b = {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
                if (within(b, page.plotBox()))
                    candidates.push_back(b);
            }
    return candidates;
}

} // namespace

namespace {

// Where a name goes: its box, its lines, and, when it stands off its line,
// the leader that joins it to the line.
struct NamePlace {
    Box box{};
    NameLines lines;
    bool leader = false;
    PixelPoint leaderFrom{}, leaderTo{};
};

PixelPoint nearestOnBox(const Box &b, PixelPoint p)
{
    return {std::clamp(p.x, b.x0, b.x1), std::clamp(p.y, b.y0, b.y1)};
}

bool isConstruction(const std::string &owner);

// A name off its line, joined to it by a leader: boxes round points of
// the line, nearest first, clear of everything, their leader crossing no
// other line and no text, and keeping off the angles' arcs and ticks.
bool leaderPlace(const Page &page, const NameSurroundings &around,
                 PixelPoint from, PixelPoint to, const NameLines &n,
                 NamePlace &place)
{
    const double clearance = page.mm(NAME_CLEARANCE_MM);
    const double fromAngles = page.mm(LEADER_FROM_ANGLES_MM);
    // What a leader may not touch: the rays, the normal and its arcs, the
    // texts and dots; it may cross the curve, the axes, the construction's
    // thin lines and the fan's pale rays, as a callout does.
    Obstacles crossed;
    for (const Obstacles::Segment &s : around.lines.segments)
        if (!isConstruction(s.owner))
            crossed.segments.push_back(s);
    crossed.boxes = around.clear.boxes;
    std::vector<Obstacles::Segment> angleMarks;
    for (const Obstacles::Segment &s : page.obstacles.segments)
        if (s.owner.rfind(ANGLE_OWNER, 0) == 0)
            angleMarks.push_back(s);
    for (double reachMm : LEADER_REACH_MM)
        for (double along : LEADER_ALONG)
            for (int i = 0; i < DIRECTIONS; ++i) {
                const double angle = i * FULL_TURN / DIRECTIONS;
                const PixelPoint d = {std::cos(angle), std::sin(angle)};
                const PixelPoint q = {from.x + along * (to.x - from.x),
                                      from.y + along * (to.y - from.y)};
                const double reach = page.mm(reachMm) +
                                     std::fabs(d.x) * n.width / 2 +
                                     std::fabs(d.y) * n.height / 2;
                const double cx = q.x + d.x * reach, cy = q.y + d.y * reach;
                const Box b = {cx - n.width / 2, cy - n.height / 2,
                               cx + n.width / 2, cy + n.height / 2};
                if (!within(b, page.plotBox()) ||
                    roomAround(b, around.lines, "") < clearance ||
                    roomAround(b, around.clear, "") < clearance ||
                    roomAround(b, around.own, "") < clearance)
                    continue;
                const PixelPoint end = nearestOnBox(b, q);
                // The leader: from just off the line to just off the box.
                const double length = std::hypot(end.x - q.x, end.y - q.y);
                if (length < 2 * clearance)
                    continue;
                const PixelPoint u = {(end.x - q.x) / length,
                                      (end.y - q.y) / length};
                const PixelPoint a = {q.x + u.x * clearance / 2,
                                      q.y + u.y * clearance / 2};
                const PixelPoint z = {end.x - u.x * clearance / 2,
                                      end.y - u.y * clearance / 2};
                bool touches = false;
                for (const Obstacles::Segment &s : angleMarks)
                    if (segmentsMeet(s.a, s.b, q, end, fromAngles)) {
                        touches = true;
                        break;
                    }
                for (const Obstacles::Segment &s : crossed.segments)
                    if (segmentsMeet(s.a, s.b, a, z, clearance / 2)) {
                        touches = true;
                        break;
                    }
                for (const Box &box : crossed.boxes)
                    touches = touches ||
                              segmentToBox(a, z, grown(box, clearance / 2)) ==
                                  0;
                if (touches)
                    continue;
                place.box = b;
                place.lines = n;
                place.leader = true;
                place.leaderFrom = q;
                place.leaderTo = end;
                return true;
            }
    return false;
}

bool isConstruction(const std::string &owner)
{
    return owner == "tangent" || owner == "directrix" ||
           owner.rfind("asymptote", 0) == 0;
}

void writeName(Page &page, std::ostream &out, const std::string &id,
               const std::string &name, const char *colour,
               const std::string &cls, const NamePlace &place)
{
    const double size = page.style.name;
    const Box &best = place.box;
    if (place.leader) {
        line(out, "leader-" + id, place.leaderFrom, place.leaderTo, colour,
             page.style.construction);
        page.obstacles.segments.push_back(
            {place.leaderFrom, place.leaderTo, "leader-" + id});
    }
    const Box halo = grown(best, page.mm(HALO_PADDING_MM));
    if (place.lines.lines.size() == 1) {
        text(out, "name-" + id, cls, best.x0, best.y1 - TEXT_DESCENT * size,
             size, colour, name, " font-style=\"italic\"", &halo);
    } else {
        // Two lines, centred on each other; the space between them kept.
        const double cx = (best.x0 + best.x1) / 2;
        const double first = best.y0 + TEXT_ASCENT * size;
        out << "<rect class=\"halo\" x=\"" << number(halo.x0) << "\" y=\""
            << number(halo.y0) << "\" width=\"" << number(halo.x1 - halo.x0)
            << "\" height=\"" << number(halo.y1 - halo.y0) << "\" rx=\""
            << number(0.2 * size) << "\" fill=\"" << HALO << "\"/>\n"
            << "<text id=\"name-" << id << "\" class=\"" << cls << "\" x=\""
            << number(cx) << "\" y=\"" << number(first) << "\" font-size=\""
            << number(size) << "\" font-style=\"italic\" text-anchor=\"middle\""
            << " fill=\"" << colour << "\"><tspan>"
            << escaped(place.lines.lines[0]) << "</tspan> <tspan x=\""
            << number(cx) << "\" dy=\"" << number(NAME_LEADING * size) << "\">"
            << escaped(place.lines.lines[1]) << "</tspan></text>\n";
    }
    page.obstacles.boxes.push_back(best);
    page.texts.push_back(best);
}

} // namespace

// The name of a line or ray: the candidates along it on either side,
// nearest first, on one line and then on two; the first that is nearer
// its own line than any other by the margin and clear of all, the fan's
// rays too if it can be; else a place off the line, clear of all, joined
// to it by a leader; else none, rather than one a reader could take for
// another line's (the legend names each ray by its pattern).
void nameLine(Page &page, std::ostream &out, const std::string &id,
              const std::string &name, PixelPoint from, PixelPoint to,
              const char *colour, const std::string &cls)
{
    if (name.empty() || std::hypot(to.x - from.x, to.y - from.y) == 0)
        return;
    const double size = page.style.name;
    const NameSurroundings around = surroundings(page, id, from, to);
    const double margin = page.mm(NAME_MARGIN_MM);
    const double clearance = page.mm(NAME_CLEARANCE_MM);

    for (bool keepClearOfFan : {true, false})
        for (bool split : {false, true}) {
            const NameLines n = nameLines(name, size, split);
            if (split && n.lines.size() == 1)
                continue;
            for (const Box &b : nameCandidates(page, from, to, n)) {
                const double near = around.own.segments.empty()
                                        ? 0
                                        : roomAround(b, around.own, "");
                const double far = roomAround(b, around.lines, "");
                double clear = roomAround(b, around.clear, "");
                if (keepClearOfFan)
                    clear = std::min(clear, roomAround(b, around.fan, ""));
                if (far >= near + margin && far >= clearance &&
                    clear >= clearance) {
                    NamePlace place;
                    place.box = b;
                    place.lines = n;
                    writeName(page, out, id, name, colour, cls, place);
                    return;
                }
            }
        }
    for (bool split : {false, true}) {
        NamePlace off;
        const NameLines n = nameLines(name, size, split);
        if (!(split && n.lines.size() == 1) &&
            leaderPlace(page, around, from, to, n, off)) {
            writeName(page, out, id, name, colour, cls, off);
            return;
        }
    }
    // No place tells it apart: the legend names the line by its pattern.
}

// A text near a point: the first candidate, nearest first, with room.
void labelNear(Page &page, std::ostream &out, const NearLabel &label,
               PixelPoint at, PixelPoint preferred, double beyond)
{
    const double w = textWidth(label.content, label.size, label.bold);
    const double h = (TEXT_ASCENT + TEXT_DESCENT) * label.size;
    std::vector<Box> candidates;
    if (beyond > 0) {
        // The box's centre so far out that its near side is `beyond` away.
        const double reach = beyond + std::fabs(preferred.x) * w / 2 +
                             std::fabs(preferred.y) * h / 2;
        const double cx = at.x + preferred.x * reach;
        const double cy = at.y + preferred.y * reach;
        candidates.push_back({cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
    }
    std::vector<PixelPoint> directions = {preferred};
    for (int i = 0; i < DIRECTIONS; ++i) {
        const double angle = i * FULL_TURN / DIRECTIONS;
        directions.push_back({std::cos(angle), std::sin(angle)});
    }
    std::size_t near = 0; // the candidates of the near gaps
    for (std::size_t g = 0; g < label.gaps.size(); ++g) {
        for (const PixelPoint &d : directions) {
            // The box's near side `gap` from the point along d.
            const double reach = label.gaps[g] + std::fabs(d.x) * w / 2 +
                                 std::fabs(d.y) * h / 2;
            const double cx = at.x + d.x * reach;
            const double cy = at.y + d.y * reach;
            candidates.push_back(
                {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
        }
        if (g + 1 == label.nearGaps)
            near = candidates.size();
    }
    if (near == 0)
        near = candidates.size();
    // The first near place with room, clear of all, else of all but the
    // fan's pale rays; then the same farther out; at worst the roomiest.
    // Its own point's dot is only to be kept clear of (the gaps do that).
    const auto others = [&](bool fan) {
        Obstacles o;
        for (const Box &b : page.obstacles.boxes)
            if (!(b.x0 <= at.x && at.x <= b.x1 && b.y0 <= at.y && at.y <= b.y1))
                o.boxes.push_back(b);
        for (const Obstacles::Segment &s : page.obstacles.segments)
            if (fan || s.owner != PALE_OWNER)
                o.segments.push_back(s);
        return o;
    };
    const Obstacles all = others(true), firm = others(false);
    const auto first = [&](const Obstacles &o, std::size_t end) {
        for (std::size_t i = 0; i < end; ++i)
            if (within(candidates[i], page.plotBox()) &&
                roomAround(candidates[i], o, "") >= label.room)
                return i;
        return candidates.size();
    };
    std::size_t best = candidates.size();
    for (std::size_t end : {near, candidates.size()})
        for (const Obstacles *o : {&all, &firm})
            if (best == candidates.size())
                best = first(*o, end);
    if (best == candidates.size())
        best = bestPlace(candidates, firm, page.plotBox(), "", label.room);
    const Box b = candidates[best];
    const Box halo = grown(b, page.mm(HALO_PADDING_MM));
    text(out, label.id, label.cls, b.x0, b.y1 - TEXT_DESCENT * label.size,
         label.size, label.colour, label.content, label.extra, &halo);
    page.obstacles.boxes.push_back(b);
    page.texts.push_back(b);
}

// The label of a dot, in the direction with most room.
void labelDot(Page &page, const MarkedPoint &point, const std::string &content,
              PixelPoint preferred)
{
    std::vector<double> gaps;
    for (double mm : DOT_GAPS_MM)
        gaps.push_back(page.mm(mm));
    labelNear(page, page.out,
              {"label-" + point.id, "label", content, page.style.label, INK,
               " font-weight=\"bold\"", true, gaps, page.mm(DOT_ROOM_MM),
               DOT_NEAR_GAPS},
              page.frame.toPixel(point.at), preferred);
}
