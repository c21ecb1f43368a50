// The text tables: every language has a text for every key, each with the
// placeholders the first language's text has, in well-formed UTF-8; how
// placeholders are filled in; the language codes; the page's JSON. A
// check is shown to name what it finds on a fixture table with a planted
// gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "texts/text_table.h"
#include "texts/texts.h"
#include "texts/texts_json.h"

namespace {

const Language FIRST = LANGUAGES[0];

// One line per key the table lacks: "sr: no text for ConsoleMenuTitle".
std::string gaps(const std::string &language, const TextTable &table)
{
    std::string report;
    for (TextKey key : missingKeys(table))
        report += language + ": no text for " + keyName(key) + "\n";
    return report;
}

std::vector<int> placeholderSet(const char *text)
{
    std::vector<int> numbers = placeholdersOf(text ? text : "");
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::string numbersText(const std::vector<int> &numbers)
{
    std::string out;
    for (int n : numbers)
        out += "{" + std::to_string(n) + "}";
    return out.empty() ? "none" : out;
}

// One line per text whose placeholders differ from the reference's:
// "en: ConsoleAxesEcho has {1}, sr has {1}{2}".
std::string placeholderGaps(const std::string &language,
                            const TextTable &table,
                            const std::string &referenceName,
                            const TextTable &reference)
{
    std::string report;
    for (std::size_t slot = 0; slot < TEXT_KEY_COUNT; ++slot) {
        if (!table[slot])
            continue; // a gap, which the other check names
        const std::vector<int> own = placeholderSet(table[slot]);
        const std::vector<int> wanted = placeholderSet(reference[slot]);
        if (own != wanted)
            report += language + ": " + keyName(TextKey(slot)) + " has " +
                      numbersText(own) + ", " + referenceName + " has " +
                      numbersText(wanted) + "\n";
    }
    return report;
}

// The first invalid byte's offset, or -1 when the text is UTF-8.
long invalidUtf8At(const std::string &s)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        std::size_t length = lead < 0x80 ? 1
                             : lead >= 0xc2 && lead <= 0xdf ? 2
                             : lead >= 0xe0 && lead <= 0xef ? 3
                             : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                            : 0;
        if (length == 0 || i + length > s.size())
            return long(i);
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80)
                return long(i);
        i += length;
    }
    return -1;
}

TEST(TextTables, EveryLanguageHasATextForEveryKey)
{
    for (Language language : LANGUAGES)
        EXPECT_EQ(gaps(languageCode(language), tableOf(language)), "");
}

TEST(TextTables, EveryTextHasThePlaceholdersOfTheFirstLanguage)
{
    for (Language language : LANGUAGES)
        EXPECT_EQ(placeholderGaps(languageCode(language), tableOf(language),
                                  languageCode(FIRST), tableOf(FIRST)),
                  "");
}

TEST(TextTables, EveryTextIsUtf8)
{
    for (Language language : LANGUAGES)
        for (std::size_t slot = 0; slot < TEXT_KEY_COUNT; ++slot) {
            const std::string written = text(language, TextKey(slot));
            EXPECT_EQ(invalidUtf8At(written), -1)
                << languageCode(language) << ": " << keyName(TextKey(slot));
        }
}

// The checks above on a fixture: the first language's table with one
// text taken out and one placeholder dropped.
TEST(TextTables, TheChecksNameTheKeyAndTheLanguage)
{
    TextTable fixture = tableOf(FIRST);
    fixture[std::size_t(TextKey::ConsoleAnglePrompt)] = nullptr;
    fixture[std::size_t(TextKey::ConsoleAxesEcho)] = "Vrednosti: {1}";
    EXPECT_EQ(gaps("fixture", fixture),
              "fixture: no text for ConsoleAnglePrompt\n");
    EXPECT_EQ(placeholderGaps("fixture", fixture, "sr", tableOf(FIRST)),
              "fixture: ConsoleAxesEcho has {1}, sr has {1}{2}\n");
}

TEST(TextTables, KeysAreNamedAsTheListSpellsThem)
{
    EXPECT_STREQ(keyName(TextKey::ConsoleMenuTitle), "ConsoleMenuTitle");
    EXPECT_STREQ(keyName(TextKey::PageTrace), "PageTrace");
}

