// Where -o FILE writes, on Windows (CMakeLists.txt builds it there). The
// names are UTF-8 inside the program and UTF-16 for the system, and are
// taken as Windows takes them: the name is made full first, so that a
// drive-relative name (Y:figure.svg) gets its drive's current folder and
// the temporary file lies on the target's own volume; \\?\ names keep
// their form (a folder and a name are joined with '\'), and a full name
// too long for the usual calls gets that form; a device name (CON, NUL,
// LPT1, con.svg, as the running Windows counts them) is written into, as
// on Linux /dev/null, or refused with that reason. A read-only file is
// refused, a file another program holds open is refused with that reason,
// a replaced file keeps its hidden, system and archive attributes, and
// MoveFileEx puts the new file in place.
//
// The temporary file is hidden, made to be deleted when the program ends
// however it ends (a Ctrl+C, a closed console, an ended process), and a
// console-control handler deletes it as well.
#include "figure/output_file.h"

#include <cerrno>
#include <cwchar>
#include <string>

#include <windows.h>

#include "figure/output_messages.h"
#include "figure/output_names.h"
#include "texts/windows_text.h"
#include "geometry/program_console.h"

namespace {

constexpr int MOST_TRIES = 100; // temporary names tried before giving up
// What a replaced file keeps of its old attributes (read-only files are
// refused before).
constexpr DWORD KEPT_ATTRIBUTES = FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr std::size_t USUAL_LONGEST = MAX_PATH - 12; // room for a name
const wchar_t *const LITERAL_PREFIX = L"\\\\?\\";     // \\?\ names
const wchar_t *const DEVICE_PREFIX = L"\\\\.\\";      // \\.\CON
const wchar_t *const UNC_PREFIX = L"\\\\";
const wchar_t *const LITERAL_UNC_PREFIX = L"\\\\?\\UNC\\";

bool startsWith(const std::wstring &text, const wchar_t *prefix)
{
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

// The system's own text for an error, without its number.
std::string windowsText(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
            FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string out = size && text ? utf8(text) : "";
    if (text)
        LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' ||
                            out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    return out;
}

std::string windowsError(DWORD error, const std::string &path)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return systemErrorText(ENOENT);
    case ERROR_PATH_NOT_FOUND:
        return noFolder(path);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return text(TextKey::FigureBadName);
    case ERROR_FILENAME_EXCED_RANGE:
        return systemErrorText(ENAMETOOLONG);
    case ERROR_ACCESS_DENIED:
        return text(TextKey::FigureAccessDenied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return text(TextKey::FigureFileInUse);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return systemErrorText(ENOSPC);
    case ERROR_WRITE_PROTECT:
        return text(TextKey::FigureWriteProtected);
    case ERROR_CANT_RESOLVE_FILENAME:
        return systemErrorText(ELOOP);
    default:
        return otherSystemError(windowsText(error));
    }
}

// The name as the system takes it: full (a drive-relative or relative
// name joined to its drive's current folder, "." and ".." taken away),
// with the \\?\ form when it is too long for the usual calls. A \\?\ name
// stays as it is; a device comes back as \\.\NAME.
std::wstring fullName(const std::wstring &name)
{
    if (startsWith(name, LITERAL_PREFIX))
        return name;
    const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return name;
    std::wstring full(size, L'\0');
    const DWORD length =
        GetFullPathNameW(name.c_str(), size, &full[0], nullptr);
    if (length == 0 || length >= size)
        return name;
    full.resize(length);
    if (full.size() < USUAL_LONGEST || startsWith(full, DEVICE_PREFIX))
        return full;
    if (startsWith(full, UNC_PREFIX))
        return LITERAL_UNC_PREFIX + full.substr(2);
    return LITERAL_PREFIX + full;
}

// The folder of a full name; in a \\?\ name only '\' parts names.
std::wstring folderOf(const std::wstring &full)
{
    const bool literal = startsWith(full, LITERAL_PREFIX);
    const std::size_t slash = literal ? full.rfind(L'\\')
                                      : full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : full.substr(0, slash);
}

// --- the temporary file and the end of the program ------------------------

// Shared with the console-control handler, which runs on a thread of its
// own: the temporary name to delete, and whether the program is ending.
CRITICAL_SECTION guard;
bool guardMade = false;
std::wstring temporaryName; // empty when there is none
bool ending = false;        // a console event came: no new name is made

void makeGuard()
{
    if (!guardMade) {
        InitializeCriticalSection(&guard);
        guardMade = true;
    }
}

class Locked {
public:
    Locked() { EnterCriticalSection(&guard); }
    ~Locked() { LeaveCriticalSection(&guard); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;
};

// Waits for a move into place under way, deletes the temporary file and
// lets the program end as it would have.
BOOL WINAPI removeTemporary(DWORD)
{
    Locked locked;
    ending = true;
    if (!temporaryName.empty())
        DeleteFileW(temporaryName.c_str());
    return FALSE;
}

void setTemporary(const std::wstring &name)
{
    Locked locked;
    temporaryName = name;
}

// Marks the open file to be deleted when its last handle closes, or takes
// the mark off again.
bool deleteOnClose(HANDLE file, bool deleted)
{
    FILE_DISPOSITION_INFO disposition;
    disposition.DeleteFile = deleted ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo,
                                      &disposition, sizeof disposition);
}

// The temporary file beside the target. Where the volume has hard links
// it is made to be deleted when its handle closes, so that no end of the
// program, not even an ended process, leaves it; it gets a second name
// only for as long as the move into place takes. Elsewhere (FAT) it is
// marked for deletion just after it is made, and the mark is taken off
// before the move.
class Temporary {
public:
    Temporary(const std::wstring &folder, bool linked)
        : base_(folder + L"\\" + utf16(TEMPORARY_PREFIX) +
                std::to_wstring(GetCurrentProcessId()) + L"-"),
          linked_(linked)
    {
        makeGuard();
        SetConsoleCtrlHandler(removeTemporary, TRUE);
        const DWORD flags =
            FILE_ATTRIBUTE_HIDDEN | (linked ? FILE_FLAG_DELETE_ON_CLOSE : 0);
        for (int i = 0; i < MOST_TRIES; ++i) {
            name_ = freshName(i);
            file_ = CreateFileW(name_.c_str(), GENERIC_WRITE | DELETE,
                                FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                flags, nullptr);
            error_ = GetLastError();
            if (file_ != INVALID_HANDLE_VALUE || error_ != ERROR_FILE_EXISTS)
                break;
        }
        if (file_ == INVALID_HANDLE_VALUE)
            return;
        setTemporary(name_);
        if (!linked)
            deleteOnClose(file_, true);
    }

