// The benchmark's trace: what the recording layer saw, replayed through the
// same layer, gives the same calls and the same batches, so the floor it
// measures is the frame's own GL work.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "fake_gl.h"
#include "program_main.h"
#include "geometry/scene_parameters.h"
#include "trace.h"
#include "trace_record.h"
#include "window/view.h"

namespace {

using fakegl::gl;

// What the layer saw of one run.
struct Seen {
    // The calls in the order they were made, with batches apart because they also carry the state
    // they were drawn under.
    std::vector<fakegl::Call> calls;
    std::vector<fakegl::Batch> batches;
};

// Runs body on a freshly reset layer. The vectors are copied out, so a result outlives the next
// reset and two runs can be compared. What the layer held before is lost, so seenBy must not be
// called inside another seenBy's body.
Seen seenBy(const std::function<void()> &body)
{
    fakegl::reset();
    body();
    return {gl().calls, gl().batches};
}

// An ASSERT here leaves only this function, not the test that called it. The two size checks need
// it, since the loops index both sides by the original's sizes.
void expectSame(const Seen &replayed, const Seen &original)
{
    EXPECT_EQ(replayed.calls, original.calls);
    ASSERT_EQ(replayed.batches.size(), original.batches.size());
    for (std::size_t i = 0; i < original.batches.size(); ++i) {
        const fakegl::Batch &r = replayed.batches[i];
        const fakegl::Batch &o = original.batches[i];
        SCOPED_TRACE("batch " + std::to_string(i));
        EXPECT_EQ(r.mode, o.mode);
        ASSERT_EQ(r.vertices.size(), o.vertices.size());
        for (std::size_t v = 0; v < o.vertices.size(); ++v) {
            // Exact on purpose, with no tolerance: a replay passes on the recorded floats and
            // computes nothing, so any difference is a lost bit.
            EXPECT_EQ(r.vertices[v].x, o.vertices[v].x);
            EXPECT_EQ(r.vertices[v].y, o.vertices[v].y);
            EXPECT_EQ(r.vertices[v].z, o.vertices[v].z);
        }
        EXPECT_EQ(r.color, o.color);
        EXPECT_EQ(r.lineWidth, o.lineWidth);
        EXPECT_EQ(r.pointSize, o.pointSize);
        EXPECT_EQ(r.stipple, o.stipple);
        EXPECT_EQ(r.stippleFactor, o.stippleFactor);
        EXPECT_EQ(r.stipplePattern, o.stipplePattern);
        // Shows a lost or misplaced matrix call even where the vertices agree, as they do for one
        // list called at two places.
        EXPECT_EQ(r.modelview, o.modelview);
        EXPECT_EQ(r.fromList, o.fromList);
    }
}

// Sends one whole batch, its points on one horizontal line.
void points(std::initializer_list<float> xs, float y)
{
    glBegin(GL_POINTS);
    for (float x : xs)
        glVertex3f(x, y, 0.0f);
    glEnd();
}

// A frame that uses every call the trace knows: state, matrices, stipple,
// a list compiled and called twice, one compiled and executed at once.
void everyKindOfCall()
{
    glViewport(0, 0, 500, 400);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1.25, 1, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 50, 0, 0, 0, 0, 1, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor3f(0.5f, 0.5f, 0.5f);
    glTranslatef(1.0f, -2.0f, 0.5f);
    glPointSize(3.0f);
    // -1/3 has no exact float or short decimal form, so rounding on the way through the trace
    // would show.
    points({0.1f, 0.2f, 0.3f}, -1.0f / 3.0f);
    // Compiled only, so drawing waits for the calls below. The colour is set inside the list,
    // which makes the trace keep a state change in a list's body too.
    glNewList(1, GL_COMPILE);
    glColor3f(0.0f, 1.0f, 0.0f);
    points({7.0f, 8.0f}, 1e-7f);
    glEndList();
    glCallList(1);
    glPushMatrix();
    // Moves the second call of list 1: with the -2 set earlier, y is shifted by -2 + 2.5 = 0.5.
    // The two batches have equal vertices and differ in their modelview.
    glTranslatef(0.0f, 2.5f, 0.0f);
    glCallList(1);
    glPopMatrix();
    // Drawn while it is compiled, so this list needs no glCallList to be part of the frame.
    glNewList(2, GL_COMPILE_AND_EXECUTE);
    points({-4.0f}, 4.0f);
    glEndList();
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(3, 0x00FF);
    glBegin(GL_LINES);
    glVertex3f(-1000.0f, -1e30f, 0.0f);
    glVertex3f(1000.0f, 1e30f, 0.0f);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glutSwapBuffers();
}

// everyKindOfCall's trace, its batches' vertices appended to vertices.
std::vector<trace::Op> everyKindCaptured(std::vector<float> &vertices)
{
    std::vector<trace::Op> ops;
    // The capture runs on a reset layer like any other run; what seenBy returns is dropped, as
    // only the ops are wanted. They are of use only together with vertices, which replay takes as
    // well.
    seenBy([&] { ops = trace::capture(everyKindOfCall, vertices); });
    return ops;
}

// Keeps order and repeats, so that a sequence of calls can be searched for.
std::vector<trace::Code> codesOf(const std::vector<trace::Op> &ops)
{
    std::vector<trace::Code> codes;
    for (const trace::Op &op : ops)
        codes.push_back(op.code);
    return codes;
}

TEST(Trace, ReplayGivesTheRecordedCallsAndBatches)
{
    const Seen original = seenBy(everyKindOfCall);
    std::vector<float> vertices;
    const std::vector<trace::Op> ops = everyKindCaptured(vertices);
    expectSame(seenBy([&] { trace::replay(ops, vertices); }), original);
    // Batch 0 is the three loose points; 1 and 2 are list 1's. Without this, a layer that lost the
    // mark in both runs would still compare equal.
    EXPECT_TRUE(original.batches[1].fromList);
    EXPECT_TRUE(original.batches[2].fromList);
}

// The round trip above holds every call of gl_calls.def's trace codes, so
// a call added there is replayed with its arguments' kinds checked.
TEST(Trace, TheRoundTripHoldsEveryListedCode)
{
    std::vector<float> vertices;
    const auto codes = codesOf(everyKindCaptured(vertices));
    // The include turns each GL_TRACED line into one element of this set; Batch is added by hand.
    const std::set<trace::Code> listed = {
        trace::Code::Batch,
#define GL_TRACED(code, ...) trace::Code::code,
#include "gl_calls.def"
    };
    // Equality works both ways: a code listed but not used by everyKindOfCall fails, and so does a
    // recorded code that is not listed. A new line in gl_calls.def therefore needs a call in
    // everyKindOfCall.
    EXPECT_EQ(std::set<trace::Code>(codes.begin(), codes.end()), listed);
}

TEST(Trace, ListBodySitsWhereTheListIsCompiledAndCountsOnce)
{
    std::vector<float> vertices;
    const std::vector<trace::Op> ops = everyKindCaptured(vertices);
    const std::vector<trace::Code> codes = codesOf(ops);
    using trace::Code;
    // PushMatrix is part of the pattern to show that nothing follows the first CallList: had the
    // body been written out again there, Color would stand in its place.
    const std::vector<Code> listOne = {Code::NewList, Code::Color,
                                       Code::Batch, Code::EndList,
                                       Code::CallList, Code::PushMatrix};
    const auto at = std::search(codes.begin(), codes.end(), listOne.begin(),
                                listOne.end());
    EXPECT_NE(at, codes.end()) << "list 1's body between its glNewList "
                                  "and glEndList, not after glCallList";

    // Sent by the frame: 3 points, list 1's 2 once, list 2's 1, 2 line
    // ends; the layer saw list 1's points twice more when it was called.
    trace::Trace t;
    t.frame = ops;
    t.vertices = vertices;
    EXPECT_EQ(t.frameVertices(), 8u);
}

TEST(Trace, ProgramFramesReplayAsRecorded)
{
    // Console answers for each curve, and one that draws the axes alone.
    for (const char *answers :
         {"1 10 6 30", "1 10 6 0", "2 3 4 0.5 1", "3 4 0.5 1", "0"}) {
        SCOPED_TRACE(answers);
        const trace::Trace recorded =
            trace::recordProgram(answers, 500, 500);
        // No dialogue runs here, so onDisplay draws the scene that recordProgram's answers left
        // behind. The recording must come first, and the window size must be the same in both. The
        // Console takes the lines the redraw writes.
        const Seen original = seenBy([] {
            Console console;
            onReshape(500, 500);
            onDisplay();
        });
        expectSame(seenBy([&] {
                       trace::replay(recorded.frame, recorded.vertices);
                   }),
                   original);
    }
}

// Runs the whole program against the recorded setup, both with the answer "0".
TEST(Trace, SetUpIsTheGlStateMainSets)
{
    const trace::Trace recorded = trace::recordProgram("0", 500, 500);
    const Seen started = seenBy([] {
        Console console("0");
        char name[] = "conics";
        // Laid out as main receives it: the null at the end is not counted in argc.
        char *argv[] = {name, nullptr};
        programMain(1, argv);
    });
    std::vector<fakegl::Call> glCalls; // the GLUT calls open the window
    // Drops names that start with "glut" and keeps the rest, "glu" calls included.
    for (const fakegl::Call &call : started.calls)
        if (call.name.rfind("glut", 0) != 0)
            glCalls.push_back(call);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(glCalls.empty());
    EXPECT_EQ(seenBy([&] {
                  trace::replay(recorded.setup, recorded.vertices);
              }).calls,
              glCalls);
}

// Each case would give a trace whose replay differs from the recording, so capture has to throw
// and not return ops.
TEST(Trace, RefusesWhatItCannotHold)
{
    struct Case {
        const char *what;
        std::function<void()> before; // outside the capture
        std::function<void()> body;
    };
    const std::vector<Case> cases = {
        {"list compiled, never called", [] {},
         [] {
             // The body is compiled but draws nothing, unlike list 2 of everyKindOfCall, which is
             // executed at once.
             glNewList(1, GL_COMPILE);
             points({1.0f}, 0.0f);
             glEndList();
         }},
        {"list called, compiled before the capture",
         [] {
             // The list exists when the capture calls it, but its body was sent too early to be in
             // the trace, so a replay would have nothing to compile.
             glNewList(5, GL_COMPILE);
             points({1.0f}, 0.0f);
             glEndList();
         },
         [] { glCallList(5); }},
        {"colour changed inside a batch", [] {},
         [] {
             // An op holds a batch as one range of vertices, with no place for a colour that
             // changes between the first and the second.
             glBegin(GL_POINTS);
             glVertex3f(0.0f, 0.0f, 0.0f);
             glColor3f(1.0f, 0.0f, 0.0f);
             glVertex3f(1.0f, 0.0f, 0.0f);
             glEnd();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears lists left by the case before, so that each case fails for its own reason.
        fakegl::reset();
        c.before();
        std::vector<float> vertices;
        EXPECT_THROW(trace::capture(c.body, vertices), std::runtime_error);
    }
}

TEST(Trace, FileKeepsEveryOpAndVertex)
{
    trace::Trace recorded = trace::recordProgram("2 3 4 0.5 -1", 500, 500);
    const std::string path =
        ::testing::TempDir() + "conics_trace_test.trace";
    trace::save(recorded, path);
    const trace::Trace loaded = trace::load(path);
    // The trace is in memory by now; removing the file before the checks keeps a failed ASSERT
    // from leaving it behind.
    std::remove(path.c_str());
    EXPECT_EQ(loaded.vertices, recorded.vertices);
    ASSERT_EQ(loaded.frame.size(), recorded.frame.size());
    for (std::size_t i = 0; i < loaded.frame.size(); ++i) {
        EXPECT_EQ(loaded.frame[i].code, recorded.frame[i].code);
        EXPECT_EQ(loaded.frame[i].args, recorded.frame[i].args);
        // first and count are the op's range in the vertices, so they hold only because the
        // vertices compared equal above.
        EXPECT_EQ(loaded.frame[i].first, recorded.frame[i].first);
        EXPECT_EQ(loaded.frame[i].count, recorded.frame[i].count);
    }
    EXPECT_EQ(loaded.setup.size(), recorded.setup.size());
    // A file that cannot be opened must throw, not give an empty trace that would replay as a
    // frame without work.
    EXPECT_THROW(trace::load(::testing::TempDir() + "no_such.trace"),
                 std::runtime_error);
}

} // namespace
