// The page's state as JSON (see page_state.h).
#include "page_state.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/curve.h"
#include "geometry/curve_table.h"
#include "json_writer.h"
#include "overlay.h"
#include "questions.h"
#include "texts/texts.h"
#include "window/colours.h"

namespace {

// Writes what the page needs to know as JSON text. pageStateJson opens one object and passes the
// same writer through the helpers, which add their members in turn, so a helper must be called at
// a point where its key or value may stand. The parts told by the kind of curve, the sweep and the
// scene's words, become null when the record names no curve. nearestJson is a separate, smaller
// answer for one pointer position.
constexpr double HALF = 0.5;

// The record's fields by name, and its bytes (for a check that two records
// are the same, bit for bit). A field added to the record must be added
// here: the size below stops the build until it is.
static_assert(sizeof(SceneParameters) == 12 * 4,
              "SceneParameters changed: write its new fields below");

// Writes two members: the fields as readable numbers, and the raw bytes as text for exact
// comparison. The numbers alone would not tell 0 from -0 in every reader.
void writeRecord(JsonWriter &json, const SceneParameters &r)
{
    json.key("record").beginObject();
    json.member("curveKind", r.curveKind)
        .member("ellipseA", double(r.ellipseA))
        .member("ellipseB", double(r.ellipseB))
        .member("hyperbolaA", double(r.hyperbolaA))
        .member("hyperbolaB", double(r.hyperbolaB))
        .member("parabolaP", double(r.parabolaP))
        .member("rayAngle", double(r.rayAngle))
        .member("rayFraction", double(r.rayFraction))
        .member("raySide", r.raySide);
    json.key("panStep")
        .beginArray()
        .value(double(r.panStep.x))
        .value(double(r.panStep.y))
        .value(double(r.panStep.z))
        .endArray();
    json.endObject();
    // The bytes go out in memory order, two digits each, so the 48 bytes make 96 digits. On
    // little-endian WebAssembly a 32-bit 1 reads 01000000.
    unsigned char bytes[sizeof r];
    std::memcpy(bytes, &r, sizeof r);
    std::string hex;
    for (unsigned char b : bytes) {
        // Two digits and the terminating zero.
        char two[3];
        std::snprintf(two, sizeof two, "%02x", unsigned(b));
        hex += two;
    }
    json.member("recordBytes", hex);
}

// The list depends on the curve kind alone; the record then supplies the current value of each
// question, both as a number and as the text of the answer.
void writeQuestions(JsonWriter &json, const SceneParameters &r)
{
    json.key("questions").beginArray();
    for (const Question &q : questionsOf(r.curveKind)) {
        json.beginObject()
            .member("field", fieldName(q.field))
            .member("kind", q.kind == AnswerKind::Side ? "side" : "number")
            .member("label", text(q.label))
            .member("line", q.line)
            .member("parameter", q.parameter)
            .member("shown", q.shown)
            .member("least", q.least)
            .member("most", q.most)
            .member("step", q.step)
            .member("value", double(answerValue(r, q)))
            .member("text", answerTextOf(r, q));
        // A side question also lists its two answers. Their values are the strings 1 and -1, while
        // the question's own value above is a number.
        if (q.kind == AnswerKind::Side)
            json.key("choices")
                .beginArray()
                .beginObject()
                .member("value", "1")
                .member("label", text(TextKey::PageSideAbove))
                .endObject()
                .beginObject()
                .member("value", "-1")
                .member("label", text(TextKey::PageSideBelow))
                .endObject()
                .endArray();
        json.endObject();
    }
    json.endArray();
}

std::string colourText(const Colour &c)
{
    // Room for the hash sign, six digits and the terminating zero; byte() never exceeds 255, so
    // each part stays at two digits.
    char text[8];
    const auto byte = [](float v) {
        // Clamped before scaling, and fmax turns a NaN into 0. A part of 0.5 gives 127.5, rounded
        // to 128, so (1, 0.5, 0) becomes #ff8000.
        return unsigned(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
    };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g),
                  byte(c.b));
    return text;
}

// Writes a bare [x, y] array with no key: inside an object the caller writes the key first.
void point(JsonWriter &json, CanvasPoint p)
{
    json.beginArray().value(p.x).value(p.y).endArray();
}

// Unlike point(), this writes its own key, so it must be called inside an open object.
void writeLabel(JsonWriter &json, const OverlayLabel &label)
{
    json.key("label").beginObject().member("text", label.text).member(
        "size", label.size);
    json.key("at");
    point(json, label.at);
    json.endObject();
}

// Has no key of its own, so it serves both as an element of an array and as the value after a key,
// as for the normal.
void writeLine(JsonWriter &json, const OverlayLine &line)
{
    json.beginObject().member("id", line.id);
    json.key("from");
    point(json, line.from);
    json.key("to");
    point(json, line.to);
    writeLabel(json, line.label);
    json.endObject();
}

