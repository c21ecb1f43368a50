// Own cost: the program's frame (onReshape(500, 500), onDisplay) with every
// GL, GLU and GLUT call going to a layer that does nothing, so only the
// program's own computing, its console output and the calls themselves
// remain. Prints the thread CPU time per frame in milliseconds.
#include <exception>
#include <iostream>

#include "bench_common.h"
#include "window/dialogue.h"
#include "window/view.h"

namespace {

constexpr int WIDTH = 500;  // pixels, as the program's window
constexpr int HEIGHT = 500;

void frame()
{
    onReshape(WIDTH, HEIGHT);
    onDisplay();
}

} // namespace

int main(int argc, char **argv)
try {
    const bench::Options options = bench::parseOptions(argc, argv);
    bench::QuietConsole console(options.answers);
    runDialogue();
    for (int i = 0; i < options.warmup; ++i)
        frame();
    std::vector<double> samples;
    const double started = bench::steadyNow();
    while (bench::wantMore(options, samples.size(), started)) {
        const double before = bench::cpuNow();
        frame();
        samples.push_back(bench::cpuNow() - before);
    }
    console.report("own", bench::summarise(samples), 1e3);
    return 0;
} catch (const std::exception &e) {
    std::cerr << argv[0] << ": " << e.what() << std::endl;
    return 1;
}
