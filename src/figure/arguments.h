// The figure program's command line: the curve, its numbers as the
// dialogue would store them, and where the SVG goes; or help, version, or
// the one-line message for arguments that describe no real picture.
#ifndef CONICS_FIGURE_ARGUMENTS_H
#define CONICS_FIGURE_ARGUMENTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/curve_kind.h"

// The answers of one dialogue, after the dialogue's own treatment: the
// angle normalised to whole degrees 0..359, the fraction made positive.
struct FigureAnswers {
    std::int32_t kind = CURVE_ELLIPSE; // CURVE_ELLIPSE, _HYPERBOLA, _PARABOLA
    float a = 0;            // ellipse or hyperbola semi-axis along x
    float b = 0;            // ellipse or hyperbola semi-axis along y
    float p = 0;            // parabola parameter P
    float angle = 0;        // ellipse, whole degrees 0..359
    float fraction = 0;     // hyperbola and parabola, >= 0
    std::int32_t side = 1;  // hyperbola, -1 below the axis, else above
};

enum class Action { Draw, Help, Version, Error };

struct FigureRequest {
    Action action = Action::Error;
    FigureAnswers answers;
    std::string outputPath; // empty: standard output
    std::string message;    // Action::Error: the one-line reason, in Serbian
};

FigureRequest parseArguments(const std::vector<std::string> &args);

// The texts of --help (Serbian and English) and --version.
std::string helpText();
std::string versionText();

#endif
