// What the page's explorer calls (page/explore.js): one entry, conicsAsk,
// that takes a request and answers in JSON. New answers are taken by the
// program's own dialogue and drawn at once by its own frame; the answer
// is what the page needs to show them (page_state.h). The trace's rays are
// kept here and drawn by GL under each frame. Only the web build has this;
// the desktop program is as it was.
//
// Requests, a verb on the first line:
//   state                      the page's state
//   answers [clear] [keep]     then the answers on the lines after: the
//                              dialogue takes them and the frame is drawn;
//                              clear empties the trace first, keep adds the
//                              new rays to it; answers the state
//   nearest X Y                the answers whose strike point lies nearest
//                              the canvas pixel (X, Y)
//   trace on | trace off       the trace shown or not (off empties it)
//   view home | view closer | view offset X Y Z
//                              the view the dialogue left, one step of e
//                              undone, or the home view moved by the offset
//                              (model units), then drawn; answers the state
//   reads                      then a text on the next line: whether the
//                              dialogue reads it whole as one number
//   sheet [paper=a4] [blank=1] [digits=N] [font=PT] [rays=N]
//                              the scene's printed figure, as conics-figure
//                              draws it with those options (figure_sheet.h)
//   heap                       bytes of the wasm heap in use
// A request it does not know answers {"error": "..."}.
#include <GL/gl.h>
#include <GL/glut.h>
#include <emscripten.h>
#include <malloc.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "canvas_view.h"
#include "explore_rules.h"
#include "figure_sheet.h"
#include "frame_hooks.h"
#include "geometry/scene_parameters.h"
#include "json_writer.h"
#include "kept_rays.h"
#include "overlay.h"
#include "page_state.h"
#include "questions.h"
#include "window/colours.h"
#include "window/view.h"

namespace {

constexpr double CLOSEST_Z = -1; // "closer" undoes an e while z is at most this
// The reply's room, kept from call to call: a state is some 4 KB, so the
// heap's use stays the same from one frame to the next.
constexpr std::size_t REPLY_ROOM = 64 * 1024;

KeptRays trace;
bool traceShown = false;
std::vector<std::string> echo;
bool echoKnown = false; // once the dialogue's echo for the record is known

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

CanvasView currentView()
{
    CanvasView view;
    glGetFloatv(GL_MODELVIEW_MATRIX, view.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, view.projection);
    std::memcpy(view.home, homeModelview(), sizeof view.home);
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    view.viewport = {double(v[0]), double(v[1]), double(v[2]), double(v[3])};
    return view;
}

// The state for the record, its figure model made for this request alone
// (what the program keeps from call to call stays the same size, so the
// heap's use does too).
std::string state(const SceneFigure &figure)
{
    if (!echoKnown) {
        // After the student's own dialogue: what it echoed for this record.
        echo = dialogueFor(recordAnswers(scene)).echo;
        echoKnown = true;
    }
    return pageStateJson({scene, figure, currentView(), echo, trace.size()});
}

std::string state()
{
    return state(sceneFigure(scene));
}

std::string error(const std::string &what)
{
    JsonWriter json;
    json.beginObject().member("error", what).endObject();
    return json.text();
}

std::string takeNewAnswers(std::istringstream &words, const std::string &rest)
{
    std::string option;
    bool keep = false;
    while (words >> option) {
        if (option == "clear")
            trace.clear();
        else if (option == "keep")
            keep = true;
        else
            return error("answers: unknown option " + option);
    }
    echo = takeAnswers(rest).echo;
    echoKnown = true;
    const SceneFigure figure = sceneFigure(scene);
    KeptRay ray;
    if (keep && traceShown && raysOf(figure, ray))
        trace.keep(ray);
    redrawInPlace();
    return state(figure);
}

std::string changeView(std::istringstream &words)
{
    std::string how;
    words >> how;
    const CanvasView view = currentView();
    const Viewport &v = view.viewport;
    if (how == "home") {
        onReshape(int(v.width), int(v.height));
    } else if (how == "closer") {
        if (!(viewOffset(view).z <= CLOSEST_Z))
            return state();
        glTranslatef(0.0f, 0.0f, 1.0f);
    } else if (how == "offset") {
        float x = 0, y = 0, z = 0;
        if (!(words >> x >> y >> z))
            return error("view offset: three numbers");
        onReshape(int(v.width), int(v.height));
        glTranslatef(x, y, z);
    } else {
        return error("view: unknown " + how);
    }
    redrawInPlace();
    return state();
}

std::string answer(const std::string &request)
{
    const std::size_t lineEnd = request.find('\n');
    const std::string first = request.substr(0, lineEnd);
    const std::string rest =
        lineEnd == std::string::npos ? "" : request.substr(lineEnd + 1);
    std::istringstream words(first);
    std::string verb;
    words >> verb;
    if (verb == "state")
        return state();
    if (verb == "answers")
        return takeNewAnswers(words, rest);
    if (verb == "nearest") {
        double x = 0, y = 0;
        if (!(words >> x >> y))
            return error("nearest: two numbers");
        return nearestJson(scene, currentView(), {x, y});
    }
    if (verb == "trace") {
        std::string how;
        words >> how;
        if (how != "on" && how != "off")
            return error("trace: on or off");
        traceShown = how == "on";
        if (!traceShown)
            trace.clear();
        redrawInPlace();
        return state();
    }
    if (verb == "view")
        return changeView(words);
    if (verb == "reads") {
        JsonWriter json;
        json.beginObject().member("whole", readsAsOneNumber(rest)).endObject();
        return json.text();
    }
    if (verb == "sheet") {
        SheetChoices choices;
        std::string asked, why;
        std::getline(words, asked);
        if (!readSheetChoices(asked, choices, why))
            return error(why);
        return sheetJson(drawSheet(scene, choices));
    }
    if (verb == "heap") {
        JsonWriter json;
        json.beginObject()
            .member("inUse", std::int64_t(mallinfo().uordblks))
            .endObject();
        return json.text();
    }
    return error("unknown request " + verb);
}

} // namespace

// The trace, under the scene: each kept ray in its faint colour, thin.
void beforeFirstBatch()
{
    if (!traceShown || trace.size() == 0)
        return;
    const Colour faint =
        traceColour(rayColourOf(scene.curveKind), BACKGROUND_BLACK);
    glColor3f(faint.r, faint.g, faint.b);
    glBegin(GL_LINES);
    trace.forEachSegment([](const RaySegment &s) {
        glVertex3f(float(s.from.x), float(s.from.y), 0.0f);
        glVertex3f(float(s.to.x), float(s.to.y), 0.0f);
    });
    glEnd();
}

extern "C" {

// Answers `request` (see above); the text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char *conicsAsk(const char *request)
{
    static std::string reply;
    reply.reserve(REPLY_ROOM);
    const std::string text = answer(request);
    reply.assign(text); // copied into the room, which stays

    return reply.c_str();
}

} // extern "C"
