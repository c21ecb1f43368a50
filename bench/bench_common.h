// What the benchmark tools share: their command line, the console
// redirect, the clocks and the summary of repeated samples.
#ifndef CONICS_BENCH_COMMON_H
#define CONICS_BENCH_COMMON_H

#include <cstdio>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace bench {

// TOOL ANSWERS [--trace PATH] [--seconds S] [--min N] [--max N]
//      [--warmup N]
struct Options {
    std::string answers;   // the console dialogue, as typed
    std::string trace;     // trace file (written or read)
    double seconds = 2.0;  // measuring time per series, after the minimum
    int minSamples = 5;
    int maxSamples = 300;
    int warmup = 5;        // samples run first and not kept
};
Options parseOptions(int argc, char **argv);

// True while another sample is wanted, given how many there are and when
// the series started (steadyNow seconds).
bool wantMore(const Options &options, std::size_t samples, double started);

double steadyNow(); // wall clock, seconds
double cpuNow();    // this thread's CPU time, seconds

struct Summary {
    std::size_t n = 0;
    double median = 0, q1 = 0, q3 = 0, min = 0, max = 0;
};
// Quartiles by linear interpolation between the sorted samples.
Summary summarise(std::vector<double> samples);
// "NAME n=.. median=.. q1=.. q3=.. min=.. max=..", the figures multiplied
// by scale (1e3: seconds to milliseconds).
std::string formatSummary(const std::string &name, const Summary &summary,
                          double scale);

// From construction on, the program's console output (std::cout and file
// descriptor 1) goes to /dev/null and std::cin reads the given answers.
// Results go to the original standard output through report().
class QuietConsole {
public:
    explicit QuietConsole(const std::string &answers);
    ~QuietConsole();
    QuietConsole(const QuietConsole &) = delete;
    QuietConsole &operator=(const QuietConsole &) = delete;

    // One result line, as formatSummary writes it.
    void report(const std::string &name, const Summary &summary,
                double scale);
    void line(const std::string &text); // any other result line

private:
    std::FILE *results_;
    std::istringstream answers_;
    std::streambuf *oldIn_;
};

} // namespace bench

#endif
