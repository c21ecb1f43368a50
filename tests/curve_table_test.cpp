// The curve type and the table of curves: which stored values are curves,
// and each curve's row worked out by hand from what the program shows (the
// menu, conics-figure's usage, the dialogue's questions, the ray colours
// and the console's equation lines).
#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/curve.h"
#include "geometry/curve_table.h"
#include "geometry/ellipse_geometry.h"
#include "geometry/hyperbola_geometry.h"
#include "geometry/parabola_geometry.h"
#include "texts/texts.h"

// A key in a failure by its name.
static void PrintTo(TextKey key, std::ostream *out) { *out << keyName(key); }

// gtest names a curve and a form by their values in a failure.
void PrintTo(Curve curve, std::ostream *out)
{
    *out << "curve " << static_cast<std::int32_t>(curve);
}
void PrintTo(EquationForm form, std::ostream *out)
{
    *out << "form " << static_cast<int>(form);
}

namespace {

struct StoredRow {
    std::int32_t stored;
    std::optional<Curve> curve;
};

const StoredRow STORED_ROWS[] = {
    {1, Curve::Ellipse},
    {2, Curve::Hyperbola},
    {3, Curve::Parabola},
    {0, std::nullopt},        // a letter leaves curveKind at 0
    {4, std::nullopt},        // one past the menu
    {-1, std::nullopt},
    {257, std::nullopt},      // 1 in its lowest byte
    {-2147483647, std::nullopt},
    {INT_MIN, std::nullopt},
    {INT_MAX, std::nullopt},  // what a too-large answer becomes
};

TEST(CurveOf, TheMenuValuesAreCurvesAndNothingElseIs)
{
    for (const StoredRow &row : STORED_ROWS) {
        SCOPED_TRACE(row.stored);
        EXPECT_EQ(curveOf(row.stored), row.curve);
    }
}

// The list of all curves is the menu, in order, and holds every value
// that curveOf takes.
TEST(CurveOf, EveryCurveIsInTheListInMenuOrder)
{
    std::vector<std::int32_t> menu;
    for (Curve curve : ALL_CURVES)
        menu.push_back(curveInfo(curve).menuNumber);
    EXPECT_EQ(menu, (std::vector<std::int32_t>{1, 2, 3}));
    std::vector<std::int32_t> taken;
    for (std::int32_t stored = -1000; stored <= 1000; ++stored)
        if (const std::optional<Curve> curve = curveOf(stored)) {
            taken.push_back(stored);
            EXPECT_EQ(static_cast<std::int32_t>(*curve), stored);
            EXPECT_EQ(curveInfo(*curve).curve, *curve);
        }
    EXPECT_EQ(taken, menu);
}

struct TableRow {
    Curve curve;
    int menuNumber;
    TextKey menuName, figureName;
    std::vector<TextKey> valueNames;
    std::vector<std::string> fields;
    Colour ray;
    EquationForm incident, reflected;
};

const TableRow TABLE_ROWS[] = {
    {Curve::Ellipse, 1, TextKey::ConsoleEllipse, TextKey::FigureEllipseName,
     {TextKey::FigureValueA, TextKey::FigureValueB, TextKey::FigureValueAngle},
     {"ellipseA", "ellipseB", "rayAngle"},
     {1.0f, 0.0f, 0.0f}, // red
     EquationForm::YOfX, EquationForm::YOfX},
    {Curve::Hyperbola, 2, TextKey::ConsoleHyperbola,
     TextKey::FigureHyperbolaName,
     {TextKey::FigureValueA, TextKey::FigureValueB,
      TextKey::FigureValueFraction, TextKey::FigureValueSide},
     {"hyperbolaA", "hyperbolaB", "rayFraction", "raySide"},
     {0.0f, 1.0f, 0.0f}, // green
     EquationForm::XOfY, EquationForm::XOfY},
    // The dialogue asks the parabola for the side as well; conics-figure
    // does not.
    {Curve::Parabola, 3, TextKey::ConsoleParabola, TextKey::FigureParabolaName,
     {TextKey::FigureValueP, TextKey::FigureValueFraction},
     {"parabolaP", "rayFraction", "raySide"},
     {0.5f, 0.5f, 0.0f}, // olive
     EquationForm::YOfXLess, EquationForm::Level},
};

TEST(CurveTable, EachRowAsTheProgramShowsIt)
{
    for (const TableRow &row : TABLE_ROWS) {
        const CurveInfo &info = curveInfo(row.curve);
        SCOPED_TRACE(row.menuNumber);
        EXPECT_EQ(info.curve, row.curve);
        EXPECT_EQ(info.menuNumber, row.menuNumber);
        EXPECT_EQ(info.menuName, row.menuName);
        EXPECT_EQ(info.figureName, row.figureName);
        EXPECT_EQ(std::vector<TextKey>(info.valueNames.begin(),
                                       info.valueNames.end()),
                  row.valueNames);
        std::vector<std::string> fields;
        for (SceneField field : info.fields)
            fields.push_back(fieldName(field));
        EXPECT_EQ(fields, row.fields);
        EXPECT_EQ(info.rayColour.r, row.ray.r);
        EXPECT_EQ(info.rayColour.g, row.ray.g);
        EXPECT_EQ(info.rayColour.b, row.ray.b);
        EXPECT_EQ(info.incidentForm, row.incident);
        EXPECT_EQ(info.reflectedForm, row.reflected);
    }
}

// The scenes' ray lines come out in their curve's forms.
TEST(CurveTable, TheRayLinesCarryTheirCurvesForms)
{
    const RayLines ellipse = ellipseRayLines(ellipseGeometry(10, 6, 30));
    EXPECT_EQ(ellipse.incident.form, EquationForm::YOfX);
    EXPECT_EQ(ellipse.reflected.form, EquationForm::YOfX);
    const RayLines hyperbola =
        hyperbolaRayLines(hyperbolaGeometry(3, 4, 0.5f, 1));
    EXPECT_EQ(hyperbola.incident.form, EquationForm::XOfY);
    EXPECT_EQ(hyperbola.reflected.form, EquationForm::XOfY);
    const RayLines parabola = parabolaRayLines(parabolaGeometry(4, 0.5f));
    EXPECT_EQ(parabola.incident.form, EquationForm::YOfXLess);
    EXPECT_EQ(parabola.reflected.form, EquationForm::Level);
}

} // namespace
