// What the web layer (gl_compat.cpp) tells the page's parts of a frame:
// the camera's home position, and the moment a frame begins to draw, with
// its matrices current, so that the trace can go under the scene.
#ifndef CONICS_WEB_FRAME_HOOKS_H
#define CONICS_WEB_FRAME_HOOKS_H

// The modelview matrix as the last gluLookAt left it (before any pan).
const float *homeModelview();

// Called by the swap of the buffers: the next batch begins a new frame.
void frameShown();

// Called once a frame, before its first batch: defined by the trace
// (explore.cpp).
void beforeFirstBatch();

#endif
