// POSIX: where -o's name leads, followed once. The name is walked one
// entry at a time from the current folder (or the root), each folder held
// open and each symbolic link read once and followed by its text, as the
// kernel follows it; the walk ends in the folder that holds the final
// entry, held open, and the entry's name in it. Everything done to the
// target afterwards goes through that folder's descriptor and that name,
// so a link changed meanwhile changes nothing, and no path is ever turned
// into an absolute one (no realpath, no length limit but the kernel's).
#ifndef CONICS_FIGURE_OUTPUT_TARGET_H
#define CONICS_FIGURE_OUTPUT_TARGET_H

#include <string>

#include <sys/stat.h>
#include <sys/types.h>

// A file descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor &&other) noexcept;
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

enum class TargetKind {
    New,     // no entry of that name yet: a file is to be made
    Regular, // a regular file, to be replaced
    Other,   // a FIFO, a device, a socket, or what one of the kernel's own
             // links (/proc/self/fd/1) leads to: written straight into
    Folder,  // the name is a folder: refused
};

struct OutputTarget {
    TargetKind kind = TargetKind::New;
    Descriptor folder;      // holds the entry (New, Regular, Other)
    std::string folderName; // the folder as the walk spelt it, for messages
    std::string name;       // the entry's name in `folder`
    Descriptor entry;       // the entry itself, not opened for I/O
    struct stat info {};    // the entry's (Regular, Other)
    bool throughKernelLink = false; // reached through a link of /proc
};

// Why the walk stopped: the system's error and the name it concerns, as
// the walk spelt it.
struct WalkFailure {
    enum class Step {
        Folder,       // a folder of the path is missing, closed or not one
        Link,         // a link may not be followed, or the chain is too long
        Name,         // anything else (a name too long, ...)
    };
    int error = 0;
    Step step = Step::Name;
    std::string where;
};

// Walks the path; false with the failure when it leads nowhere.
bool findOutputTarget(const std::string &path, OutputTarget &target,
                      WalkFailure &failure);

// The rule of Linux's fs.protected_symlinks, which the walk keeps since it
// follows links itself: with the protection on, a link in a sticky folder
// that anyone may write is followed only by its owner, or when the folder
// and the link have the same owner.
bool mayFollowLink(bool protectedLinks, mode_t folderMode, uid_t folderOwner,
                   uid_t linkOwner, uid_t follower);

#endif
