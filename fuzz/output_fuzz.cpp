// Fuzz target: conics-figure's -o writer (writeWhole) in a private folder.
// The input lays out the folder (files, folders, symbolic links and hard
// links, with their modes and owners), then names the -o target; the
// writer runs with the private folder as the current folder, with an
// unnamed or a named temporary file, as root or, when the target runs as
// root, half the time as an unprivileged user (so that modes matter). The target aborts when a promise is broken:
//   - nothing outside the private folder changes (a folder beside it holds
//     files and a link back into it);
//   - no temporary name (".conics-figure-...") is left anywhere;
//   - a file the kernel would not open for writing is refused;
//   - a refusal changes nothing at all, and its message is one line of the
//     program's own;
//   - a write puts the figure where the kernel's own open of the same name
//     reads it, keeps a replaced file's permission bits, and changes no
//     other entry of the folder.
// Every name the input can spell stays inside the private folder: its
// names are a few letters, "." and "/", and an absolute link or target
// starts with the folder's own path, so that anything written outside it
// is the writer's fault.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "figure/output_file.h"
#include "figure/temporary_file.h"
#include "svg_check.h"

namespace {

const char *const NAMES[] = {"a", "b", "c.svg", "d", "."};
constexpr std::size_t NAME_COUNT = sizeof NAMES / sizeof NAMES[0];
constexpr int MOST_ENTRIES = 8;
constexpr int MOST_NAMES = 5; // in one spelt path
const mode_t FILE_MODES[] = {0644, 0444, 0600, 0666, 0755, 0000, 0640, 0200};
const mode_t FOLDER_MODES[] = {0755, 0555, 0777, 01777, 0700, 0311};
constexpr uid_t NOBODY = 65534;
const std::string TEMPORARY_PREFIX = ".conics-figure-";
const std::string MESSAGE_START = "conics-figure: ";
const std::string FIGURE = "<svg>the new figure</svg>\n";
const std::string OLD = "the old figure\n";
// Where the folders go: memory, if the system has it there (no fsync
// waits for a disk).
const char *const BASES[] = {"/dev/shm", "/tmp"};

std::string base, box, outside;

struct Entry {
    mode_t type = 0, mode = 0;
    uid_t owner = 0;
    ino_t inode = 0;
    std::string content; // a file's bytes, a link's text
};
using Snapshot = std::map<std::string, Entry>;

// Everything under `folder`, links not followed.
void snap(const std::string &folder, const std::string &shown, Snapshot &out)
{
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent *item = ::readdir(listing)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        const std::string key = shown.empty() ? name : shown + "/" + name;
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0)
            continue;
        Entry &e = out[key];
        e.type = info.st_mode & S_IFMT;
        e.mode = info.st_mode & 07777;
        e.owner = info.st_uid;
        e.inode = info.st_ino;
        if (S_ISLNK(info.st_mode)) {
            char text[4096];
            const ssize_t n = ::readlink(path.c_str(), text, sizeof text);
            e.content.assign(text, n > 0 ? std::size_t(n) : 0);
        } else if (S_ISREG(info.st_mode)) {
            if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
                char chunk[4096];
                std::size_t n;
                while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
                    e.content.append(chunk, n);
                std::fclose(f);
            }
        } else if (S_ISDIR(info.st_mode)) {
            snap(path, key, out);
        }
    }
    ::closedir(listing);
}

Snapshot snapshot(const std::string &folder)
{
    Snapshot out;
    snap(folder, "", out);
    return out;
}

int removeOne(const char *path, const struct stat *, int, FTW *)
{
    return ::remove(path) == 0 ? 0 : -1;
}

