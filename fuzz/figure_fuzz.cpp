// Fuzz target: conics-figure's command line through to the SVG. The input
// is the argument vector (after the program's name), each word ended by a
// NUL byte; bytes after the last NUL are one more word. The arguments are
// read as the program reads them; when they describe a figure, its scene
// is built and its SVG written to memory (no file is touched), and the
// target aborts when a promise is broken:
//   - a refusal is one message of the program's own;
//   - the answers are as the dialogue stores them: finite, the semi-axes
//     positive with B <= A for the ellipse, P not 0, the angle a whole
//     number 0..359, the fraction not negative;
//   - the SVG is well formed, UTF-8, and its numbers finite
//     (support/svg_check.h).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figure/arguments.h"
#include "figure/scene_model.h"
#include "figure/svg_writer.h"
#include "svg_check.h"

namespace {

const std::string MESSAGE_START = "conics-figure: ";
constexpr float FULL_TURN = 360;

std::vector<std::string> words(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> out;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            out.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    if (!word.empty())
        out.push_back(word);
    return out;
}

[[noreturn]] void fail(const std::vector<std::string> &args,
                       const std::string &what)
{
    std::fprintf(stderr, "figure_fuzz: %s\narguments:", what.c_str());
    for (const std::string &arg : args)
        std::fprintf(stderr, " '%s'", arg.c_str());
    std::fprintf(stderr, "\n");
    std::abort();
}

bool storedAsTheDialogueDoes(const FigureAnswers &a)
{
    const bool finite = std::isfinite(a.a) && std::isfinite(a.b) &&
                        std::isfinite(a.p) && std::isfinite(a.angle) &&
                        std::isfinite(a.fraction);
    const bool wholeAngle = a.angle >= 0 && a.angle < FULL_TURN &&
                            a.angle == std::trunc(a.angle) &&
                            !std::signbit(a.angle);
    switch (a.kind) {
    case CurveKind::Ellipse:
        return finite && a.a > 0 && a.b > 0 && a.b <= a.a && wholeAngle;
    case CurveKind::Hyperbola:
        return finite && a.a > 0 && a.b > 0 && a.fraction >= 0;
    case CurveKind::Parabola:
        return finite && a.p != 0 && a.fraction >= 0;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    const std::vector<std::string> args = words(data, size);
    const FigureRequest request = parseArguments(args);
    if (request.action == Action::Help || request.action == Action::Version)
        return 0;
    if (request.action == Action::Error) {
        if (request.message.compare(0, MESSAGE_START.size(), MESSAGE_START))
            fail(args, "refused without the program's message: '" +
                           request.message + "'");
        return 0;
    }
    if (!storedAsTheDialogueDoes(request.answers))
        fail(args, "the answers are not as the dialogue stores them");

    FigureScene scene;
    std::string message;
    if (!buildFigureScene(request.answers, scene, message)) {
        if (message.compare(0, MESSAGE_START.size(), MESSAGE_START))
            fail(args, "scene refused without the program's message: '" +
                           message + "'");
        return 0;
    }
    const std::string problem = svgProblem(figureSvg(scene));
    if (!problem.empty())
        fail(args, "the SVG is broken: " + problem);
    return 0;
}
