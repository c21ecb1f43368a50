// Fuzz target: conics-figure's command line through to the SVG. The input
// is the argument vector (after the program's name), each word ended by a
// NUL byte; bytes after the last NUL are one more word. The arguments are
// read as the program reads them; when they describe a figure, its scene
// is built and its SVG written to memory (no file is touched), and the
// target aborts when a promise is broken:
//   - a refusal is one message of the program's own: it starts with the
//     program's name and is one line of UTF-8 with no control character,
//     whatever bytes the arguments hold;
//   - the answers are as the dialogue stores them: finite, the semi-axes
//     positive with B <= A for the ellipse, P not 0, the angle a whole
//     number 0..359, the fraction not negative; the width 20..2000 mm, the
//     fan none or 2..24 rays;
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
constexpr double LEAST_WIDTH_MM = 20;  // --sirina's range
constexpr double MOST_WIDTH_MM = 2000;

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

void checkMessage(const std::vector<std::string> &args,
                  const std::string &message)
{
    if (message.compare(0, MESSAGE_START.size(), MESSAGE_START) != 0)
        fail(args, "refused without the program's message");
    const std::string problem = lineProblem(message);
    if (!problem.empty())
        fail(args, "the message is not one plain line: " + problem);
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
    case Curve::Ellipse:
        return finite && a.a > 0 && a.b > 0 && a.b <= a.a && wholeAngle;
    case Curve::Hyperbola:
        return finite && a.a > 0 && a.b > 0 && a.fraction >= 0;
    case Curve::Parabola:
        return finite && a.p != 0 && a.fraction >= 0;
    }
    return false;
}

bool printableAsAsked(const FigureRequest &request)
{
    const bool fan = request.fanRays == 0 || (request.fanRays >= FAN_FEWEST &&
                                              request.fanRays <= FAN_MOST);
    const PrintOptions &print = request.print;
    return fan && print.widthMm >= LEAST_WIDTH_MM &&
           print.widthMm <= MOST_WIDTH_MM && print.fontPt >= LEAST_FONT_PT &&
           print.fontPt <= MOST_FONT_PT && print.digits >= FEWEST_DIGITS &&
           print.digits <= MOST_DIGITS;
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
        checkMessage(args, request.message);
        return 0;
    }
    if (!storedAsTheDialogueDoes(request.answers))
        fail(args, "the answers are not as the dialogue stores them");
    if (!printableAsAsked(request))
        fail(args, "the width, the text size, the digits or the fan is out "
                   "of range");

    FigureScene scene;
    std::string message;
    if (!buildFigureScene(request.answers, request.fanRays, scene, message)) {
        checkMessage(args, message);
        return 0;
    }
    const std::string problem =
        svgProblem(figureSvg(scene, request.print));
    if (!problem.empty())
        fail(args, "the SVG is broken: " + problem);
    return 0;
}
