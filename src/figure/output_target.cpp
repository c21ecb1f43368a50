// The walk of -o's name, one entry at a time through held folders.
#include "figure/output_target.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <string>

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/fsuid.h>
#endif

namespace {

// Resolves a path to a held folder and a name in it by working through a queue of names.
// findOutputTarget builds a Walk, whose constructor opens the root or the current folder, and run
// takes names off the queue until it is empty or fail clears ok_. For each name, step opens the
// entry relative to here_ and enters it, ends the walk through arrive, or hands a link to follow,
// which puts the link's own names at the front of the queue.
constexpr int MOST_LINKS = 40;             // the kernel's own limit
constexpr long PROC_FILE_SYSTEM = 0x9fa0;  // PROC_SUPER_MAGIC
const char *const PROTECTED_LINKS = "/proc/sys/fs/protected_symlinks";
// A folder, or an entry, held without being opened for reading or writing.
constexpr int HELD = O_PATH | O_CLOEXEC;

// The names between the slashes, in order.
std::deque<std::string> namesOf(const std::string &path)
{
    // Empty names are dropped: /a//b/ gives a and b. The leading and final slashes are lost here,
    // so Walk looks at them itself.
    std::deque<std::string> names;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string joined(const std::string &folder, const std::string &name)
{
    // The folder is empty while the walk is still in the current folder, so messages say a.svg and
    // not ./a.svg.
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// On unless the system says 0: Debian turns it on, and a system that
// cannot be asked is taken to have it.
bool linksProtected()
{
    std::FILE *setting = std::fopen(PROTECTED_LINKS, "r");
    if (!setting)
        return true;
    // An empty file gives EOF, which is not '0' and so counts as on.
    const int value = std::fgetc(setting);
    std::fclose(setting);
    return value != '0';
}

// The user the system checks file access for.
uid_t follower()
{
#ifdef __linux__
    return uid_t(setfsuid(uid_t(-1))); // fails, and returns the current one
#else
    return geteuid();
#endif
}

bool onProc(int folder)
{
    // A failed query counts as not on /proc, and the link is then followed by its text.
    struct statfs system;
    return ::fstatfs(folder, &system) == 0 &&
           long(system.f_type) == PROC_FILE_SYSTEM;
}

// The text of the link held by `link`, read once.
bool linkText(int link, std::string &text)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlinkat(link, "", buffer, sizeof buffer);
    if (n < 0)
        return false;
    // readlinkat cuts a long text without an error, so a full buffer may hold only part of it. The
    // errno set here is the one follow reports.
    if (std::size_t(n) >= sizeof buffer) {
        errno = ENAMETOOLONG;
        return false;
    }
    text.assign(buffer, std::size_t(n));
    return true;
}

// Good for one run: names_ is used up and arrive moves here_ away. ok_ turns false once failure_
// is filled, done_ turns true once target_ is.
class Walk {
public:
    Walk(const std::string &path, OutputTarget &target, WalkFailure &failure)
        : target_(target), failure_(failure), names_(namesOf(path)),
          folderOnly_(!path.empty() && path.back() == '/')
    {
        // PATH_MAX counts the closing null, so a path of exactly that length is already too long.
        if (path.size() >= PATH_MAX) { // as the kernel refuses it
            fail(ENAMETOOLONG, WalkFailure::Step::Name, path);
            return;
        }
        start(!path.empty() && path[0] == '/');
    }

    bool run()
    {
        while (ok_ && !names_.empty()) {
            const std::string name = names_.front();
            names_.pop_front();
            step(name);
        }
        if (ok_ && !done_) {
            // The path ends in a folder.
            target_.kind = TargetKind::Folder;
            done_ = true;
        }
        return ok_;
    }

private:
    OutputTarget &target_;
    WalkFailure &failure_;
    std::deque<std::string> names_;
    bool folderOnly_;        // the name ended in '/': it must be a folder
    Descriptor here_;        // the folder reached so far
    std::string spelt_;      // its name, as the walk spelt it
    int links_ = 0;
    bool ok_ = true, done_ = false;
    const bool protected_ = linksProtected();

    void fail(int error, WalkFailure::Step step, const std::string &where)
    {
        failure_.error = error;
        failure_.step = step;
        failure_.where = where;
        ok_ = false;
    }

    void start(bool fromRoot)
    {
        here_ = Descriptor(::open(fromRoot ? "/" : ".", HELD | O_DIRECTORY));
        spelt_ = fromRoot ? "/" : "";
        if (!here_.valid())
            fail(errno, WalkFailure::Step::Folder, fromRoot ? "/" : ".");
    }

    bool last() const { return names_.empty(); }

    void enter(Descriptor folder, const std::string &spelt)
    {
        here_ = std::move(folder);
        spelt_ = spelt;
    }

    void step(const std::string &name)
    {
        if (name == ".")
            return;
        const std::string spelt = joined(spelt_, name);
        // With O_PATH, O_NOFOLLOW opens a link itself, so fstat below sees the link and not what
        // it leads to. The name .. is opened like the others and gives the parent of the held
        // folder.
        Descriptor entry(::openat(here_.get(), name.c_str(), HELD | O_NOFOLLOW));
        if (!entry.valid()) {
            const int error = errno;
            // A missing final name is a success. If the link out holds plots/a.svg and that file
            // is missing, here_ is plots by now and the new name is a.svg.
            if (error == ENOENT && last() && !folderOnly_) {
                arrive(TargetKind::New, name, Descriptor(), nullptr);
                return;
            }
            // EACCES means that the folder being searched refused, so that folder is named and not
            // the entry.
            fail(error,
                 error == ENAMETOOLONG ? WalkFailure::Step::Name
                                       : WalkFailure::Step::Folder,
                 error == EACCES ? (spelt_.empty() ? "." : spelt_) : spelt);
            return;
        }
        struct stat info;
        if (::fstat(entry.get(), &info) != 0) {
            fail(errno, WalkFailure::Step::Name, spelt);
            return;
        }
        if (S_ISLNK(info.st_mode)) {
            follow(name, spelt, std::move(entry), info);
        } else if (S_ISDIR(info.st_mode)) {
            enter(std::move(entry), spelt);
        } else if (!last() || folderOnly_) {
            fail(ENOTDIR, WalkFailure::Step::Folder, spelt);
        } else {
            arrive(S_ISREG(info.st_mode) ? TargetKind::Regular
                                         : TargetKind::Other,
                   name, std::move(entry), &info);
        }
    }

    void arrive(TargetKind kind, const std::string &name, Descriptor entry,
                const struct stat *info)
    {
        // Reached only with names_ empty, so the loop in run ends after it. The walk gives up
        // here_ to the target and must not step again.
        target_.kind = kind;
        target_.folder = std::move(here_);
        target_.folderName = spelt_.empty() ? "." : spelt_;
        target_.name = name;
        target_.entry = std::move(entry);
        if (info)
            target_.info = *info;
        done_ = true;
    }

    void follow(const std::string &name, const std::string &spelt,
                Descriptor link, const struct stat &info)
    {
        // The fortieth link is still followed and the next one fails, which also ends a link that
        // leads to itself.
        if (++links_ > MOST_LINKS) {
            fail(ELOOP, WalkFailure::Step::Link, spelt);
            return;
        }
        struct stat folder;
        if (::fstat(here_.get(), &folder) != 0) {
            fail(errno, WalkFailure::Step::Folder, spelt_);
            return;
        }
        if (!mayFollowLink(protected_, folder.st_mode, folder.st_uid,
                           info.st_uid, follower())) {
            fail(EACCES, WalkFailure::Step::Link, spelt);
            return;
        }
        // Asked of the folder holding the link, before the text is read, since the text is of no
        // use there.
        if (onProc(here_.get())) {
            followKernelLink(name, spelt);
            return;
        }
        std::string text;
        if (!linkText(link.get(), text)) {
            fail(errno, WalkFailure::Step::Link, spelt);
            return;
        }
        if (text.empty()) {
            fail(ENOENT, WalkFailure::Step::Link, spelt);
            return;
        }
        // The link's names take its place; a link that ends in '/' (or a
        // path that does after it) names a folder.
        std::deque<std::string> names = namesOf(text);
        // Must come before the insert, which would make last() false.
        if (last() && text.back() == '/')
            folderOnly_ = true;
        // The link's names go before those still waiting: for l/x.svg, where l holds a/b, the
        // queue becomes a, b, x.svg.
        names_.insert(names_.begin(), names.begin(), names.end());
        // A relative text goes on from here_, the folder holding the link, which was not left.
        if (text[0] == '/')
            start(true);
    }

    // The links of /proc (/proc/self, /proc/self/fd/1) lead where their
    // text does not say: the kernel follows them, once.
    void followKernelLink(const std::string &name, const std::string &spelt)
    {
        // Opened without O_NOFOLLOW, so the kernel goes through to the end of the link.
        Descriptor end(::openat(here_.get(), name.c_str(), HELD));
        struct stat info;
        if (!end.valid() || ::fstat(end.get(), &info) != 0) {
            fail(errno, WalkFailure::Step::Link, spelt);
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            enter(std::move(end), spelt);
        } else if (!last() || folderOnly_) {
            fail(ENOTDIR, WalkFailure::Step::Folder, spelt);
        } else {
            // Other even when the end is a regular file. The name stays the link's own, in its
            // folder on /proc.
            arrive(TargetKind::Other, name, std::move(end), &info);
            target_.throughKernelLink = true;
        }
    }
};

} // namespace

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The source is left with -1, so just one of the two closes the number.
Descriptor::Descriptor(Descriptor &&other) noexcept : fd_(other.fd_)
{
    other.fd_ = -1;
}

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    // Without this test, assigning a descriptor to itself would close it and lose its number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool findOutputTarget(const std::string &path, OutputTarget &target,
                      WalkFailure &failure)
{
    // Closes what an earlier call left held. After a failure the target stays at these defaults,
    // whose kind is New, so the result must be checked before the kind is read.
    target = OutputTarget();
    failure = WalkFailure();
    Walk walk(path, target, failure);
    return walk.run();
}

bool mayFollowLink(bool protectedLinks, mode_t folderMode, uid_t folderOwner,
                   uid_t linkOwner, uid_t follower)
{
    // Both bits must be set for the rule to apply. In a folder of mode 1777 owned by root, user
    // 1000 may follow links owned by 1000 or root, but not one owned by 1001; with mode 0777 or
    // 0755 the owners do not matter.
    const mode_t shared = S_ISVTX | S_IWOTH;
    return !protectedLinks || (folderMode & shared) != shared ||
           linkOwner == follower || linkOwner == folderOwner;
}