// --- each language in its own letters ----------------------------------

bool startsWith(const std::string &text, const char *start)
{
    return text.rfind(start, 0) == 0;
}

// The console's texts in the first language keep the ASCII bytes they
// have always had: conics's dialogue, lines and messages, the reasons of
// system errors, and conics-figure's messages (its help, its first screen
// and its drawn words are not console).
TEST(TextScripts, TheFirstLanguagesConsoleIsAscii)
{
    for (std::size_t slot = 0; slot < TEXT_KEY_COUNT; ++slot) {
        const std::string name = keyName(TextKey(slot));
        const bool console =
            startsWith(name, "Console") || startsWith(name, "System") ||
            (startsWith(name, "Figure") && name != "FigureHelp" &&
             name != "FigureFirstScreen");
        if (!console)
            continue;
        const std::string written = text(FIRST, TextKey(slot));
        EXPECT_EQ(std::find_if(written.begin(), written.end(),
                               [](char c) { return (c & 0x80) != 0; }),
                  written.end())
            << name << ": " << written;
    }
}

// The runs of Latin letters in a text.
std::vector<std::string> latinWords(const std::string &text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char ch : text + " ") {
        const unsigned char unit = static_cast<unsigned char>(ch);
        if (unit < 0x80 && std::isalpha(unit)) {
            word += ch;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// The Cyrillic table's Latin: only names of points and values (a, F, Px)
// and of functions (sin, cos), as Serbian Cyrillic textbooks write them,
// the programs' own words (options, commands, codes, the curves' Latin
// names the command line takes, file names) and names that are never
// translated (Windows, its device names, ulimit).
TEST(TextScripts, TheCyrillicTableHasNoLatinWords)
{
    const std::vector<std::string> allowed = {
        "conics", "figure", "jezik", "language", "help", "version", "papir",
        "paper", "sirina", "width", "zraci", "rays", "pismo", "font", "size",
        "cifre", "digits", "prazno", "blank", "display", "geometry",
        "man", "sr", "Cyrl", "en", "letter", "elipsa", "hiperbola",
        "parabola", "ellipse", "hyperbola", "SVG", "PDF", "GLUT", "WebGL",
        "Windows", "Explorer", "cmd", "svg", "txt", "tmp", "ulimit", "CON",
        "PRN", "AUX", "NUL", "COM", "LPT", "Enter", "Px", "PT", "sin", "cos",
        "x", "y", "t", "p", "f",
        "V", "h", "o", "a", "b", "c", "r", "e", "d", "s", "w", "q", "A", "B",
        "P", "Q", "R", "F", "N"};
    for (std::size_t slot = 0; slot < TEXT_KEY_COUNT; ++slot)
        for (const std::string &word :
             latinWords(text(Language::SrCyrl, TextKey(slot))))
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), word),
                      allowed.end())
                << keyName(TextKey(slot)) << ": " << word;
}

// No Cyrillic outside the Cyrillic table (but where a help lists the
// curves' Cyrillic names), and no Serbian letters in the English one.
TEST(TextScripts, OnlyTheCyrillicTableHasCyrillicLetters)
{
    const std::string serbianLetters[] = {"č", "ć", "š", "ž", "đ", "Č", "Ć",
                                          "Š", "Ž", "Đ"};
    for (Language language : {Language::Sr, Language::En})
        for (std::size_t slot = 0; slot < TEXT_KEY_COUNT; ++slot) {
            const std::string written = text(language, TextKey(slot));
            const bool cyrillic =
                written.find("\xd0") != std::string::npos ||
                written.find("\xd1") != std::string::npos;
            EXPECT_TRUE(!cyrillic || TextKey(slot) == TextKey::FigureHelp)
                << languageCode(language) << ": " << keyName(TextKey(slot));
            if (language != Language::En)
                continue;
            for (const std::string &letter : serbianLetters)
                EXPECT_EQ(written.find(letter), std::string::npos)
                    << keyName(TextKey(slot)) << ": " << written;
        }
}

