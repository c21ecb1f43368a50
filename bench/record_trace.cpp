// Records the program's start-up GL state and one 500 x 500 frame for the
// given console answers through the recording layer, and writes the trace.
// Prints the number of vertices the frame sends.
#include <exception>
#include <iostream>

#include "bench_common.h"
#include "trace_record.h"

namespace {

constexpr int WIDTH = 500; // pixels, as the program's window
constexpr int HEIGHT = 500;

} // namespace

int main(int argc, char **argv)
try {
    const bench::Options options = bench::parseOptions(argc, argv);
    const trace::Trace recorded =
        trace::recordProgram(options.answers, WIDTH, HEIGHT);
    trace::save(recorded, options.trace);
    std::cout << "points " << recorded.frameVertices() << std::endl;
    return 0;
} catch (const std::exception &e) {
    std::cerr << argv[0] << ": " << e.what() << std::endl;
    return 1;
}