void empty(const std::string &folder)
{
    ::chmod(folder.c_str(), 0755);
    // Folders the input closed must open again to be emptied.
    Snapshot inside = snapshot(folder);
    for (const auto &[name, entry] : inside)
        if (entry.type == S_IFDIR)
            ::chmod((folder + "/" + name).c_str(), 0755);
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    std::vector<std::string> names;
    while (const dirent *item = ::readdir(listing))
        if (std::strcmp(item->d_name, ".") && std::strcmp(item->d_name, ".."))
            names.push_back(folder + "/" + item->d_name);
    ::closedir(listing);
    for (const std::string &name : names)
        ::nftw(name.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

[[noreturn]] void fail(const std::string &what, const std::string &path)
{
    std::fprintf(stderr, "output_fuzz: %s\n-o '%s' in %s\n", what.c_str(),
                 path.c_str(), box.c_str());
    for (const auto &[name, e] : snapshot(box))
        std::fprintf(stderr, "  %s %o %o uid %u '%s'\n", name.c_str(),
                     unsigned(e.type >> 12), unsigned(e.mode),
                     unsigned(e.owner), e.content.c_str());
    std::abort();
}

// The input, a byte at a time; zeros once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : d_(data), n_(size) {}
    unsigned next() { return i_ < n_ ? d_[i_++] : 0; }

private:
    const std::uint8_t *d_;
    std::size_t n_, i_ = 0;
};

// A path spelt from the input: its names, and by its first byte whether
// it starts at the private folder's own absolute path, doubles its
// slashes, ends in a slash.
std::string spell(Bytes &in, bool mayEndInSlash)
{
    const unsigned form = in.next();
    const int count = 1 + int(form >> 4) % MOST_NAMES;
    std::string path = (form & 1) ? box + "/" : "";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            path += (form & 2) ? "//" : "/";
        path += NAMES[in.next() % NAME_COUNT];
    }
    if (mayEndInSlash && (form & 4))
        path += "/";
    return path;
}

void lay(Bytes &in)
{
    const int count = int(in.next()) % (MOST_ENTRIES + 1);
    std::string lastFile;
    for (int i = 0; i < count; ++i) {
        const unsigned kind = in.next();
        const std::string name = box + "/" + spell(in, false);
        const unsigned mode = in.next();
        const uid_t owner = (mode & 0x80) ? 0 : NOBODY;
        switch (kind % 4) {
        case 0: {
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL,
                                  0600);
            if (fd < 0)
                break;
            if (::write(fd, OLD.data(), OLD.size()) < 0) {
            }
            ::close(fd);
            ::chown(name.c_str(), owner, owner);
            ::chmod(name.c_str(), FILE_MODES[mode % 8]);
            lastFile = name;
            break;
        }
        case 1:
            if (::mkdir(name.c_str(), 0700) == 0) {
                ::chown(name.c_str(), owner, owner);
                ::chmod(name.c_str(),
                        FOLDER_MODES[mode % (sizeof FOLDER_MODES /
                                             sizeof FOLDER_MODES[0])]);
            }
            break;
        case 2:
            if (::symlink(spell(in, true).c_str(), name.c_str()) == 0)
                ::lchown(name.c_str(), owner, owner);
            break;
        case 3:
            if (!lastFile.empty())
                ::link(lastFile.c_str(), name.c_str());
            break;
        }
    }
    ::chmod(box.c_str(), FOLDER_MODES[in.next() % 3]); // 755, 555 or 777
}

void noTemporaryLeft(const Snapshot &now, const std::string &path)
{
    for (const auto &[name, entry] : now) {
        const std::size_t slash = name.rfind('/');
        const std::string last =
            slash == std::string::npos ? name : name.substr(slash + 1);
        if (last.compare(0, TEMPORARY_PREFIX.size(), TEMPORARY_PREFIX) == 0)
            fail("a temporary name is left: " + name, path);
    }
}

// The entry of the private folder that the kernel's open of `path`
// reaches, relative to the folder; empty if none.
std::string reachedEntry(const std::string &path)
{
    char *real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return "";
    std::string reached(real);
    std::free(real);
    char *folder = ::realpath(box.c_str(), nullptr);
    const std::string prefix = std::string(folder ? folder : "") + "/";
    std::free(folder);
    return reached.compare(0, prefix.size(), prefix) == 0
               ? reached.substr(prefix.size())
               : "";
}

void checkWrite(const std::string &path, const Snapshot &before,
                const Snapshot &after)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        fail("written, but the kernel cannot open the name", path);
    std::string read;
    char chunk[256];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
        read.append(chunk, std::size_t(n));
    ::close(fd);
    if (read != FIGURE)
        fail("written, but the name does not lead to the figure", path);
    const std::string target = reachedEntry(path);
    if (target.empty())
        fail("written outside the private folder", path);
    const auto old = before.find(target);
    const auto now = after.find(target);
    if (old != before.end() && now != after.end() &&
        old->second.type == S_IFREG && now->second.mode != old->second.mode)
        fail("the replaced file's mode changed", path);
    for (const auto &[name, entry] : before) {
        if (name == target)
            continue;
        const auto still = after.find(name);
        if (still == after.end() || still->second.type != entry.type ||
            still->second.content != entry.content ||
            still->second.mode != entry.mode)
            fail("another entry changed: " + name, path);
    }
    for (const auto &[name, entry] : after)
        if (name != target && before.find(name) == before.end())
            fail("an entry appeared: " + name, path);
}

