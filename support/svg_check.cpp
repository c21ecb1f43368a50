// The SVG checker: one pass for the UTF-8, one over the markup; and the
// message line checker, the UTF-8 pass alone.
#include "svg_check.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// Attributes whose value is numbers only (the path data with its command
// letters, viewBox and dashes as lists).
const std::set<std::string> NUMERIC_ATTRIBUTES = {
    "x",          "y",           "x1",           "y1",     "x2",
    "y2",         "cx",          "cy",           "r",      "rx",
    "ry",         "dx",          "dy",           "width",  "height",
    "font-size",  "stroke-width", "refX",        "refY",   "markerWidth",
    "markerHeight", "viewBox",   "d",            "points", "stroke-dasharray",
    "opacity",    "fill-opacity", "stroke-opacity"};
// Numeric attributes that may carry a unit, and the units.
const std::set<std::string> LENGTH_ATTRIBUTES = {"width", "height"};
const char *const LENGTH_UNITS[] = {"mm", "cm", "in", "px", "pt", "pc", "%"};
// Neither 'e' nor 'E' is a command, so a number in exponent form such as 1e5 is refused in path
// data too.
const std::string PATH_COMMANDS = "MmLlHhVvCcSsQqTtAaZz";
const std::string ROOT = "svg";
constexpr std::size_t CONTEXT = 24; // bytes shown either side of a problem

// The characters XML 1.0 allows: tab, line feed and carriage return are the only controls below
// 0x20, and U+FFFE and U+FFFF are left out.
bool xmlCharacter(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// A character a message line may hold: none of the controls C0, DEL, C1.
bool lineCharacter(std::uint32_t c)
{
    // The test is on the decoded character, because in UTF-8 a C1 control takes two bytes: U+0085
    // is C2 85.
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F);
}

// The offset of the first byte that is not part of a well-formed UTF-8
// sequence of a character `allowed` takes, or npos.
std::size_t badUtf8At(const std::string &s, bool (*allowed)(std::uint32_t))
{
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const auto byte = [&](std::size_t k) {
            return static_cast<unsigned char>(s[k]);
        };
        const unsigned char b = byte(i);
        std::size_t length = 0;
        std::uint32_t c = 0;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        // Each branch takes the length from the lead byte and keeps its payload bits in c. C3 A9
        // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        if (b < 0x80) {
            length = 1;
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            c = b & 0x0F;
            if (b == 0xE0)
                low = 0xA0; // no overlong forms
            if (b == 0xED)
                high = 0x9F; // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            c = b & 0x07;
            if (b == 0xF0)
                low = 0x90;
            if (b == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            // A continuation byte with no lead, C0 or C1 (which could only start overlong forms),
            // or F5 and above.
            return i;
        }
        // Must come before the loop below, which reads length - 1 more bytes without looking at n.
        if (i + length > n)
            return i;
        for (std::size_t k = 1; k < length; ++k) {
            // Only the second byte can have a narrowed range; the third and fourth take the full
            // 80 to BF.
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (byte(i + k) < lo || byte(i + k) > hi)
                return i;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (!allowed(c))
            return i;
        i += length;
    }
    return std::string::npos;
}

// ASCII names only. XML also allows many other letters, but a name starting with one is refused
// here.
bool nameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           c == ':';
}

