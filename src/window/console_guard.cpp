// Start-up guard for the console: closed standard streams are reopened on
// the null device, and a broken pipe on the console is not fatal.
#include "window/console_guard.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace {

#ifndef _WIN32
constexpr const char *NULL_DEVICE = "/dev/null";
constexpr int STANDARD_STREAMS = 3; // descriptors 0, 1 and 2

bool isClosed(int fd)
{
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// Called in order 0, 1, 2, so the lower ones are open and open() hands
// out exactly this descriptor; dup2 covers any other case.
void reopenOnNullDevice(int fd)
{
    const int opened = open(NULL_DEVICE, O_RDWR);
    if (opened < 0 || opened == fd)
        return;
    dup2(opened, fd);
    close(opened);
}
#endif

} // namespace

void guardConsole()
{
#ifndef _WIN32
    for (int fd = 0; fd < STANDARD_STREAMS; ++fd)
        if (isClosed(fd))
            reopenOnNullDevice(fd);
    // The window is the program's main output: a console whose reader has
    // gone is written no more (std::cout keeps its failure state), and the
    // drawing goes on.
    std::signal(SIGPIPE, SIG_IGN);
#endif
}