// --- placeholders ----------------------------------------------------------

struct PatternRow {
    const char *pattern;
    const char *filled; // with the arguments "a", "b"
};

const PatternRow PATTERN_ROWS[] = {
    {"{1} i {2}", "a i b"},
    {"{2} before {1}", "b before a"},
    {"{1}{1}", "aa"},
    {"no placeholders", "no placeholders"},
    {"{{1}}", "{1}}"},            // "{{" is a brace
    {"{{{1}", "{a"},
    {"{3} stays", "{3} stays"},   // no third argument
    {"{0} stays", "{0} stays"},
    {"{x} {} { 1} {1", "{x} {} { 1} {1"},
    {"a } b {", "a } b {"},
    {"", ""},
};

TEST(Placeholders, FillTheArgumentsInTheTextsOrder)
{
    for (const PatternRow &row : PATTERN_ROWS) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(formatPattern(row.pattern, {"a", "b"}), row.filled);
        std::ostringstream out;
        writeTextWith(out, row.pattern,
                      {textArgument("a"), textArgument("b")});
        EXPECT_EQ(out.str(), row.filled);
    }
}

// Numbers in a written text come out as the stream writes them, its own
// settings included.
TEST(Placeholders, NumbersTakeTheStreamsFormat)
{
    std::ostringstream out;
    writeTextWith(out, "{1} i {2}", {textArgument(8.0f), textArgument(-8)});
    EXPECT_EQ(out.str(), "8 i -8");
    std::ostringstream fixed;
    fixed << std::fixed << std::setprecision(2);
    writeTextWith(fixed, "[{1}]", {textArgument(0.5f)});
    EXPECT_EQ(fixed.str(), "[0.50]");
}

TEST(Placeholders, ListedInTheTextsOrder)
{
    EXPECT_EQ(placeholdersOf("{2} {1} {{3} {2}"), (std::vector<int>{2, 1, 2}));
    EXPECT_TRUE(placeholdersOf("none {x}").empty());
}

// --- languages -------------------------------------------------------------

TEST(Languages, EachCodeNamesItsLanguage)
{
    for (Language language : LANGUAGES) {
        SCOPED_TRACE(languageCode(language));
        EXPECT_EQ(languageOf(languageCode(language)), language);
        EXPECT_STRNE(languageName(language), "");
        EXPECT_STRNE(languageTag(language), "");
    }
    EXPECT_EQ(languageCodes(), "sr, sr-Cyrl, en");
    EXPECT_STREQ(languageTag(Language::Sr), "sr-Latn");
    EXPECT_STREQ(languageName(Language::SrCyrl), "Ћирилица");
    for (const char *code : {"", "SR", "sr ", "xx", "srpski"})
        EXPECT_EQ(languageOf(code), std::nullopt) << "'" << code << "'";
}

// --- the page's JSON -------------------------------------------------------

TEST(TextsJson, StringsAreEscapedForAScriptElement)
{
    const struct {
        const char *text, *json;
    } rows[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"</script>", "\"\\u003c/script\\u003e\""},
        {"a & b", "\"a \\u0026 b\""},
        {"line\nend\t", "\"line\\u000aend\\u0009\""},
        {"Optičko Ћирилица", "\"Optičko Ћирилица\""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(jsonString(row.text), row.json) << row.text;
}

TEST(TextsJson, AnObjectOfTheKeysWithThePrefix)
{
    const std::string json = textsJson(FIRST, "Page");
    EXPECT_EQ(json.rfind("{\"PageTitle\": ", 0), 0u) << json;
    std::size_t pageKeys = 0;
    for (std::size_t slot = 0; slot < TEXT_KEY_COUNT; ++slot) {
        const std::string name = keyName(TextKey(slot));
        const bool page = name.rfind("Page", 0) == 0;
        pageKeys += page;
        EXPECT_EQ(json.find("\"" + name + "\": ") != std::string::npos, page)
            << name;
    }
    EXPECT_GT(pageKeys, 0u);
    EXPECT_EQ(textsJson(FIRST, "NoSuchPrefix"), "{}");
}

} // namespace
