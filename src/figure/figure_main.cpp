// conics-figure: one scene of the program as a labelled SVG figure, on
// standard output or in a file. Status 0 done, 1 could not write, 2 bad
// arguments (then nothing is written).
#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "figure/arguments.h"
#include "figure/message_line.h"
#include "figure/output_file.h"
#include "figure/own_console.h"
#include "figure/program_arguments.h"
#include "figure/scene_model.h"
#include "figure/svg_writer.h"
#include "geometry/program_console.h"
#include "texts/console_output.h"

namespace {

constexpr int WRITE_FAILED = 1;
constexpr int BAD_ARGUMENTS = 2;

// The help or the version on standard output: status 1, with one
// message, if it could not be written.
int answer(const std::string &text)
{
    errno = 0;
    if (std::cout << text << std::flush)
        return 0;
    writeMessage(standardOutputFailure(PROGRAM_NAME, errno));
    return WRITE_FAILED;
}

} // namespace

int main(int argc, char **argv)
{
    useUnicodeConsole();
    const std::vector<std::string> args = programArguments(argc, argv);
    if (args.empty() && ownsConsole()) {
        // Double-clicked: a first screen that fits the console stays there
        // until it is read.
        const int status = answer(firstScreenText());
        waitForEnter();
        return status;
    }
    const FigureRequest request = parseArguments(args);
    if (request.action == Action::Help)
        return answer(helpText());
    if (request.action == Action::Version)
        return answer(versionText());
    if (request.action == Action::Error) {
        writeMessage(request.message);
        return BAD_ARGUMENTS;
    }

    FigureScene scene;
    std::string message;
    if (!buildFigureScene(request.answers, request.fanRays, scene,
                          message)) {
        writeMessage(message);
        return BAD_ARGUMENTS;
    }
    const std::string svg = figureSvg(scene, request.print);
    const bool written = request.outputPath.empty()
                             ? writeStandardOutput(svg, message)
                             : writeWhole(request.outputPath, svg, message);
    if (!written) {
        writeMessage(message);
        return WRITE_FAILED;
    }
    return 0;
}
