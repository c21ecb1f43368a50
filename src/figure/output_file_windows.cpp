// Where -o FILE writes, on Windows (CMakeLists.txt builds it there). The
// names are UTF-8 inside the program and UTF-16 for the system; a
// read-only file is refused, a replaced file keeps its hidden, system and
// archive attributes, and MoveFileEx puts the new file in place.
#include "figure/output_file.h"

#include <string>

#include <windows.h>

#include "figure/output_messages.h"
#include "figure/output_names.h"
#include "figure/windows_text.h"

namespace {

std::string windowsError(DWORD error, const std::string &path)
{
    switch (error) {
    case ERROR_PATH_NOT_FOUND:
        return noFolder(path);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return "ime nije ispravno (ime datoteke ne sme sadrzati "
               "\\ / : * ? \" < > |)";
    case ERROR_ACCESS_DENIED:
        return "pristup nije dozvoljen";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "datoteku je otvorio drugi program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "disk je pun";
    case ERROR_WRITE_PROTECT:
        return "disk je zasticen od upisa";
    default:
        return "greska Windows-a " + std::to_string(error);
    }
}

constexpr int MOST_TRIES = 100; // temporary names tried before giving up
// What a replaced file keeps of its old attributes (read-only files are
// refused before).
constexpr DWORD KEPT_ATTRIBUTES = FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE createTemporary(const std::string &target, std::wstring &name)
{
    const std::wstring base =
        utf16(inFolder(directoryOf(target), TEMPORARY_PREFIX)) +
        std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int i = 0; i < MOST_TRIES; ++i) {
        name = base + std::to_wstring(GetTickCount() + DWORD(i));
        const HANDLE file =
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE ||
            GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        if (!WriteFile(file, text.data() + done, DWORD(text.size() - done),
                       &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool writeWhole(const std::string &path, const std::string &text,
                std::string &message)
{
    const std::wstring target = utf16(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) {
        message = failure(path, windowsError(GetLastError(), path));
        return false;
    }
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        message = failure(path, IS_A_FOLDER);
        return false;
    }
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
        message = failure(path, NOT_WRITABLE);
        return false;
    }
    std::wstring temporary;
    const HANDLE file = createTemporary(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        message = failure(path, windowsError(GetLastError(), path));
        return false;
    }
    bool ok = writeAll(file, text) && FlushFileBuffers(file);
    DWORD error = GetLastError();
    CloseHandle(file);
    if (ok && exists &&
        !SetFileAttributesW(temporary.c_str(), (attributes & KEPT_ATTRIBUTES) |
                                                   FILE_ATTRIBUTE_NORMAL)) {
        ok = false;
        error = GetLastError();
    }
    if (ok && !MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING |
                               MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        error = GetLastError();
    }
    if (!ok) {
        DeleteFileW(temporary.c_str());
        message = failure(path, windowsError(error, path));
    }
    return ok;
}
