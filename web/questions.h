// The explorer's questions: for the chosen curve, the answers the dialogue
// reads (the curve table's fields, in its order), each with what the
// page's control for it may do (a slider's range and step, or the side's
// two choices), and the dialogue's input that gives a record back.
#ifndef CONICS_WEB_QUESTIONS_H
#define CONICS_WEB_QUESTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/curve_table.h"
#include "geometry/scene_parameters.h"
#include "texts/texts.h"

enum class AnswerKind {
    Number, // a float, a slider with its field
    Side,   // raySide: -1 below the axis, anything else above
};

struct Question {
    SceneField field;
    AnswerKind kind;
    int line;             // answers with one line number share that line
    bool parameter;       // the curve's own (a change clears the trace)
    bool shown;           // false: asked, but the picture ignores it
    double least, most;   // the slider's range
    double step;          // the slider's step
    TextKey label;        // the row's words
};

// The questions after the menu, in the dialogue's order; none for a curve
// value the menu does not know.
std::vector<Question> questionsOf(std::int32_t curveKind);

// A Number question's value in the record, or a Side question's as a
// float.
float answerValue(const SceneParameters &record, const Question &question);

// The text a student would type for the record's value of the question:
// the shortest that gives the same float back (answerText), or the side.
std::string answerTextOf(const SceneParameters &record,
                         const Question &question);

// The dialogue's whole input (the menu's number, then each line of
// answers) that stores the record's curve fields again; empty for no
// curve.
std::string recordAnswers(const SceneParameters &record);

#endif
