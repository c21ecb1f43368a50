// The temporary file is made with mkstemp in the target's directory (a
// rename only replaces in one step within one file system), given the
// existing file's permissions (or the usual ones for a new file), flushed to disk, then renamed over
// the target.
#include "figure/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t NEW_FILE_MODE = 0666; // less the umask

std::string failure(const std::string &path, int error)
{
    return "conics-figure: ne mogu da upisem '" + path +
           "': " + std::strerror(error);
}

std::string directoryOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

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

// An existing file keeps its permissions; a new one gets the usual ones.
mode_t modeFor(const std::string &path)
{
    struct stat existing;
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return NEW_FILE_MODE & ~mask;
}

} // namespace

bool writeWhole(const std::string &path, const std::string &text,
                std::string &message)
{
    std::string pattern = directoryOf(path) + "/.conics-figure-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        message = failure(path, errno);
        return false;
    }
    const std::string temporary(name.data());
    bool ok = ::fchmod(fd, modeFor(path)) == 0 &&
              writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        message = failure(path, error);
    }
    return ok;
}

bool writeStandardOutput(const std::string &text, std::string &message)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        message = "conics-figure: ne mogu da pisem na standardni izlaz: " +
                  std::string(std::strerror(errno));
        return false;
    }
    return true;
}
