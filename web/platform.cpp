// How the program meets the page: standard input comes from the page a line
// at a time (typed in its console panel, or a link's `answers` line by
// line), read with the Linux build's number rules; the end of the dialogue
// and each frame drawn are announced to the page; exit ends the program for
// real. Standard output reaches the page byte by byte through Module.stdout
// (see page/start.js).
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <streambuf>

#include "desktop_numbers.h"
#include "frame_hooks.h"

namespace {

// Waits, without blocking the browser, until the page has input: copies up
// to `capacity` bytes into `buffer` and returns their number, or 0 at the
// end of the input.
EM_ASYNC_JS(int, readPageInput, (char *buffer, int capacity), {
    const bytes = await Module.conicsInput.read(capacity);
    if (!bytes || bytes.length == 0)
        return 0;
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

EM_JS(void, announceDialogueEnd, (), {
    if (Module.conicsDialogueEnded)
        Module.conicsDialogueEnded();
});

EM_JS(void, announceFrame, (double heapBytes), {
    if (Module.conicsFrameDrawn)
        Module.conicsFrameDrawn(heapBytes);
});

EM_JS(void, announceOutOfMemory, (double heapBytes), {
    if (Module.conicsOutOfMemory)
        Module.conicsOutOfMemory(heapBytes);
});

// What the program has written so far goes to the page now.
void flushOutput()
{
    std::cout.flush();
    std::fflush(stdout);
}

// The wasm heap's size now, in bytes.
double heapBytes()
{
    constexpr double PAGE_BYTES = 65536.0;
    return double(__builtin_wasm_memory_size(0)) * PAGE_BYTES;
}

// Called when the browser gives no more memory: the page is told, then the
// program aborts (and the page says why, in page/start.js).
[[noreturn]] void outOfMemory()
{
    flushOutput();
    announceOutOfMemory(heapBytes());
    std::abort();
}

// std::cin's buffer: refilled from the page whenever it runs dry.
class PageInput : public std::streambuf {
protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        flushOutput();
        const int count = readPageInput(buffer, int(sizeof buffer));
        if (count <= 0)
            return traits_type::eof();
        setg(buffer, buffer, buffer + count);
        return traits_type::to_int_type(*gptr());
    }

private:
    char buffer[1024];
};

PageInput pageInput;

// Runs before main, after the standard streams exist.
struct InstallPageInput {
    InstallPageInput()
    {
        std::cin.rdbuf(&pageInput);
        readNumbersAsDesktop(std::cin);
        std::set_new_handler(outOfMemory);
    }
} installPageInput;

} // namespace

extern "C" {

// What emscripten's glutMainLoop does, but without its closing throw of
// "unwind": main resumed after the dialogue's last read has nobody above it
// to catch that, and the browser would report it as an uncaught exception.
// main returns instead, and the runtime lives on for GLUT's callbacks.
void webMainLoop(void)
{
    flushOutput();
    announceDialogueEnd();
    glutReshapeWindow(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    glutPostRedisplay();
}

// Each frame, once shown, is announced to the page (its tests wait for it).
void __real_glutSwapBuffers(void);
void __wrap_glutSwapBuffers(void)
{
    __real_glutSwapBuffers();
    frameShown();
    announceFrame(heapBytes());
}

// Every exit of the program (q): the runtime would stay alive after a plain
// exit, so it is ended here and the page hears of it through Module.onExit.
void __real_exit(int status);
[[noreturn]] void __wrap_exit(int status)
{
    flushOutput();
    std::fflush(stderr);
    emscripten_force_exit(status);
    __real_exit(status);
}

} // extern "C"
