// The printed sizes: text in points, lines and marks in millimetres, as a
// textbook sets a figure (names 9 pt, ticks 8 pt, title 12 pt, rays
// 0.5 mm, nothing thinner than 0.3 mm).
#include "figure/print_style.h"

#include <cstdio>

namespace {

constexpr double UNITS_PER_INCH = 96; // CSS pixels
constexpr double MM_PER_INCH = 25.4;
constexpr double PT_PER_INCH = 72;

// Text, of the names' size.
constexpr double TITLE_SCALE = 12.0 / 9;
constexpr double SUBTITLE_SCALE = 1;
constexpr double LABEL_SCALE = 10.0 / 9; // F₁, P: bold
constexpr double ANGLE_SCALE = 10.0 / 9; // α
constexpr double TICK_SCALE = 8.0 / 9;
constexpr double AXIS_NAME_SCALE = 10.0 / 9;
constexpr double CAPTION_SCALE = 1;

// Lines, mm.
constexpr double RAY_MM = 0.5;
constexpr double EXTENSION_MM = 0.35;
constexpr double CURVE_MM = 0.45;
constexpr double CONSTRUCTION_MM = 0.3;
constexpr double AXIS_MM = 0.3;
constexpr double GRID_MM = 0.3;
constexpr double FAN_MM = 0.3;
constexpr double NORMAL_MM = 0.45; // round dots this wide
constexpr double ARC_MM = 0.3;

// Marks, mm.
constexpr double FOCUS_RADIUS_MM = 1.1;
constexpr double POINT_RADIUS_MM = 0.9;
constexpr double ARROW_MM = 3.2;
constexpr double FAN_ARROW_MM = 2.2;
constexpr double AXIS_ARROW_MM = 3;
constexpr double TICK_HALF_MM = 1;

// Dashes, mm: the reflected ray in long dashes, its extension dash-dotted,
// the normal dotted, the fan's reflected rays in short dashes.
const double REFLECTED_DASHES_MM[] = {2.8, 1.6};
const double EXTENSION_DASHES_MM[] = {2.2, 0.8, 0.5, 0.8};
const double NORMAL_DOTS_MM[] = {0.01, 1.1};
const double FAN_DASHES_MM[] = {1.6, 0.8};

template <std::size_t N>
std::string dashes(const double (&mm)[N], double unit)
{
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", mm[i] * unit);
        text += (i ? " " : "") + std::string(buffer);
    }
    return text;
}

} // namespace

PrintStyle printStyle(const PrintOptions &options)
{
    PrintStyle s;
    s.mm = UNITS_PER_INCH / MM_PER_INCH;
    s.pt = UNITS_PER_INCH / PT_PER_INCH;
    s.pageWidth = options.widthMm * s.mm;

    const double name = options.fontPt * s.pt;
    s.name = name;
    s.title = TITLE_SCALE * name;
    s.subtitle = SUBTITLE_SCALE * name;
    s.label = LABEL_SCALE * name;
    s.angle = ANGLE_SCALE * name;
    s.tick = TICK_SCALE * name;
    s.axisName = AXIS_NAME_SCALE * name;
    s.caption = CAPTION_SCALE * name;

    s.ray = RAY_MM * s.mm;
    s.extension = EXTENSION_MM * s.mm;
    s.curve = CURVE_MM * s.mm;
    s.construction = CONSTRUCTION_MM * s.mm;
    s.axis = AXIS_MM * s.mm;
    s.grid = GRID_MM * s.mm;
    s.fan = FAN_MM * s.mm;
    s.normal = NORMAL_MM * s.mm;
    s.arc = ARC_MM * s.mm;

    s.focusRadius = FOCUS_RADIUS_MM * s.mm;
    s.pointRadius = POINT_RADIUS_MM * s.mm;
    s.arrow = ARROW_MM * s.mm;
    s.fanArrow = FAN_ARROW_MM * s.mm;
    s.axisArrow = AXIS_ARROW_MM * s.mm;
    s.tickHalf = TICK_HALF_MM * s.mm;

    s.reflectedDashes = dashes(REFLECTED_DASHES_MM, s.mm);
    s.extensionDashes = dashes(EXTENSION_DASHES_MM, s.mm);
    s.normalDots = dashes(NORMAL_DOTS_MM, s.mm);
    s.fanDashes = dashes(FAN_DASHES_MM, s.mm);
    return s;
}
