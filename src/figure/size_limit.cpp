// SIGXFSZ turned into EFBIG while the figure is written.
#include "figure/size_limit.h"

#include <csignal>
#include <cstring>

#ifdef SIGXFSZ
#include <unistd.h>
#endif

namespace {

void (*volatile endingCleanup)() = nullptr;

#ifdef SIGXFSZ
// The system sends the signal for the limit as if from the program itself.
extern "C" void onFileSize(int signal, siginfo_t *info, void *)
{
    if (info && info->si_code == SI_USER && info->si_pid == ::getpid())
        return; // the write returns EFBIG
    if (endingCleanup)
        endingCleanup();
    ::signal(signal, SIG_DFL);
    ::raise(signal); // delivered, with its usual effect, on return
}
#endif

} // namespace

void setEndingCleanup(void (*cleanup)()) { endingCleanup = cleanup; }

FileSizeLimitReported::FileSizeLimitReported()
{
#ifdef SIGXFSZ
    struct sigaction before;
    if (sigaction(SIGXFSZ, nullptr, &before) != 0 ||
        (before.sa_flags & SA_SIGINFO) || before.sa_handler != SIG_DFL)
        return;
    struct sigaction catching;
    std::memset(&catching, 0, sizeof catching);
    catching.sa_sigaction = onFileSize;
    catching.sa_flags = SA_SIGINFO;
    sigemptyset(&catching.sa_mask);
    catching_ = sigaction(SIGXFSZ, &catching, nullptr) == 0;
#endif
}

FileSizeLimitReported::~FileSizeLimitReported()
{
#ifdef SIGXFSZ
    if (catching_)
        std::signal(SIGXFSZ, SIG_DFL);
#endif
}
