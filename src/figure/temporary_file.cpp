// The temporary file beside -o's target: unnamed where the system can, or
// named and removed by any signal that ends the program.
#include "figure/temporary_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "figure/output_names.h"
#include "figure/size_limit.h"

namespace {

constexpr mode_t PRIVATE_MODE = 0600; // until the file gets its own mode
constexpr int MOST_TRIES = 100;       // temporary names tried before giving up
constexpr int RANDOM_LETTERS = 6;     // after the prefix: ".conics-figure-XXXXXX"
const char *const LETTERS =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t LETTER_COUNT = 62;
const char *const OWN_DESCRIPTORS = "/proc/self/fd/";

const int ENDING_SIGNALS[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,
    SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

bool namedOnly = false;

// Read by the signal handler: only a flag, a descriptor and a fixed
// buffer.
volatile std::sig_atomic_t temporaryNamed = 0;
int temporaryFolder = -1;
char temporaryName[64];

void removeTemporaryName()
{
    if (temporaryNamed)
        ::unlinkat(temporaryFolder, temporaryName, 0);
}

extern "C" void removeTemporaryAndEnd(int signal)
{
    removeTemporaryName();
    ::signal(signal, SIG_DFL);
    ::raise(signal); // delivered, with its usual effect, on return
}

// The signals that end the program, held back while it lives.
class SignalsHeld {
public:
    SignalsHeld()
    {
        const sigset_t set = endingSignals();
        sigprocmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t before_;
};

// While a named temporary file exists: the handler above for every ending
// signal still at its default.
class Handlers {
public:
    void install()
    {
        struct sigaction clean;
        std::memset(&clean, 0, sizeof clean);
        clean.sa_handler = removeTemporaryAndEnd;
        sigemptyset(&clean.sa_mask);
        const sigset_t set = endingSignals();
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction before;
            if (sigismember(&set, signal) != 1 ||
                sigaction(signal, nullptr, &before) != 0 ||
                before.sa_handler != SIG_DFL ||
                (before.sa_flags & SA_SIGINFO))
                continue;
            sigaction(signal, &clean, nullptr);
            taken_[signal] = true;
        }
    }

    void remove()
    {
        struct sigaction original;
        std::memset(&original, 0, sizeof original);
        original.sa_handler = SIG_DFL;
        sigemptyset(&original.sa_mask);
        for (int signal = 1; signal < NSIG; ++signal)
            if (taken_[signal]) {
                sigaction(signal, &original, nullptr);
                taken_[signal] = false;
            }
    }

private:
    bool taken_[NSIG] = {};
};

Handlers handlers;

std::string randomName()
{
    static std::random_device device;
    static std::mt19937 letters(device());
    std::string name = TEMPORARY_PREFIX;
    std::uniform_int_distribution<std::size_t> pick(0, LETTER_COUNT - 1);
    for (int i = 0; i < RANDOM_LETTERS; ++i)
        name += LETTERS[pick(letters)];
    return name;
}

std::string ownDescriptor(int fd)
{
    return OWN_DESCRIPTORS + std::to_string(fd);
}

// What says the system has no unnamed files here (an old kernel reads
// O_TMPFILE as O_DIRECTORY).
bool notSupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL ||
           error == ENOTSUP;
}

} // namespace

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : ENDING_SIGNALS)
        sigaddset(&set, signal);
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        sigaddset(&set, signal);
#endif
    return set;
}

void useNamedTemporaryFiles(bool named) { namedOnly = named; }

TemporaryFile::TemporaryFile(int folder) : folder_(folder)
{
    if (!namedOnly && makeUnnamed())
        return;
    if (fd_ < 0 && (namedOnly || notSupported(error_)))
        makeNamed();
}

TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    removeName();
}

bool TemporaryFile::makeUnnamed()
{
#ifdef O_TMPFILE
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                   PRIVATE_MODE);
    error_ = fd_ < 0 ? errno : 0;
    unnamed_ = fd_ >= 0;
    return unnamed_;
#else
    error_ = EOPNOTSUPP;
    return false;
#endif
}

bool TemporaryFile::makeNamed()
{
    SignalsHeld held;
    handlers.install();
    for (int i = 0; i < MOST_TRIES; ++i) {
        name_ = randomName();
        fd_ = ::openat(folder_, name_.c_str(),
                       O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                       PRIVATE_MODE);
        error_ = fd_ < 0 ? errno : 0;
        if (fd_ >= 0 || error_ != EEXIST)
            break;
    }
    if (fd_ < 0) {
        handlers.remove();
        return false;
    }
    named_ = true;
    setEndingCleanup(removeTemporaryName);
    temporaryFolder = folder_;
    std::snprintf(temporaryName, sizeof temporaryName, "%s", name_.c_str());
    temporaryNamed = 1;
    return true;
}

void TemporaryFile::removeName()
{
    if (!named_)
        return;
    SignalsHeld held;
    ::unlinkat(folder_, name_.c_str(), 0);
    named_ = false;
    temporaryNamed = 0;
    handlers.remove();
}

// Gives the unnamed file the name, which must not exist yet.
bool TemporaryFile::linkAs(const std::string &name)
{
    if (::linkat(AT_FDCWD, ownDescriptor(fd_).c_str(), folder_, name.c_str(),
                 AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc the system may still link the descriptor itself.
    const int error = errno;
    if (error != ENOENT || ::access(OWN_DESCRIPTORS, F_OK) == 0)
        return false;
    return ::linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH) == 0;
}

bool TemporaryFile::replace(const std::string &name)
{
    if (named_) {
        if (::close(fd_) != 0) {
            fd_ = -1;
            return false;
        }
        fd_ = -1;
        SignalsHeld held;
        if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0)
            return false;
        named_ = false;
        temporaryNamed = 0;
        handlers.remove();
        return true;
    }
    // An unnamed file cannot replace an entry: it gets a name first, for
    // as long as the rename takes, with every signal that would end the
    // program held back.
    SignalsHeld held;
    for (int i = 0; i < MOST_TRIES; ++i) {
        const std::string temporary = randomName();
        if (!linkAs(temporary)) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (::renameat(folder_, temporary.c_str(), folder_, name.c_str()) ==
            0)
            return true;
        const int error = errno;
        ::unlinkat(folder_, temporary.c_str(), 0);
        errno = error;
        return false;
    }
    errno = EEXIST;
    return false;
}

bool TemporaryFile::create(const std::string &name)
{
    if (!named_)
        return linkAs(name);
    if (::close(fd_) != 0) {
        fd_ = -1;
        return false;
    }
    fd_ = -1;
    SignalsHeld held;
    int result = ::renameat2(folder_, name_.c_str(), folder_, name.c_str(),
                             RENAME_NOREPLACE);
    if (result != 0 && notSupported(errno)) {
        // No such rename here: a hard link fails as well when the name
        // exists; a file system without hard links only has the rename.
        result = ::linkat(folder_, name_.c_str(), folder_, name.c_str(), 0);
        if (result == 0)
            ::unlinkat(folder_, name_.c_str(), 0);
        else if (errno == EPERM || notSupported(errno))
            result = ::renameat(folder_, name_.c_str(), folder_,
                                name.c_str());
    }
    if (result != 0)
        return false;
    named_ = false;
    temporaryNamed = 0;
    handlers.remove();
    return true;
}
