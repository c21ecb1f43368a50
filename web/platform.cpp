// How the program meets the page: standard input comes from the page a line
// at a time (typed in its console panel, or the whole text of a link's
// `answers` at once), the end of the dialogue is announced so the page can
// offer its link, and exit ends the program for real. Standard output
// reaches the page byte by byte through Module.stdout (see page/page.js).
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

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

// What the program has written so far goes to the page now.
void flushOutput()
{
    std::cout.flush();
    std::fflush(stdout);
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
    InstallPageInput() { std::cin.rdbuf(&pageInput); }
} installPageInput;

} // namespace

extern "C" {

void webMainLoop(void)
{
    flushOutput();
    announceDialogueEnd();
    glutMainLoop();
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