void writeArc(JsonWriter &json, const OverlayArc &arc)
{
    json.beginObject()
        .member("id", arc.id)
        .member("radius", arc.radius)
        .member("clockwise", arc.clockwise);
    json.key("from");
    point(json, arc.from);
    json.key("to");
    point(json, arc.to);
    writeLabel(json, arc.label);
    json.endObject();
}

void writeMarked(JsonWriter &json, const OverlayPoint &p)
{
    json.beginObject().member("id", p.id);
    json.key("at");
    point(json, p.at);
    writeLabel(json, p.label);
    json.endObject();
}

// The set of members varies: `drawn` and `why` are written in every case, the points and lines
// only when something is drawn, and the normal, arcs and legend only when the law is shown too. A
// reader must check the two flags first.
void writeOverlay(JsonWriter &json, const Overlay &o)
{
    json.key("overlay").beginObject().member("drawn", o.drawn).member("why",
                                                                      o.why);
    if (o.drawn) {
        json.key("foci").beginArray();
        for (const OverlayPoint &f : o.foci)
            writeMarked(json, f);
        json.endArray();
        json.key("strike");
        writeMarked(json, o.strike);
        json.key("rays").beginArray();
        for (const OverlayLine &ray : o.rays)
            writeLine(json, ray);
        json.endArray();
        json.key("lines").beginArray();
        for (const OverlayLine &line : o.lines)
            writeLine(json, line);
        json.endArray();
        json.member("lawShown", o.lawShown).member("lawWhy", o.lawWhy);
        if (o.lawShown) {
            json.key("normal");
            writeLine(json, o.normal);
            // The incidence arc comes first, then the reflection; each also carries its id.
            json.key("arcs").beginArray();
            writeArc(json, o.incidence);
            writeArc(json, o.reflection);
            json.endArray();
            json.key("legend").beginObject().member("text", o.legend.text)
                .member("size", o.legend.size);
            json.key("at");
            point(json, o.legend.at);
            json.endObject();
        }
    }
    json.endObject();
}

// Box, offset and scale describe the view as it is now, while `reach` is measured in the home
// view. `origin` is where the model's (0, 0) falls on the canvas, in pixels.
void writeView(JsonWriter &json, const CanvasView &view)
{
    const Box box = visibleBox(view);
    const ViewOffset offset = viewOffset(view);
    json.key("view").beginObject().member("pixelsPerUnit", pixelsPerUnit(view));
    json.key("box")
        .beginArray()
        .value(box.x0)
        .value(box.y0)
        .value(box.x1)
        .value(box.y1)
        .endArray();
    json.key("offset")
        .beginArray()
        .value(offset.x)
        .value(offset.y)
        .value(offset.z)
        .endArray();
    json.member("reach", homeReach(view));
    json.key("origin");
    point(json, canvasPoint(view, {0, 0}));
    json.endObject();
}

// Tells which field a sweep changes and between which limits, or null without a curve.
void writeSweep(JsonWriter &json, const SceneParameters &r,
                const CanvasView &view)
{
    json.key("sweep");
    const std::optional<Curve> curve = curveOf(r.curveKind);
    if (!curve) {
        json.null();
        return;
    }
    switch (*curve) {
    case Curve::Ellipse:
        // The angle goes all the way round, so the range ends at 359: 360 would repeat the
        // position at 0.
        json.beginObject()
            .member("field", fieldName(SceneField::RayAngle))
            .member("turns", true)
            .member("least", 0)
            .member("most", 359)
            .endObject();
        return;
    case Curve::Hyperbola:
    case Curve::Parabola: {
        // The limit comes from the home view, not the current one, so zooming or panning does not
        // change how far the sweep runs. fractionReach turns that distance into a limit for the
        // record's fraction.
        const double reach = SWEEP_SHARE_OF_REACH * homeReach(view);
        json.beginObject()
            .member("field", fieldName(SceneField::RayFraction))
            .member("turns", false)
            .member("bothSides", *curve == Curve::Hyperbola)
            .member("least", 0)
            .member("most", double(fractionReach(r, reach)))
            .endObject();
        return;
    }
    }
    // Each case above returns, so this is reached only by a value outside the enumeration. Without
    // a default case, a compiler can warn when a new curve has no case here.
    notACurve(*curve);
}

// The scene told in words (page/describe.js): the text that names the
// curve, and for each of its {1}, {2}, ... the dialogue's echo whose value
// fills it, with that value's place in the echo; then where the ray comes
// from and where the reflected ray goes. None for no curve.
struct EchoValue {
    TextKey echo; // a text the dialogue echoes
    int place;    // its {place} holds the value
};

struct SceneWords {
    TextKey curve;
    // In the tables below the number after the entries is their count, so it must change together
    // with them.
    ShortList<EchoValue, MOST_CURVE_VALUES> values;
    TextKey from;
    TextKey goes;
};