bool nameChar(char c)
{
    return nameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// A parser with one cursor, i. A parsing method starts at the cursor, moves it past what it
// accepted and returns true, or records the problem through fail() and returns false, which each
// caller passes straight up. Nothing is reset between runs, so one object checks one document.
class Checker {
  public:
    explicit Checker(const std::string &document) : s(document) {}

    std::string run()
    {
        check();
        return problem;
    }

  private:
    // A reference, not a copy: the document must outlive the checker.
    const std::string &s;
    std::size_t i = 0;
    std::string problem;
    // ids and urls are gathered during the parse and compared only at its end, so an element may
    // refer to an id that is defined further on.
    std::set<std::string> ids;
    std::vector<std::string> urls;

    // Keeps the first problem only, and returns false so that callers can write "return
    // fail(...)". The excerpt starts 24 bytes before the cursor, or at byte 0 if there are fewer:
    // a problem at byte 100 quotes bytes 76 to 123.
    bool fail(const std::string &what)
    {
        if (problem.empty()) {
            const std::size_t from = i > CONTEXT ? i - CONTEXT : 0;
            problem = what + " at byte " + std::to_string(i) + ", near '" +
                      s.substr(from, 2 * CONTEXT) + "'";
        }
        return false;
    }

    bool check()
    {
        // The encoding comes first, so the later steps can go byte by byte: in well-formed UTF-8
        // an ASCII byte such as '<' is never part of a longer character.
        const std::size_t bad = badUtf8At(s, xmlCharacter);
        if (bad != std::string::npos) {
            i = bad;
            return fail("not UTF-8 of XML characters (byte " +
                        std::to_string(static_cast<unsigned char>(s[bad])) +
                        ")");
        }
        if (starts("<?xml") && !declaration())
            return false;
        if (!misc())
            return false;
        if (i >= s.size() || s[i] != '<' || starts("</"))
            return fail("no root element");
        if (!rootElement() || !misc())
            return false;
        if (i != s.size())
            return fail("content after the root element");
        // The cursor is at the end of the document by now, so the byte and excerpt in this message
        // show the end, not the place of the reference.
        for (const std::string &url : urls)
            if (ids.count(url) == 0)
                return fail("url(#" + url + ") names no id");
        return true;
    }

    // Needs i <= s.size(), as compare throws beyond that. At the very end it compares an empty
    // rest and returns false.
    bool starts(const char *text) const
    {
        return s.compare(i, std::char_traits<char>::length(text), text) == 0;
    }

    void skipSpace()
    {
        while (i < s.size() && space(s[i]))
            ++i;
    }

    bool declaration()
    {
        const std::size_t end = s.find("?>", i);
        if (end == std::string::npos)
            return fail("the XML declaration is not closed");
        // The space in "<?xml " matters: check() comes here for anything that begins with "<?xml",
        // such as "<?xml-stylesheet", and that is refused.
        if (s.compare(i, 6, "<?xml ") != 0 ||
            s.substr(i, end - i).find("version=") == std::string::npos)
            return fail("the XML declaration has no version");
        i = end + 2;
        return true;
    }

    // White space and comments, before or after the root.
    bool misc()
    {
        for (;;) {
            skipSpace();
            if (!starts("<!--"))
                return true;
            if (!comment())
                return false;
        }
    }

    bool comment()
    {
        // The search starts after the opening "<!--", so that its own dashes cannot serve as the
        // end: "<!-->" is not a closed comment.
        const std::size_t end = s.find("-->", i + 4);
        if (end == std::string::npos)
            return fail("a comment is not closed");
        if (s.substr(i + 4, end - (i + 4)).find("--") != std::string::npos)
            return fail("'--' inside a comment");
        i = end + 3;
        return true;
    }

    bool name(std::string &out)
    {
        const std::size_t from = i;
        if (i >= s.size() || !nameStart(s[i]))
            return fail("a name expected");
        while (i < s.size() && nameChar(s[i]))
            ++i;
        out = s.substr(from, i - from);
        return true;
    }

    // At '&': one of the five named references or a character reference.
    bool reference()
    {
        // Written without leading zeros, the longest references, "&#x10FFFF;" and "&#1114111;",
        // have their ';' 9 bytes after the '&'. The limit also stops a stray '&' from pairing with
        // a distant ';'.
        const std::size_t end = s.find(';', i);
        if (end == std::string::npos || end - i > 10)
            return fail("a bare '&'");
        const std::string body = s.substr(i + 1, end - i - 1);
        bool known = body == "amp" || body == "lt" || body == "gt" ||
                     body == "quot" || body == "apos";
        if (!known && body.size() > 1 && body[0] == '#') {
            // Only a small 'x' marks hexadecimal; "&#X41;" is read as decimal and fails at the
            // 'X'.
            const bool hex = body[1] == 'x';
            const std::string digits = body.substr(hex ? 2 : 1);
            std::uint32_t c = 0;
            known = !digits.empty();
            for (char d : digits) {
                const bool ok = hex ? std::isxdigit(static_cast<unsigned char>(d)) != 0
                                    : digit(d);
                known = known && ok;
                // Setting bit 0x20 turns 'A' to 'F' into small letters, so both cases give 10 to
                // 15. "&#x41;" gives 4, then 4 * 16 + 1 = 65. The range check after each digit
                // stops the sum before it can wrap round.
                if (known)
                    c = c * (hex ? 16 : 10) +
                        std::uint32_t(digit(d) ? d - '0' : (d | 0x20) - 'a' + 10);
                known = known && c <= 0x10FFFF;
            }
            known = known && xmlCharacter(c);
        }
        if (!known)
            return fail("an unknown reference '&" + body + ";'");
        i = end + 1;
        return true;
    }

    // One plain decimal: an optional minus, digits, optionally a point and
    // more digits.
    bool plainNumber()
    {
        // Works on k, so that a failure leaves the cursor where it was; the caller words the
        // problem. "+5", ".5" and "5." are refused. "1e5" returns true with the cursor on the 'e',
        // which numbers() then rejects.
        std::size_t k = i;
        if (k < s.size() && s[k] == '-')
            ++k;
        const std::size_t digitsFrom = k;
        while (k < s.size() && digit(s[k]))
            ++k;
        if (k == digitsFrom)
            return false;
        if (k < s.size() && s[k] == '.') {
            const std::size_t fractionFrom = ++k;
            while (k < s.size() && digit(s[k]))
                ++k;
            if (k == fractionFrom)
                return false;
        }
        i = k;
        return true;
    }

    // An optional unit after a length: "180.00mm".
    void skipLengthUnit()
    {
        // No unit is the beginning of another, so their order does not matter. Without a unit the
        // cursor stays put.
        for (const char *unit : LENGTH_UNITS)
            if (starts(unit)) {
                i += std::char_traits<char>::length(unit);
                return;
            }
    }

    // The value s[from, end) of a numeric attribute.
    bool numbers(const std::string &attribute, std::size_t from,
                 std::size_t end)
    {
        const bool path = attribute == "d";
        const bool length = LENGTH_ATTRIBUTES.count(attribute) != 0;
        const auto command = [&](char c) {
            return path && PATH_COMMANDS.find(c) != std::string::npos;
        };
        // Command letters count as separators, so "M10 20L-5,3" holds four numbers. The order of
        // commands and how many numbers each takes are not checked.
        const auto separator = [&](char c) {
            return space(c) || c == ',' || command(c);
        };
        std::size_t count = 0;
        // Goes back to the start of a value that attributeValue has already passed. plainNumber
        // looks no further than the closing quote at end, which is neither a digit nor a point.
        i = from;
        while (i < end) {
            if (separator(s[i])) {
                ++i;
                continue;
            }
            if (plainNumber()) {
                if (length)
                    skipLengthUnit();
                // A number must run up to a separator or the end of the value, so "10-5" is
                // refused, though SVG path data would allow it.
                if (i == end || separator(s[i])) {
                    ++count;
                    continue;
                }
            }
            return fail("'" + attribute + "' holds '" +
                        s.substr(from, end - from) +
                        "', not plain finite numbers");
        }
        // Path data may be empty; any other numeric attribute needs at least one number. How many
        // is not checked, not even for viewBox.
        if (count == 0 && !path)
            return fail("'" + attribute + "' holds no number");
        return true;
    }

    bool attributeValue(const std::string &attribute)
    {
        if (i >= s.size() || (s[i] != '"' && s[i] != '\''))
            return fail("the value of '" + attribute + "' is not quoted");
        // The value ends at the same kind of quote that opened it; the other kind may stand
        // inside.
        const char quote = s[i++];
        const std::size_t from = i;
        while (i < s.size() && s[i] != quote) {
            // Stricter than XML, which forbids '<' in a value but allows '>'.
            if (s[i] == '<' || s[i] == '>')
                return fail(std::string("a raw '") + s[i] + "' in '" +
                            attribute + "'");
            if (s[i] == '&') {
                if (!reference())
                    return false;
            } else {
                ++i;
            }
        }
        if (i >= s.size())
            return fail("the value of '" + attribute + "' is not closed");
        const std::size_t end = i++;
        const std::string value = s.substr(from, end - from);
        // Ids are compared as written, with references such as "&amp;" not decoded.
        if (attribute == "id" && !ids.insert(value).second)
            return fail("the id '" + value + "' is given twice");
        for (std::size_t at = value.find("url(#"); at != std::string::npos;
             at = value.find("url(#", at + 1)) {
            const std::size_t close = value.find(')', at);
            if (close == std::string::npos)
                return fail("url( is not closed in '" + attribute + "'");
            // In "url(#tip)" at is 0 and close is 8, so 8 - 0 - 5 = 3 characters are taken from
            // position 5: "tip".
            urls.push_back(value.substr(at + 5, close - at - 5));
        }
        if (NUMERIC_ATTRIBUTES.count(attribute)) {
            // numbers() moves the cursor back into the value. It is restored on success only, so a
            // failure is reported at the number that caused it.
            const std::size_t after = i;
            if (!numbers(attribute, from, end))
                return false;
            i = after;
        }
        return true;
    }

    // At '<' of a start tag. Pushes the name unless the tag closes itself.
    bool startTag(std::vector<std::string> &open)
    {
        ++i;
        std::string element;
        if (!name(element))
            return false;
        // open is empty only for the root, because rootElement stops as soon as the last open
        // element closes.
        if (open.empty() && element != ROOT)
            return fail("the root is '" + element + "', not '" + ROOT + "'");
        std::set<std::string> given;
        for (;;) {
            const std::size_t before = i;
            skipSpace();
            if (starts("/>")) {
                i += 2;
                return true;
            }
            if (starts(">")) {
                ++i;
                open.push_back(element);
                return true;
            }
            // The cursor has not moved, so no white space came before this attribute, as in
            // x="1"y="2". The tag's two endings are tested first because they need no space.
            if (i == before)
                return fail("no space before an attribute of '" + element +
                            "'");
            std::string attribute;
            if (!name(attribute))
                return false;
            if (!given.insert(attribute).second)
                return fail("'" + attribute + "' given twice in '" +
                            element + "'");
            skipSpace();
            if (!starts("="))
                return fail("'" + attribute + "' has no value");
            ++i;
            skipSpace();
            if (!attributeValue(attribute))
                return false;
        }
    }

    bool endTag(std::vector<std::string> &open)
    {
        i += 2;
        std::string element;
        if (!name(element))
            return false;
        skipSpace();
        if (!starts(">"))
            return fail("the end tag of '" + element + "' is not closed");
        // open.back() needs an open element; rootElement calls this only while there is one.
        if (element != open.back())
            return fail("'</" + element + ">' closes '<" + open.back() + ">'");
        ++i;
        open.pop_back();
        return true;
    }

    bool rootElement()
    {
        std::vector<std::string> open;
        if (!startTag(open))
            return false;
        // A root that closes itself, "<svg/>", was never pushed, so the loop does not run. The
        // open elements are kept in a vector rather than by recursion, so deep nesting does not
        // use up the call stack.
        while (!open.empty()) {
            if (i >= s.size())
                return fail("'<" + open.back() + ">' is never closed");
            if (starts("</")) {
                if (!endTag(open))
                    return false;
            } else if (starts("<!--")) {
                if (!comment())
                    return false;
            } else if (starts("<!") || starts("<?")) {
                // Refuses CDATA sections, a document type and processing instructions. The test
                // must follow the one for "<!--", which also begins with "<!".
                return fail("markup the figure never writes");
            } else if (s[i] == '<') {
                if (!startTag(open))
                    return false;
            } else if (s[i] == '&') {
                if (!reference())
                    return false;
            } else if (s[i] == '>') {
                return fail("a raw '>' in text");
            } else {
                ++i;
            }
        }
        return true;
    }
};

} // namespace

// An empty result means that no problem was found; otherwise it describes the first one only.
std::string svgProblem(const std::string &document)
{
    return Checker(document).run();
}

// Pass the line without its line break: a newline or a tab counts as a control character here.
std::string lineProblem(const std::string &line)
{
    const std::size_t bad = badUtf8At(line, lineCharacter);
    if (bad == std::string::npos)
        return "";
    // Gives the first byte of the offending sequence: for U+0085, the bytes C2 85, it shows 194,
    // not 133.
    return "byte " + std::to_string(bad) + " (" +
           std::to_string(static_cast<unsigned char>(line[bad])) +
           ") is a control character or not UTF-8";
}
