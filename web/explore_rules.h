// The page's explorer (sliders, a drag and the sweep) changes the scene
// only through the program's own dialogue: new answers are read by
// runDialogue as if the student had typed them, so the record holds
// exactly what the dialogue stores for them. Only the web build has this.
#ifndef CONICS_WEB_EXPLORE_RULES_H
#define CONICS_WEB_EXPLORE_RULES_H

#include <string>
#include <vector>

// What one run of the dialogue wrote: all of it (its prompts and echo),
// and the echo alone: the whole lines it writes once it has read the
// curve's numbers, before it asks where the ray strikes (the semi-axes
// or P, and the foci).
struct DialogueRun {
    std::string output;
    std::vector<std::string> echo;
};

// Runs the dialogue on `answers` (the text a student would type, one line
// per question: the menu's number, the curve's numbers, then each of the
// strike point's answers), with standard input and output taken from and
// kept in strings. The record is first cleared as at start-up, except
// panStep, which the keys own.
DialogueRun takeAnswers(const std::string &answers);

// The same run, with the record left as it was: what the dialogue says
// for those answers.
DialogueRun dialogueFor(const std::string &answers);

// Whether the dialogue reads all of `text` as one number: a float as it
// reads one, or one too large for a float (which it stores as the largest
// and then stops reading). "5,5", "abc", "0x10" and "" are not.
bool readsAsOneNumber(const std::string &text);

// The shortest text of `value` (at most 9 significant digits) that the
// dialogue reads back as the same float, bit for bit; a value it cannot
// give back (inf, nan) is written as printf writes it.
std::string answerText(float value);

#endif
