// conics-figure: one scene of the program as a labelled SVG figure, on
// standard output or in a file. Status 0 done, 1 could not write, 2 bad
// arguments (then nothing is written).
#include <iostream>
#include <string>
#include <vector>

#include "figure/arguments.h"
#include "figure/output_file.h"
#include "figure/scene_model.h"
#include "figure/svg_writer.h"

namespace {

constexpr int WRITE_FAILED = 1;
constexpr int BAD_ARGUMENTS = 2;

} // namespace

int main(int argc, char **argv)
{
    const FigureRequest request =
        parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (request.action == Action::Help) {
        std::cout << helpText();
        return 0;
    }
    if (request.action == Action::Version) {
        std::cout << versionText();
        return 0;
    }
    if (request.action == Action::Error) {
        std::cerr << request.message << std::endl;
        return BAD_ARGUMENTS;
    }

    FigureScene scene;
    std::string message;
    if (!buildFigureScene(request.answers, request.fanRays, scene,
                          message)) {
        std::cerr << message << std::endl;
        return BAD_ARGUMENTS;
    }
    const std::string svg = figureSvg(scene, request.widthMm);
    const bool written = request.outputPath.empty()
                             ? writeStandardOutput(svg, message)
                             : writeWhole(request.outputPath, svg, message);
    if (!written) {
        std::cerr << message << std::endl;
        return WRITE_FAILED;
    }
    return 0;
}
