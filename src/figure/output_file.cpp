// The temporary file is made with mkstemp in the target's directory (a
// rename only replaces in one step within one file system), given the
// existing file's permissions (or the usual ones for a new file), flushed
// to disk, then renamed over the target. On Windows, where rename does not
// replace, MoveFileEx does; permissions stay as Windows sets them.
#include "figure/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
constexpr mode_t NEW_FILE_MODE = 0666; // less the umask
#endif

std::string failure(const std::string &path, int error)
{
    return "conics-figure: ne mogu da upisem '" + path +
           "': " + std::strerror(error);
}

std::string directoryOf(const std::string &path)
{
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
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

#ifdef _WIN32

bool preparePermissions(int fd, const std::string &)
{
    return _setmode(fd, _O_BINARY) != -1;
}

bool flushToDisk(int fd)
{
    return _commit(fd) == 0;
}

bool replaceFile(const std::string &from, const std::string &to)
{
    if (MoveFileExA(from.c_str(), to.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    errno = error == ERROR_ACCESS_DENIED       ? EACCES
            : error == ERROR_PATH_NOT_FOUND    ? ENOENT
            : error == ERROR_FILE_NOT_FOUND    ? ENOENT
                                               : EIO;
    return false;
}

#else

// An existing file keeps its permissions; a new one gets the usual ones.
bool preparePermissions(int fd, const std::string &path)
{
    struct stat existing;
    mode_t mode;
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = NEW_FILE_MODE & ~mask;
    }
    return ::fchmod(fd, mode) == 0;
}

bool flushToDisk(int fd)
{
    return ::fsync(fd) == 0;
}

bool replaceFile(const std::string &from, const std::string &to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

#endif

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
    bool ok = preparePermissions(fd, path) && writeAll(fd, text) &&
              flushToDisk(fd);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !replaceFile(temporary, path)) {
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
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY); // the same bytes as on Linux
#endif
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        message = "conics-figure: ne mogu da pisem na standardni izlaz: " +
                  std::string(std::strerror(errno));
        return false;
    }
    return true;
}
