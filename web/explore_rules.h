// The page's explorer (sliders and the sweep) changes the scene only through
// the program's own dialogue: new answers are read by runDialogue as if the
// student had typed them, so the record holds exactly what the dialogue
// stores for them. Only the web build has this.
#ifndef CONICS_WEB_EXPLORE_RULES_H
#define CONICS_WEB_EXPLORE_RULES_H

#include <string>

// Runs the dialogue on `answers` (the text a student would type, newlines
// and all) with standard input and output taken from and kept in strings.
// The record is first cleared as at start-up, except panStep, which the
// keys own. Returns what the dialogue wrote: its prompts and its echo of
// the semi-axes (or P) and the foci.
std::string takeAnswers(const std::string &answers);

// The shortest text of `value` (at most 9 significant digits) that the
// dialogue reads back as the same float, bit for bit; a value it cannot
// give back (inf, nan) is written as printf writes it.
std::string answerText(float value);

#endif
