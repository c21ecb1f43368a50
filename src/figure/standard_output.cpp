// The figure on standard output, its bytes as they are on every system.
#include "figure/output_file.h"

#include <cerrno>
#include <cstdio>

#include "figure/message_line.h"
#include "figure/size_limit.h"
#include "geometry/program_console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

bool writeStandardOutput(const std::string &text, std::string &message)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY); // the same bytes as on Linux
#endif
    FileSizeLimitReported limit;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        message = standardOutputFailure(PROGRAM_NAME, errno);
        return false;
    }
    return true;
}
