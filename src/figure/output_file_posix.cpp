// Where -o FILE writes, on POSIX systems. The name is followed once, to
// the folder that holds its final entry (output_target.h); from then on
// everything goes through that folder and that entry's name, so no link
// swapped meanwhile can make the program replace what it would refuse.
//
// A symbolic link is followed to the file it names (a dangling one too,
// which makes that file); a regular file is replaced through a temporary
// file in its own folder (temporary_file.h: a rename only replaces in one
// step within one file system), which gets the old file's permission bits
// and, where the user may set them, its owner and group, or the usual
// permissions for a new file; the temporary file is flushed to disk, then
// renamed over the old one. A new file never replaces an entry that
// appeared meanwhile. A hard link is not followed: the name given is what
// is replaced. Anything else that exists (a character device, a FIFO, a
// socket: /dev/stdout, /dev/null) is written straight into. A regular file
// the user may not write and a folder are refused, and nothing changes.
#include "figure/output_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "figure/output_messages.h"
#include "figure/output_target.h"
#include "figure/size_limit.h"
#include "figure/temporary_file.h"

namespace {

constexpr mode_t NEW_FILE_MODE = 0666; // less the umask
constexpr mode_t PERMISSION_BITS = 07777;
// Walks of the name when an entry appears or goes while the figure is
// written; past them the program gives up.
constexpr int MOST_WALKS = 3;
const char *const OWN_DESCRIPTORS = "/proc/self/fd/";

enum class Outcome { Written, Refused, WalkAgain };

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

std::string ownDescriptor(int fd)
{
    return OWN_DESCRIPTORS + std::to_string(fd);
}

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

// The reason for an error met on the walk, naming the folder or link.
std::string walkReason(const WalkFailure &failure)
{
    using Step = WalkFailure::Step;
    switch (failure.error) {
    case ENOENT:
        return failure.step == Step::Link ? systemReason(ENOENT)
                                          : missingFolder(failure.where);
    case ENOTDIR:
        return notAFolder(failure.where);
    case EACCES:
        return failure.step == Step::Link ? linkNotFollowed(failure.where)
                                          : folderClosed(failure.where);
    default:
        return systemReason(failure.error);
    }
}

// The reason for an error of the temporary file, which is made in the
// target's folder and renamed there: a refusal there is the folder's, or,
// in a sticky folder, the file's owner's.
std::string temporaryReason(int error, const OutputTarget &target)
{
    struct stat folder;
    if (error == EPERM && target.kind == TargetKind::Regular &&
        ::fstat(target.folder.get(), &folder) == 0 &&
        (folder.st_mode & S_ISVTX))
        return text(TextKey::FigureOthersInSharedFolder);
    if (error == EACCES || error == EPERM)
        return folderNotWritable(target.folderName);
    return systemReason(error);
}

// A new file, or one that replaces the regular file found.
Outcome replaceRegular(const std::string &path, OutputTarget &target,
                       const std::string &text, std::string &message)
{
    const bool exists = target.kind == TargetKind::Regular;
    if (exists && ::faccessat(target.folder.get(), target.name.c_str(), W_OK,
                              AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return Outcome::WalkAgain; // it went: a new file, then
        message = failure(path, systemReason(errno));
        return Outcome::Refused;
    }
    TemporaryFile temporary(target.folder.get());
    if (temporary.fd() < 0) {
        message = failure(path, temporaryReason(temporary.error(), target));
        return Outcome::Refused;
    }
    if (!(takeOver(temporary.fd(), exists ? &target.info : nullptr) &&
          writeAll(temporary.fd(), text) && ::fsync(temporary.fd()) == 0)) {
        message = failure(path, systemReason(errno));
        return Outcome::Refused;
    }
    const bool placed = exists ? temporary.replace(target.name)
                               : temporary.create(target.name);
    if (placed)
        return Outcome::Written;
    if (!exists && errno == EEXIST)
        return Outcome::WalkAgain; // made meanwhile: it may be refused
    message = failure(path, temporaryReason(errno, target));
    return Outcome::Refused;
}

// A socket is connected to, through the descriptor the walk holds.
int connectSocket(const OutputTarget &target)
{
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string name = ownDescriptor(target.entry.get());
    if (name.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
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

// The entry the walk found, opened for writing: through /proc from the
// descriptor held, or, without /proc, by its name in the held folder,
// which must still be the same entry.
int openFound(const OutputTarget &target, int flags)
{
    const int fd = ::open(ownDescriptor(target.entry.get()).c_str(), flags);
    if (fd >= 0 || errno != ENOENT || target.throughKernelLink ||
        ::access(OWN_DESCRIPTORS, F_OK) == 0)
        return fd;
    const int named = ::openat(target.folder.get(), target.name.c_str(),
                               flags | O_NOFOLLOW);
    struct stat now;
    if (named >= 0 && (::fstat(named, &now) != 0 ||
                       now.st_dev != target.info.st_dev ||
                       now.st_ino != target.info.st_ino)) {
        ::close(named);
        errno = EAGAIN; // another entry by now
        return -1;
    }
    return named;
}

// A device, a FIFO, a socket, or what a link of /proc leads to: written
// into as it is (a regular file that way from its start).
Outcome writeInto(const std::string &path, const OutputTarget &target,
                  const std::string &text, std::string &message)
{
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
    if (S_ISREG(target.info.st_mode))
        flags |= O_TRUNC;
    const int fd = S_ISSOCK(target.info.st_mode) ? connectSocket(target)
                                                 : openFound(target, flags);
    if (fd < 0) {
        if (errno == EAGAIN)
            return Outcome::WalkAgain;
        message = failure(path, systemReason(errno));
        return Outcome::Refused;
    }
    bool ok = writeAll(fd, text);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        message = failure(path, systemReason(error));
        return Outcome::Refused;
    }
    return Outcome::Written;
}

Outcome writeOnce(const std::string &path, const std::string &text,
                  std::string &message)
{
    OutputTarget target;
    WalkFailure stopped;
    if (!findOutputTarget(path, target, stopped)) {
        message = failure(path, walkReason(stopped));
        return Outcome::Refused;
    }
    switch (target.kind) {
    case TargetKind::Folder:
        message = failure(path, systemReason(EISDIR));
        return Outcome::Refused;
    case TargetKind::Other:
        return writeInto(path, target, text, message);
    case TargetKind::New:
    case TargetKind::Regular:
        return replaceRegular(path, target, text, message);
    }
    return Outcome::Refused;
}

} // namespace

bool writeWhole(const std::string &path, const std::string &text,
                std::string &message)
{
    FileSizeLimitReported limit;
    for (int walk = 0; walk < MOST_WALKS; ++walk) {
        switch (writeOnce(path, text, message)) {
        case Outcome::Written:
            return true;
        case Outcome::Refused:
            return false;
        case Outcome::WalkAgain:
            break;
        }
    }
    message = failure(path, ::text(TextKey::FigureChangedMeanwhile));
    return false;
}