SceneWords sceneWordsOf(Curve curve)
{
    switch (curve) {
    case Curve::Ellipse:
        // The position in the list is the number in the scene's text: {1} and {2} take places 1
        // and 2 of the axes echo, {3} takes place 2 of the foci echo and {4} its place 1.
        // Reordering the entries would put values in the wrong gaps.
        return {TextKey::PageSceneEllipse,
                {{{{TextKey::ConsoleAxesEcho, 1},
                   {TextKey::ConsoleAxesEcho, 2},
                   {TextKey::ConsoleEllipseFociEcho, 2},
                   {TextKey::ConsoleEllipseFociEcho, 1}}},
                 4},
                TextKey::PageSceneFromF1,
                TextKey::PageSceneThroughF2};
    case Curve::Hyperbola:
        return {TextKey::PageSceneHyperbola,
                {{{{TextKey::ConsoleAxesEcho, 1},
                   {TextKey::ConsoleAxesEcho, 2},
                   {TextKey::ConsoleHyperbolaFociEcho, 2},
                   {TextKey::ConsoleHyperbolaFociEcho, 1}}},
                 4},
                TextKey::PageSceneFromF1,
                TextKey::PageSceneAwayFromF2};
    case Curve::Parabola:
        // Two values here, each from place 1 of its own echo.
        return {TextKey::PageSceneParabola,
                {{{{TextKey::ConsoleParabolaEcho, 1},
                   {TextKey::ConsoleParabolaFocusEcho, 1}}},
                 2},
                TextKey::PageSceneFromF,
                TextKey::PageSceneAlongAxis};
    }
    notACurve(curve);
}

void writeSceneWords(JsonWriter &json, const SceneParameters &r)
{
    const std::optional<Curve> curve = curveOf(r.curveKind);
    json.key("scene");
    if (!curve) {
        json.null();
        return;
    }
    const SceneWords words = sceneWordsOf(*curve);
    // Names of text keys go out here, not the texts themselves as in writeQuestions; the values
    // are likewise pairs of a key's name and a place.
    json.beginObject().member("text", keyName(words.curve));
    json.key("values").beginArray();
    for (const EchoValue &v : words.values)
        json.beginArray().value(keyName(v.echo)).value(v.place).endArray();
    json.endArray();
    json.member("from", keyName(words.from))
        .member("goes", keyName(words.goes))
        .endObject();
}

} // namespace

// Without a curve the ray takes the background's colour, so the page still receives a valid
// colour.
Colour rayColourOf(std::int32_t curveKind)
{
    const std::optional<Curve> curve = curveOf(curveKind);
    return curve ? rayColour(*curve) : BACKGROUND_BLACK;
}

double homeReach(const CanvasView &view)
{
    // Works on a copy whose modelview is replaced by the home one, so the caller's view stays as
    // it is and the viewport and projection are still the current ones.
    CanvasView home = view;
    std::memcpy(home.modelview, view.home, sizeof home.modelview);
    const Box box = visibleBox(home);
    // Half the shorter side of the visible box: a box of 8 by 6 units gives 3.
    return HALF * std::fmin(box.x1 - box.x0, box.y1 - box.y0);
}

std::string pageStateJson(const PageFacts &facts)
{
    const SceneParameters &r = facts.record;
    JsonWriter json;
    json.beginObject();
    writeRecord(json, r);
    writeQuestions(json, r);
    writeSceneWords(json, r);
    json.key("echo").beginArray();
    for (const std::string &line : facts.echo)
        json.value(line);
    json.endArray();
    // The trace's colour is derived from the ray's colour and the background, so both are fixed
    // first.
    const Colour ray = rayColourOf(r.curveKind);
    const Colour background = BACKGROUND_BLACK;
    json.key("colours")
        .beginObject()
        .member("ray", colourText(ray))
        .member("trace", colourText(traceColour(ray, background)))
        .member("background", colourText(background))
        .endObject();
    writeView(json, facts.view);
    writeSweep(json, r, facts.view);
    // The overlay is computed afresh from the model on each call, so it matches the view written
    // just above, while the model itself is reused.
    writeOverlay(json, buildOverlay(facts.figure, facts.view));
    json.key("trace")
        .beginObject()
        .member("rays", std::int64_t(facts.traceRays))
        .member("most", std::int64_t(KeptRays::MOST))
        .endObject();
    json.endObject();
    return json.text();
}

// The answer is the text null when nearestStrike finds nothing, and `found` is then not read.
// Otherwise it holds the answers by name and the point found, in the same [x, y] form as the
// overlay's points.
std::string nearestJson(const SceneParameters &record, const CanvasView &view,
                        CanvasPoint pointer)
{
    StrikeAnswers found;
    if (!nearestStrike(record, view, pointer, found))
        return "null";
    JsonWriter json;
    json.beginObject().key("answers").beginObject();
    for (const auto &answer : found.answers)
        json.member(answer.first, answer.second);
    json.endObject().key("at");
    point(json, found.at);
    json.endObject();
    return json.text();
}
