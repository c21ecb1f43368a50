// The rows of the curve table.
#include "geometry/curve_table.h"

namespace {

// Keeps one constant row of facts per curve and hands them out by reference. curveInfo picks the
// row, and setRayForms copies its two equation forms into ray lines whose numbers the geometry
// code computes. The rows have static storage, so a returned reference stays valid for the whole
// run.
constexpr CurveInfo ELLIPSE = {
    Curve::Ellipse,
    1,
    TextKey::ConsoleEllipse,
    TextKey::FigureEllipseName,
    {{TextKey::FigureValueA, TextKey::FigureValueB, TextKey::FigureValueAngle},
     3},
    {{SceneField::EllipseA, SceneField::EllipseB, SceneField::RayAngle}, 3},
    {1.0f, 0.0f, 0.0f}, // red
    EquationForm::YOfX,
    EquationForm::YOfX,
};

// Fills all MOST_CURVE_VALUES slots of both lists. The forms are XOfY because hyperbolaRayLines
// computes its slopes as x over y.
constexpr CurveInfo HYPERBOLA = {
    Curve::Hyperbola,
    2,
    TextKey::ConsoleHyperbola,
    TextKey::FigureHyperbolaName,
    {{TextKey::FigureValueA, TextKey::FigureValueB,
      TextKey::FigureValueFraction, TextKey::FigureValueSide},
     4},
    {{SceneField::HyperbolaA, SceneField::HyperbolaB, SceneField::RayFraction,
      SceneField::RaySide},
     4},
    {0.0f, 1.0f, 0.0f}, // green
    EquationForm::XOfY,
    EquationForm::XOfY,
};

// The dialogue asks the parabola for the side too (it does not use it);
// conics-figure does not take it.
constexpr CurveInfo PARABOLA = {
    Curve::Parabola,
    3,
    TextKey::ConsoleParabola,
    TextKey::FigureParabolaName,
    {{TextKey::FigureValueP, TextKey::FigureValueFraction}, 2},
    {{SceneField::ParabolaP, SceneField::RayFraction, SceneField::RaySide},
     3},
    {0.5f, 0.5f, 0.0f}, // olive
    EquationForm::YOfXLess,
    EquationForm::Level,
};

} // namespace

const CurveInfo &curveInfo(Curve curve)
{
    // Control must not come back from notACurve, as no row is left to return.
    switch (curve) {
    case Curve::Ellipse: return ELLIPSE;
    case Curve::Hyperbola: return HYPERBOLA;
    case Curve::Parabola: return PARABOLA;
    }
    notACurve(curve);
}

void setRayForms(Curve curve, RayLines &lines)
{
    // Sets only the forms. Assigning a whole RayLine afterwards, as in {0.0f, y}, would put the
    // form back to YOfX, so this call comes last.
    const CurveInfo &info = curveInfo(curve);
    lines.incident.form = info.incidentForm;
    lines.reflected.form = info.reflectedForm;
}

const char *fieldName(SceneField field)
{
    switch (field) {
    case SceneField::EllipseA: return "ellipseA";
    case SceneField::EllipseB: return "ellipseB";
    case SceneField::HyperbolaA: return "hyperbolaA";
    case SceneField::HyperbolaB: return "hyperbolaB";
    case SceneField::ParabolaP: return "parabolaP";
    case SceneField::RayAngle: return "rayAngle";
    case SceneField::RayFraction: return "rayFraction";
    case SceneField::RaySide: return "raySide";
    }
    // Reached only by a value that is no enumerator; the result is never null.
    return "";
}
