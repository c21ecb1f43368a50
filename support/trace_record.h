// Turns what the recording GL layer sees into a trace.
#ifndef CONICS_SUPPORT_TRACE_RECORD_H
#define CONICS_SUPPORT_TRACE_RECORD_H

#include <functional>
#include <string>
#include <vector>

#include "trace.h"

namespace trace {

// Runs body against the recording layer and returns the GL calls it made,
// in order, with its batches' vertices appended to vertices. A display
// list compiled with GL_COMPILE keeps its body (which the layer shows only
// when the list is called) between glNewList and glEndList, as it was
// issued; the calls a glCallList replays are not repeated after it.
// GLUT calls other than the buffer swap manage the window and are left
// out. Throws std::runtime_error for what the trace cannot hold: a call it
// does not know, a colour changed inside a batch, a list compiled but never
// called (its body unseen) or called without being compiled in body.
std::vector<Op> capture(const std::function<void()> &body,
                        std::vector<float> &vertices);

// The program as it starts with these console answers, through the
// recording layer: main (the dialogue fills the scene record; the GL state
// main sets becomes the set-up), then one frame, onReshape(width, height)
// and onDisplay. The console output is discarded.
Trace recordProgram(const std::string &answers, int width, int height);

} // namespace trace

#endif