bool same(const Snapshot &a, const Snapshot &b)
{
    if (a.size() != b.size())
        return false;
    for (const auto &[name, entry] : a) {
        const auto other = b.find(name);
        if (other == b.end() || other->second.type != entry.type ||
            other->second.mode != entry.mode ||
            other->second.inode != entry.inode ||
            other->second.owner != entry.owner ||
            other->second.content != entry.content)
            return false;
    }
    return true;
}

std::string makeBase()
{
    for (const char *place : BASES) {
        std::string pattern = std::string(place) + "/conics-output-fuzz-XXXXXX";
        if (::mkdtemp(&pattern[0]))
            return pattern;
    }
    std::perror("output_fuzz: no private folder");
    std::abort();
}

void makeOutside()
{
    ::mkdir(outside.c_str(), 0755);
    for (const char *name : {"a", "c.svg"}) {
        const std::string path = outside + "/" + name;
        std::FILE *f = std::fopen(path.c_str(), "wb");
        std::fputs(OLD.c_str(), f);
        std::fclose(f);
        ::chmod(path.c_str(), 0666);
    }
    ::symlink("../box/a", (outside + "/into-box").c_str());
}

Snapshot outsideBefore;

int openDescriptors()
{
    int count = 0;
    if (DIR *listing = ::opendir("/proc/self/fd")) {
        while (::readdir(listing))
            ++count;
        ::closedir(listing);
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    base = makeBase();
    ::chmod(base.c_str(), 0755);
    box = base + "/box";
    outside = base + "/outside";
    ::mkdir(box.c_str(), 0755);
    ::chown(box.c_str(), NOBODY, NOBODY);
    makeOutside();
    outsideBefore = snapshot(base);
    outsideBefore.erase("box");
    std::atexit([] {
        empty(base);
        ::rmdir(base.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    empty(box);
    Bytes in(data, size);
    const unsigned how = in.next();
    const bool unprivileged = (how & 1) && ::geteuid() == 0;
    useNamedTemporaryFiles(how & 2); // as where the system has no unnamed
    lay(in);
    const std::string path = spell(in, true);
    const Snapshot before = snapshot(box);

    if (::chdir(box.c_str()) != 0)
        fail("cannot enter the private folder", path);
    const int descriptors = openDescriptors();
    if (unprivileged) {
        ::setfsgid(NOBODY);
        ::setfsuid(NOBODY);
    }
    // What the kernel says of writing into the name as it stands: a file
    // it would not open for writing must be refused.
    const int probe = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    const bool closedFile = probe < 0 && errno == EACCES;
    if (probe >= 0)
        ::close(probe);
    std::string message;
    const bool written = writeWhole(path, FIGURE, message);
    if (unprivileged) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    if (openDescriptors() != descriptors)
        fail("a descriptor was left open", path);
    ::chmod(box.c_str(), 0755);
    const Snapshot after = snapshot(box);

    Snapshot outsideNow = snapshot(base);
    for (auto it = outsideNow.begin(); it != outsideNow.end();)
        it = it->first.compare(0, 4, "box/") == 0 || it->first == "box"
                 ? outsideNow.erase(it)
                 : std::next(it);
    if (!same(outsideNow, outsideBefore))
        fail("something outside the private folder changed", path);
    noTemporaryLeft(after, path);
    if (written && closedFile && before.count(reachedEntry(path)))
        fail("wrote a file the user may not write", path);
    if (written) {
        checkWrite(path, before, after);
    } else {
        if (message.compare(0, MESSAGE_START.size(), MESSAGE_START) != 0 ||
            !lineProblem(message).empty())
            fail("refused without one line of the program's: " + message,
                 path);
        if (!same(after, before))
            fail("refused, but the folder changed: " + message, path);
    }
    if (::chdir("/") != 0)
        std::abort();
    return 0;
}
