// The figure program's command line: the curve, its numbers as the
// dialogue would store them, the paper or width, the text size, the
// digits, the blank copy, the fan, the language, and where the SVG goes;
// or help, version, or
// the one-line message for arguments that describe no real picture. Also
// the texts of --help and --version.
#ifndef CONICS_FIGURE_ARGUMENTS_H
#define CONICS_FIGURE_ARGUMENTS_H

#include <string>
#include <vector>

#include "figure/print_style.h"
#include "figure/scene_model.h"

enum class Action { Draw, Help, Version, Error };

struct FigureRequest {
    Action action = Action::Error;
    FigureAnswers answers;
    std::string outputPath; // empty: standard output
    PrintOptions print;     // width, text size, digits, the blank copy
    int fanRays = 0;        // the fan's rays, 0 for the chosen ray alone
    std::string message;    // Action::Error: the one-line reason
};

// The arguments after the program's name. The language they ask for
// (--jezik, --language; sr without it) becomes the texts' language first,
// so that the messages, the help and the figure's words are in it.
FigureRequest parseArguments(const std::vector<std::string> &args);

// The texts of --help and --version.
std::string helpText();
std::string versionText();
// What a double-click shows, in Serbian and English, on a console of 25
// lines with the prompt for Enter: what the program does, one example,
// how to open a console in the folder.
std::string firstScreenText();
// The example the first screen gives.
extern const char *const FIRST_SCREEN_EXAMPLE;

#endif