    ~Temporary()
    {
        if (file_ != INVALID_HANDLE_VALUE) {
            if (!linked_)
                deleteOnClose(file_, true);
            CloseHandle(file_);
        }
        if (!placed_) {
            DeleteFileW(name_.c_str());
            if (!second_.empty())
                DeleteFileW(second_.c_str());
        }
        setTemporary(L"");
        SetConsoleCtrlHandler(removeTemporary, FALSE);
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    HANDLE file() const { return file_; }
    DWORD error() const { return error_; }

    // The attributes given, then the file in place of `target`.
    bool put(const std::wstring &target, DWORD attributes)
    {
        // Once a console event has come, the program ends before a second
        // name could be moved: none is made.
        Locked locked;
        if (ending) {
            error_ = ERROR_OPERATION_ABORTED;
            return false;
        }
        std::wstring moved = name_;
        if (linked_) {
            second_ = freshName(MOST_TRIES);
            if (!CreateHardLinkW(second_.c_str(), name_.c_str(), nullptr)) {
                error_ = GetLastError();
                second_.clear();
                return false;
            }
            setTemporary(second_);
            moved = second_;
        } else {
            const bool kept = deleteOnClose(file_, false);
            CloseHandle(file_);
            file_ = INVALID_HANDLE_VALUE;
            if (!kept) {
                error_ = GetLastError();
                return false;
            }
        }
        if (!SetFileAttributesW(moved.c_str(), attributes) ||
            !MoveFileExW(moved.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            error_ = GetLastError();
            return false;
        }
        placed_ = true;
        setTemporary(L"");
        return true;
    }

    // The volume has no hard links: a temporary file of the other kind
    // is needed.
    bool linksMissing() const
    {
        return linked_ && !placed_ && second_.empty() &&
               (error_ == ERROR_NOT_SUPPORTED ||
                error_ == ERROR_INVALID_FUNCTION ||
                error_ == ERROR_INVALID_PARAMETER);
    }

private:
    std::wstring base_;
    bool linked_;
    std::wstring name_, second_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    DWORD error_ = 0;
    bool placed_ = false;

    std::wstring freshName(int i) const
    {
        return base_ + std::to_wstring(GetTickCount() + DWORD(i));
    }
};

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

// A device (CON, NUL, ...): written into, as it is.
bool writeDevice(const std::string &path, const std::wstring &device,
                 const std::string &text, std::string &message)
{
    const HANDLE file =
        CreateFileW(device.c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    bool ok = file != INVALID_HANDLE_VALUE && writeAll(file, text);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!ok)
        message = failure(path, deviceName(path));
    return ok;
}

// Whether another program holds the file open: so that it cannot be
// deleted, which replacing it needs (`sharing` FILE_SHARE_DELETE and the
// rest), or at all (`sharing` 0).
bool heldOpen(const std::wstring &target, DWORD sharing)
{
    const HANDLE probe =
        CreateFileW(target.c_str(), sharing ? DELETE : GENERIC_READ, sharing,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                    nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

constexpr DWORD SHARE_ALL =
    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

bool writeWhole(const std::string &path, const std::string &text,
                std::string &message)
{
    const std::wstring target = fullName(utf16(path));
    if (startsWith(target, DEVICE_PREFIX))
        return writeDevice(path, target, text, message);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) {
        message = failure(path, windowsError(GetLastError(), path));
        return false;
    }
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        message = failure(path, systemErrorText(EISDIR));
        return false;
    }
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
        message = failure(path, ::text(TextKey::FigureNotWritable));
        return false;
    }
    if (exists && heldOpen(target, SHARE_ALL)) {
        message = failure(path, ::text(TextKey::FigureFileInUse));
        return false;
    }
    const DWORD kept = exists ? attributes & KEPT_ATTRIBUTES : 0;
    for (bool linked : {true, false}) {
        Temporary temporary(folderOf(target), linked);
        if (temporary.file() == INVALID_HANDLE_VALUE) {
            message = failure(path, windowsError(temporary.error(), path));
            return false;
        }
        if (!(writeAll(temporary.file(), text) &&
              FlushFileBuffers(temporary.file()))) {
            message = failure(path, windowsError(GetLastError(), path));
            return false;
        }
        if (temporary.put(target, kept ? kept : FILE_ATTRIBUTE_NORMAL))
            return true;
        if (temporary.linksMissing())
            continue;
        // A replacement refused while the file is open anywhere was
        // refused for that.
        const DWORD error = temporary.error();
        message = failure(path, error == ERROR_ACCESS_DENIED &&
                                        heldOpen(target, 0)
                                    ? ::text(TextKey::FigureFileInUse)
                                    : windowsError(error, path));
        return false;
    }
    return false;
}
