// Command line, console redirect, clocks and summaries for the tools.
#include "bench_common.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace bench {

namespace {

double clockSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Needs a sorted, non-empty vector: for an empty one, size() - 1 would wrap round to a huge index.
// With four samples and q = 0.25, at is 0.75, so the result is a quarter of the first sample plus
// three quarters of the second.
double quantile(const std::vector<double> &sorted, double q)
{
    const double at = q * double(sorted.size() - 1);
    const std::size_t below = std::size_t(at);
    // No upper neighbour to blend with: a single sample, or q = 1.
    if (below + 1 >= sorted.size())
        return sorted.back();
    const double part = at - double(below);
    return sorted[below] * (1 - part) + sorted[below + 1] * part;
}

} // namespace

Options parseOptions(int argc, char **argv)
{
    if (argc < 2)
        throw std::runtime_error("usage: " + std::string(argv[0]) +
                                 " ANSWERS [--trace PATH] [--seconds S]"
                                 " [--min N] [--max N] [--warmup N]");
    Options o;
    // The dialogue text itself, not the path of a file holding it.
    o.answers = argv[1];
    // Options come as key and value pairs; a repeated key overwrites the earlier value.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char *value = argv[i + 1];
        if (key == "--trace")
            o.trace = value;
        else if (key == "--seconds")
            o.seconds = std::atof(value);
        else if (key == "--min")
            o.minSamples = std::atoi(value);
        else if (key == "--max")
            o.maxSamples = std::atoi(value);
        else if (key == "--warmup")
            o.warmup = std::atoi(value);
        else
            throw std::runtime_error("unknown option " + key);
    }
    return o;
}

bool wantMore(const Options &o, std::size_t samples, double started)
{
    // Tested first, so the minimum wins over both the maximum and the time limit, however slow the
    // samples are.
    if (samples < std::size_t(o.minSamples))
        return true;
    if (samples >= std::size_t(o.maxSamples))
        return false;
    return steadyNow() - started < o.seconds;
}

double steadyNow() { return clockSeconds(CLOCK_MONOTONIC); }
// Its zero point differs from steadyNow's, so subtract only readings of the same clock.
double cpuNow() { return clockSeconds(CLOCK_THREAD_CPUTIME_ID); }

Summary summarise(std::vector<double> samples)
{
    Summary s;
    s.n = samples.size();
    // Leaves n and every figure at 0, and keeps quantile from seeing an empty vector.
    if (samples.empty())
        return s;
    std::sort(samples.begin(), samples.end());
    s.median = quantile(samples, 0.5);
    s.q1 = quantile(samples, 0.25);
    s.q3 = quantile(samples, 0.75);
    s.min = samples.front();
    s.max = samples.back();
    return s;
}

QuietConsole::QuietConsole(const std::string &answers) : answers_(answers)
{
    // Text still buffered must leave before descriptor 1 is switched, or it would go to /dev/null.
    std::cout.flush();
    // Keeps the original output reachable once dup2 has replaced descriptor 1; results_ then owns
    // this duplicate.
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved < 0 || null < 0 || dup2(null, STDOUT_FILENO) < 0)
        throw std::runtime_error("cannot send the console to /dev/null");
    close(null);
    results_ = fdopen(saved, "w");
    oldIn_ = std::cin.rdbuf(answers_.rdbuf());
    std::cin.clear();
}

QuietConsole::~QuietConsole()
{
    // Must come before answers_ is destroyed, or std::cin would keep a dangling buffer.
    std::cin.rdbuf(oldIn_);
    std::cin.clear();
    std::fclose(results_);
}

std::string formatSummary(const std::string &name, const Summary &s,
                          double scale)
{
    char text[256];
    // Cuts the line at 255 characters if a long name would overflow the buffer.
    std::snprintf(text, sizeof text,
                  "%s n=%zu median=%.6g q1=%.6g q3=%.6g min=%.6g max=%.6g",
                  name.c_str(), s.n, s.median * scale, s.q1 * scale,
                  s.q3 * scale, s.min * scale, s.max * scale);
    return text;
}

void QuietConsole::report(const std::string &name, const Summary &s,
                          double scale)
{
    line(formatSummary(name, s, scale));
}

void QuietConsole::line(const std::string &text)
{
    std::fprintf(results_, "%s\n", text.c_str());
    std::fflush(results_);
}

} // namespace bench
