// What the page's explorer calls (page/explore.js): new answers for the
// scene, taken by the dialogue and drawn at once by the program's own frame,
// the record for the page to read, the text of a stored value, and the
// heap in use. Only the
// web build has these; the desktop program is as it was.
#include <emscripten.h>
#include <malloc.h>

#include <string>

#include "explore_rules.h"
#include "geometry/scene_parameters.h"
#include "window/view.h"

namespace {

// The frame of a change: as any redraw, it keeps the offset the pan has
// built up, but it adds no step of its own. A step comes with a pan key's
// redraw; a sweep of hundreds of frames would otherwise carry the scene
// off the canvas after one press.
void redrawInPlace()
{
    const PanStep step = scene.panStep;
    scene.panStep = {0.0f, 0.0f, 0.0f};
    onDisplay();
    scene.panStep = step;
}

} // namespace

extern "C" {

// Takes `answers` as the dialogue would (see explore_rules.h), draws the
// frame and returns the dialogue's echo, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char *conicsExplore(const char *answers)
{
    static std::string echo;
    echo = takeAnswers(answers);
    redrawInPlace();
    return echo.c_str();
}

// The record itself, read by the page field by field (its layout is
// SceneParameters').
EMSCRIPTEN_KEEPALIVE const SceneParameters *conicsScene()
{
    return &scene;
}

// A stored value as an answer that gives it back; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char *conicsAnswerText(float value)
{
    static std::string text;
    text = answerText(value);
    return text.c_str();
}

// Bytes of the wasm heap in use (malloc's count), for the page's memory
// figures: the heap's size only ever grows, its use may not.
EMSCRIPTEN_KEEPALIVE double conicsHeapInUse()
{
    return double(mallinfo().uordblks);
}

} // extern "C"
