// Tick marks for the axes: steps of 1, 2 or 5 times a power of ten, and
// their numbers written for reading.
#ifndef CONICS_FIGURE_AXIS_TICKS_H
#define CONICS_FIGURE_AXIS_TICKS_H

#include <string>
#include <vector>

struct Tick {
    double value;
    std::string text;
};

// The smallest 1-2-5 step that gives at most `most` steps across lo..hi.
double tickStep(double lo, double hi, int most);

// The 1-2-5 step after `step`.
double nextTickStep(double step);

// The ticks strictly between lo and hi, 0 left out, with their texts.
std::vector<Tick> axisTicks(double lo, double hi, double step);

#endif
