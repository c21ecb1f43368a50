// The explorer's questions for each curve (see questions.h).
#include "questions.h"

#include <cstring>

#include "explore_rules.h"
#include "geometry/curve_kind.h"

namespace {

// Slider ranges: the semi-axes and P within what the camera shows whole
// (about 29 units each way), the angle round once, the fraction below 1 as
// the dialogue asks it (larger values are typed).
constexpr double SEMI_AXIS_MOST = 25;
constexpr double LENGTH_STEP = 0.1;
constexpr double ANGLE_MOST = 359;
constexpr double ANGLE_STEP = 1;
constexpr double FRACTION_MOST = 1;
constexpr double FRACTION_STEP = 0.01;

constexpr int PARAMETERS_LINE = 1; // the curve's numbers share one line

const Question SEMI_AXIS_A = {"", AnswerKind::Number, PARAMETERS_LINE, true,
                              true, 0, SEMI_AXIS_MOST, LENGTH_STEP,
                              "Poluprecnik a"};
const Question SEMI_AXIS_B = {"", AnswerKind::Number, PARAMETERS_LINE, true,
                              true, 0, SEMI_AXIS_MOST, LENGTH_STEP,
                              "Poluprecnik b"};

Question named(Question question, const char *field)
{
    question.field = field;
    return question;
}

const Question ANGLE = {"rayAngle", AnswerKind::Number, 2, false, true, 0,
                        ANGLE_MOST, ANGLE_STEP, "Ugao (stepeni)"};
const Question FRACTION = {"rayFraction", AnswerKind::Number, 2, false, true,
                           0, FRACTION_MOST, FRACTION_STEP,
                           "Parametar zraka"};
const Question SIDE = {"raySide", AnswerKind::Side, 3, false, true, 0, 0, 0,
                       "Strana"};
const Question PARAMETER_P = {"parabolaP", AnswerKind::Number,
                              PARAMETERS_LINE, true, true, -SEMI_AXIS_MOST,
                              SEMI_AXIS_MOST, LENGTH_STEP, "Parametar P"};

Question hidden(Question question)
{
    question.shown = false;
    return question;
}

struct FloatField {
    const char *name;
    float SceneParameters::*value;
};
const FloatField FLOAT_FIELDS[] = {
    {"ellipseA", &SceneParameters::ellipseA},
    {"ellipseB", &SceneParameters::ellipseB},
    {"hyperbolaA", &SceneParameters::hyperbolaA},
    {"hyperbolaB", &SceneParameters::hyperbolaB},
    {"parabolaP", &SceneParameters::parabolaP},
    {"rayAngle", &SceneParameters::rayAngle},
    {"rayFraction", &SceneParameters::rayFraction},
};

const float *floatField(const SceneParameters &record, const char *name)
{
    for (const FloatField &f : FLOAT_FIELDS)
        if (std::strcmp(f.name, name) == 0)
            return &(record.*f.value);
    return nullptr;
}

} // namespace

std::vector<Question> questionsOf(std::int32_t curveKind)
{
    switch (curveKind) {
    case CURVE_ELLIPSE:
        return {named(SEMI_AXIS_A, "ellipseA"), named(SEMI_AXIS_B, "ellipseB"),
                ANGLE};
    case CURVE_HYPERBOLA:
        return {named(SEMI_AXIS_A, "hyperbolaA"),
                named(SEMI_AXIS_B, "hyperbolaB"), FRACTION, SIDE};
    case CURVE_PARABOLA:
        return {PARAMETER_P, FRACTION, hidden(SIDE)};
    default:
        return {};
    }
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
    const std::vector<Question> questions = questionsOf(record.curveKind);
    if (questions.empty())
        return "";
    std::string answers = std::to_string(record.curveKind);
    int line = 0;
    for (const Question &q : questions) {
        answers += q.line == line ? " " : "\n";
        line = q.line;
        answers += answerTextOf(record, q);
    }
    return answers + "\n";
}
