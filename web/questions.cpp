// The explorer's questions for each curve (see questions.h).
#include "questions.h"

#include "explore_rules.h"
#include "geometry/curve.h"

namespace {

// Slider ranges: the semi-axes and P within what the camera shows whole
// (about 29 units each way), the angle round once, the fraction below 1 as
// the dialogue asks it (larger values are typed).
constexpr double LENGTH_MOST = 25;
constexpr double LENGTH_STEP = 0.1;
constexpr double ANGLE_MOST = 359;
constexpr double ANGLE_STEP = 1;
constexpr double FRACTION_MOST = 1;
constexpr double FRACTION_STEP = 0.01;

constexpr int PARAMETERS_LINE = 1; // the curve's numbers share one line

// The rows' words.
constexpr TextKey SEMI_AXIS_A = TextKey::PageRowSemiAxisA;
constexpr TextKey SEMI_AXIS_B = TextKey::PageRowSemiAxisB;
constexpr TextKey PARAMETER_P = TextKey::PageRowParameterP;
constexpr TextKey ANGLE = TextKey::PageRowAngle;
constexpr TextKey FRACTION = TextKey::PageRowFraction;
constexpr TextKey SIDE = TextKey::PageRowSide;

// The control for one field, and its place among the answers' lines (the
// strike point's answers each on a line of its own after the numbers).
Question questionFor(SceneField field, int strikeLine)
{
    switch (field) {
    case SceneField::EllipseA:
    case SceneField::HyperbolaA:
        return {field, AnswerKind::Number, PARAMETERS_LINE, true, true, 0,
                LENGTH_MOST, LENGTH_STEP, SEMI_AXIS_A};
    case SceneField::EllipseB:
    case SceneField::HyperbolaB:
        return {field, AnswerKind::Number, PARAMETERS_LINE, true, true, 0,
                LENGTH_MOST, LENGTH_STEP, SEMI_AXIS_B};
    case SceneField::ParabolaP:
        return {field, AnswerKind::Number, PARAMETERS_LINE, true, true,
                -LENGTH_MOST, LENGTH_MOST, LENGTH_STEP, PARAMETER_P};
    case SceneField::RayAngle:
        return {field, AnswerKind::Number, strikeLine, false, true, 0,
                ANGLE_MOST, ANGLE_STEP, ANGLE};
    case SceneField::RayFraction:
        return {field, AnswerKind::Number, strikeLine, false, true, 0,
                FRACTION_MOST, FRACTION_STEP, FRACTION};
    case SceneField::RaySide:
        return {field, AnswerKind::Side, strikeLine, false, true, 0, 0, 0,
                SIDE};
    }
    return {field, AnswerKind::Number, strikeLine, false, false, 0, 0, 0,
            SIDE};
}

// Whether the curve's picture depends on the side (the dialogue asks the
// parabola for it too).
bool drawsBySide(Curve curve)
{
    switch (curve) {
    case Curve::Ellipse:
    case Curve::Hyperbola:
        return true;
    case Curve::Parabola:
        return false;
    }
    notACurve(curve);
}

const float *floatField(const SceneParameters &r, SceneField field)
{
    switch (field) {
    case SceneField::EllipseA: return &r.ellipseA;
    case SceneField::EllipseB: return &r.ellipseB;
    case SceneField::HyperbolaA: return &r.hyperbolaA;
    case SceneField::HyperbolaB: return &r.hyperbolaB;
    case SceneField::ParabolaP: return &r.parabolaP;
    case SceneField::RayAngle: return &r.rayAngle;
    case SceneField::RayFraction: return &r.rayFraction;
    case SceneField::RaySide: return nullptr;
    }
    return nullptr;
}

} // namespace

std::vector<Question> questionsOf(std::int32_t curveKind)
{
    const std::optional<Curve> curve = curveOf(curveKind);
    if (!curve)
        return {};
    std::vector<Question> questions;
    int line = PARAMETERS_LINE;
    for (SceneField field : curveInfo(*curve).fields) {
        Question q = questionFor(field, line + 1);
        if (q.line != PARAMETERS_LINE)
            line = q.line;
        if (q.kind == AnswerKind::Side)
            q.shown = drawsBySide(*curve);
        questions.push_back(q);
    }
    return questions;
}

float answerValue(const SceneParameters &record, const Question &question)
{
    if (question.kind == AnswerKind::Side)
        return float(record.raySide);
    const float *value = floatField(record, question.field);
    return value ? *value : 0.0f;
}

std::string answerTextOf(const SceneParameters &record,
                         const Question &question)
{
    if (question.kind == AnswerKind::Side)
        return std::to_string(record.raySide);
    return answerText(answerValue(record, question));
}

std::string recordAnswers(const SceneParameters &record)
{
    const std::optional<Curve> curve = curveOf(record.curveKind);
    if (!curve)
        return "";
    std::string answers = std::to_string(curveInfo(*curve).menuNumber);
    int line = 0;
    for (const Question &q : questionsOf(record.curveKind)) {
        answers += q.line == line ? " " : "\n";
        line = q.line;
        answers += answerTextOf(record, q);
    }
    return answers + "\n";
}
