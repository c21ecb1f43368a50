// Where -o FILE writes, on POSIX systems. A symbolic link is followed to
// the file it names (a dangling one too, which makes that file); a regular
// file is replaced through a temporary file in its own folder (a rename
// only replaces in one step within one file system), which gets the old
// file's permission bits and, where the user may set them, its owner and
// group, or the usual permissions for a new file; the temporary file is
// flushed to disk, then renamed over the old one. A hard link is not
// followed: the name given is what is replaced. Anything else that exists
// (a character device, a FIFO, a socket: /dev/stdout, /dev/null) is
// written straight into. A regular file the user may not write and a
// folder are refused, and nothing changes. SIGINT, SIGTERM, SIGHUP and
// SIGPIPE while the temporary file exists remove it, then end the program
// as the signal would have.
#include "figure/output_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "figure/output_messages.h"
#include "figure/output_names.h"

namespace {

constexpr mode_t NEW_FILE_MODE = 0666; // less the umask
constexpr mode_t PERMISSION_BITS = 07777;
constexpr int MOST_LINKS = 40;          // the kernel's own limit
const int CLEANED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr std::size_t SIGNAL_COUNT =
    sizeof CLEANED_SIGNALS / sizeof CLEANED_SIGNALS[0];

std::string systemError(int error) { return std::strerror(error); }

bool writeAll(int fd, const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// --- the temporary file and the signals that end the program ----------

// Read by the signal handler: only a flag and a fixed buffer.
volatile std::sig_atomic_t temporaryExists = 0;
char temporaryName[PATH_MAX];

extern "C" void removeTemporaryAndEnd(int signal)
{
    if (temporaryExists)
        ::unlink(temporaryName);
    std::signal(signal, SIG_DFL);
    ::raise(signal); // delivered, with its usual effect, on return
}

class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : CLEANED_SIGNALS)
            sigaddset(&set, signal);
        sigprocmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t before_;
};

// The temporary file beside `target`: made, and removed again unless it
// was renamed; while it exists the signals above remove it first. A
// signal that the program was started with ignored stays ignored.
class Temporary {
public:
    explicit Temporary(const std::string &target)
    {
        const std::string pattern =
            inFolder(directoryOf(target), TEMPORARY_PREFIX) + "XXXXXX";
        if (pattern.size() >= sizeof temporaryName) {
            error_ = ENAMETOOLONG;
            return;
        }
        SignalsHeld held;
        struct sigaction clean;
        std::memset(&clean, 0, sizeof clean);
        clean.sa_handler = removeTemporaryAndEnd;
        sigemptyset(&clean.sa_mask);
        for (std::size_t i = 0; i < SIGNAL_COUNT; ++i) {
            sigaction(CLEANED_SIGNALS[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN)
                sigaction(CLEANED_SIGNALS[i], &clean, nullptr);
        }
        installed_ = true;
        std::memcpy(temporaryName, pattern.c_str(), pattern.size() + 1);
        fd_ = ::mkstemp(temporaryName);
        error_ = errno;
        temporaryExists = fd_ >= 0;
    }

    ~Temporary()
    {
        if (fd_ >= 0)
            ::close(fd_);
        SignalsHeld held;
        if (temporaryExists)
            ::unlink(temporaryName);
        temporaryExists = 0;
        for (std::size_t i = 0; installed_ && i < SIGNAL_COUNT; ++i)
            sigaction(CLEANED_SIGNALS[i], &previous_[i], nullptr);
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }

    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

    bool renameOver(const std::string &target)
    {
        SignalsHeld held;
        if (::rename(temporaryName, target.c_str()) != 0)
            return false;
        temporaryExists = 0;
        return true;
    }

private:
    int fd_ = -1;
    int error_ = 0;
    bool installed_ = false; // the handlers below are to be put back
    struct sigaction previous_[SIGNAL_COUNT];
};

// The old file's owner and group where the user may set them (root may,
// a member of the group may set the group), then its permission bits;
// a new file gets the usual permissions.
bool takeOver(int fd, const struct stat *old)
{
    if (!old) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, NEW_FILE_MODE & ~mask) == 0;
    }
    if (::fchown(fd, old->st_uid, old->st_gid) != 0 &&
        ::fchown(fd, uid_t(-1), old->st_gid) != 0) {
        // Neither can be set: the file becomes the user's, as cp makes it.
    }
    return ::fchmod(fd, old->st_mode & PERMISSION_BITS) == 0;
}

bool replaceRegular(const std::string &path, const std::string &target,
                    const struct stat *old, const std::string &text,
                    std::string &message)
{
    Temporary temporary(target);
    if (temporary.fd() < 0) {
        message = failure(path, temporary.error() == ENOENT
                                    ? noFolder(target)
                                    : systemError(temporary.error()));
        return false;
    }
    if (!(takeOver(temporary.fd(), old) &&
          writeAll(temporary.fd(), text) && ::fsync(temporary.fd()) == 0)) {
        message = failure(path, systemError(errno));
        return false;
    }
    if (!temporary.close() || !temporary.renameOver(target)) {
        message = failure(path, systemError(errno));
        return false;
    }
    return true;
}

int connectSocket(const std::string &path)
{
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address),
                  sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// A device, a FIFO or a socket: written into as it is.
bool writeInto(const std::string &path, const struct stat &info,
               const std::string &text, std::string &message)
{
    const int fd = S_ISSOCK(info.st_mode)
                       ? connectSocket(path)
                       : ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        message = failure(path, systemError(errno));
        return false;
    }
    bool ok = writeAll(fd, text);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        message = failure(path, systemError(error));
    return ok;
}

// The name a chain of symbolic links ends in, whether or not a file of
// that name exists yet; false, with errno set, when a link cannot be read
// or the chain does not end.
bool endOfLinks(const std::string &path, std::string &name)
{
    name = path;
    for (int hop = 0; hop < MOST_LINKS; ++hop) {
        struct stat info;
        if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(name.c_str(), target, sizeof target);
        if (n < 0)
            return false;
        if (std::size_t(n) >= sizeof target) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string next(target, std::size_t(n));
        name = next[0] == '/' ? next : inFolder(directoryOf(name), next);
    }
    errno = ELOOP;
    return false;
}

} // namespace

bool writeWhole(const std::string &path, const std::string &text,
                std::string &message)
{
    struct stat info;
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            message = failure(path, IS_A_FOLDER);
            return false;
        }
        if (!S_ISREG(info.st_mode))
            return writeInto(path, info, text, message);
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            message = failure(path, errno == EACCES || errno == EPERM
                                        ? NOT_WRITABLE
                                        : systemError(errno));
            return false;
        }
        // Where the file itself lives, past every link.
        char *real = ::realpath(path.c_str(), nullptr);
        if (!real) {
            message = failure(path, systemError(errno));
            return false;
        }
        const std::string target(real);
        std::free(real);
        return replaceRegular(path, target, &info, text, message);
    }
    if (errno != ENOENT) {
        message = failure(path, systemError(errno));
        return false;
    }
    std::string target;
    if (!endOfLinks(path, target)) {
        message = failure(path, systemError(errno));
        return false;
    }
    return replaceRegular(path, target, nullptr, text, message);
}
