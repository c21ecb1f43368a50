// The console's letters: on Windows, std::cout and std::cerr made to write
// a console through WriteConsoleW, converting their UTF-8 a whole
// sequence at a time; nothing to do elsewhere.
#include "texts/console_output.h"

#ifdef _WIN32
#include <windows.h>

#include <iostream>
#include <streambuf>
#include <string>

#include "texts/windows_text.h"
#endif

namespace {

constexpr unsigned char CONTINUATION_MASK = 0xc0;
constexpr unsigned char CONTINUATION = 0x80;
constexpr std::size_t LONGEST_SEQUENCE = 4;

// The bytes a sequence with this lead byte has, or 0 when it is no lead.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

#ifdef _WIN32
constexpr std::size_t WRITE_AT = 4096; // bytes gathered before a write

// A stream's buffer that writes to a console in UTF-16.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
        pending_ += traits_type::to_char_type(c);
        if (pending_.size() >= WRITE_AT && !writeWhole())
            return traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char *text, std::streamsize count) override
    {
        pending_.append(text, std::size_t(count));
        if (pending_.size() >= WRITE_AT && !writeWhole())
            return 0;
        return count;
    }

    int sync() override { return writeWhole() ? 0 : -1; }

private:
    bool writeWhole()
    {
        const std::size_t whole = wholeUtf8Length(pending_);
        const std::wstring wide = utf16(pending_.substr(0, whole));
        pending_.erase(0, whole);
        const wchar_t *at = wide.data();
        DWORD left = DWORD(wide.size());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(console_, at, left, &written, nullptr) ||
                written == 0)
                return false;
            at += written;
            left -= written;
        }
        return true;
    }

    HANDLE console_;
    std::string pending_;
};

// The console's stream, for the rest of the run; the stream's own buffer
// comes back (with what is pending written) when the program ends.
class ConsoleStream {
public:
    ConsoleStream(std::ostream &stream, HANDLE console)
        : stream_(stream), buffer_(console), before_(stream.rdbuf(&buffer_))
    {
    }
    ~ConsoleStream()
    {
        stream_.flush();
        stream_.rdbuf(before_);
    }
    ConsoleStream(const ConsoleStream &) = delete;
    ConsoleStream &operator=(const ConsoleStream &) = delete;

private:
    std::ostream &stream_;
    ConsoleBuffer buffer_;
    std::streambuf *before_;
};

// The handle when it is a console, else null.
HANDLE consoleOf(DWORD standard)
{
    const HANDLE handle = GetStdHandle(standard);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
                   GetConsoleMode(handle, &mode)
               ? handle
               : nullptr;
}
#endif

} // namespace

void useUnicodeConsole()
{
#ifdef _WIN32
    if (const HANDLE out = consoleOf(STD_OUTPUT_HANDLE)) {
        static ConsoleStream output(std::cout, out);
    }
    if (const HANDLE err = consoleOf(STD_ERROR_HANDLE)) {
        static ConsoleStream error(std::cerr, err);
    }
#endif
}

std::size_t wholeUtf8Length(std::string_view text)
{
    // Only the last few bytes can belong to a sequence still cut short.
    const std::size_t size = text.size();
    const std::size_t from = size > LONGEST_SEQUENCE ? size - LONGEST_SEQUENCE
                                                     : 0;
    for (std::size_t at = size; at-- > from;) {
        const unsigned char unit = static_cast<unsigned char>(text[at]);
        if ((unit & CONTINUATION_MASK) == CONTINUATION)
            continue;
        // The bytes after it are its continuation: is any still to come?
        return sequenceLength(unit) > size - at ? at : size;
    }
    return size;
}
