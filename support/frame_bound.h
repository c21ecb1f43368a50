// The most vertices one frame can emit, whatever the answers, for the
// frame-bound test and the fuzz target: the worst ellipse frame (3600
// outline points, 4 ray vertices, two tangent runs of 22 928 663 points
// each) and the 4 vertices of the axes. Why, in docs/performance.md; the
// run's length is worked out, without the program, by
// tests/expected/longest_run.py.
#ifndef CONICS_SUPPORT_FRAME_BOUND_H
#define CONICS_SUPPORT_FRAME_BOUND_H

#include <cstddef>

constexpr std::size_t MOST_VERTICES_PER_FRAME = 45860934;

#endif
