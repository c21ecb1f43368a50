// The current language, the look-up of a text in the tables, and the
// filling in of placeholders.
#include "texts/texts.h"

#include <cstring>

#include "texts/text_table.h"

// language_tables.cpp, made by the build from languages.def.
extern const TextTable *const LANGUAGE_TABLES[LANGUAGE_COUNT];

namespace {

// One row of LANGUAGE_INFO. `name` takes the switchName column of languages.def; the column called
// name there only spells the enumerator.
struct LanguageInfo {
    const char *code;
    const char *name;
    const char *tag;
};
// Rows and Language enumerators come from the same list in the same order, so an enumerator's
// number is its row. An enumerator with a value of its own would break every look-up below.
constexpr LanguageInfo LANGUAGE_INFO[] = {
#define LANGUAGE(name, code, table, switchName, tag) {code, switchName, tag},
#include "texts/languages.def"
#undef LANGUAGE
};

// Expanded from the list that makes TextKey, so a key's number is the index of its name.
constexpr const char *KEY_NAMES[] = {
#define TEXT_KEY(name) #name,
#include "texts/text_keys.def"
#undef TEXT_KEY
};

// Read by the overloads that take no language. Changing it affects later calls only: a pointer
// text() has already returned still leads to the earlier language's text.
Language current = LANGUAGES[0];

std::size_t indexOf(Language language)
{
    return static_cast<std::size_t>(language);
}

// Calls put(text, length) for each run of plain text and arg(n) for each
// placeholder {n}; "{{" is one brace, any other brace is plain text.
template <class Put, class Arg>
void scanPattern(const char *pattern, Put put, Arg arg)
{
    // `run` is the start of the plain text not yet handed to put, `at` the reading position. "a
    // {1} b" gives put("a "), arg(1), put(" b").
    const char *run = pattern;
    const char *at = pattern;
    while (*at) {
        if (at[0] != '{') {
            ++at;
            continue;
        }
        if (at[1] == '{') {
            // The run is put out with the first brace as its last character, then both braces are
            // passed: "a{{b" gives "a{" and "b".
            put(run, std::size_t(at + 1 - run));
            at += 2;
            run = at;
            continue;
        }
        const char *digit = at + 1;
        int number = 0;
        // The bound keeps number from overflowing: no digit is taken once it reaches 1000, so it
        // stays below 10000. "{12345}" stops before the 5, finds no closing brace there and stays
        // plain text.
        while (*digit >= '0' && *digit <= '9' && number < 1000)
            number = number * 10 + (*digit++ - '0');
        // No digit, or no closing brace after them. Only the opening brace is passed and `run`
        // stays put, so the brace goes out with the text around it and a later placeholder is
        // still found: "{1{2}" gives "{1", then arg(2).
        if (digit == at + 1 || *digit != '}') {
            ++at;
            continue;
        }
        put(run, std::size_t(at - run));
        // arg returns false for a number it can't fill; the placeholder's own characters, braces
        // included, are then put out instead.
        if (!arg(number))
            put(at, std::size_t(digit + 1 - at));
        at = digit + 1;
        run = at;
    }
    // The text after the last placeholder. Its length may be zero, as it may for the runs between
    // adjacent placeholders, so put must accept an empty run.
    put(run, std::size_t(at - run));
}

} // namespace

std::optional<Language> languageOf(std::string_view code)
{
    // The whole code must match, letter case included.
    for (Language language : LANGUAGES)
        if (code == LANGUAGE_INFO[indexOf(language)].code)
            return language;
    return std::nullopt;
}

const char *languageCode(Language language)
{
    return LANGUAGE_INFO[indexOf(language)].code;
}

const char *languageName(Language language)
{
    return LANGUAGE_INFO[indexOf(language)].name;
}

const char *languageTag(Language language)
{
    return LANGUAGE_INFO[indexOf(language)].tag;
}

std::string languageCodes()
{
    std::string codes;
    for (Language language : LANGUAGES)
        codes += (codes.empty() ? "" : ", ") +
                 std::string(languageCode(language));
    return codes;
}

void setLanguage(Language language) { current = language; }

Language currentLanguage() { return current; }

const TextTable &tableOf(Language language)
{
    return *LANGUAGE_TABLES[indexOf(language)];
}

const char *text(Language language, TextKey key)
{
    const std::size_t slot = static_cast<std::size_t>(key);
    const char *own = tableOf(language)[slot];
    // Only a null slot is a gap. A text given as "" counts as present and is returned without
    // looking further.
    if (own)
        return own;
    const char *first = tableOf(LANGUAGES[0])[slot];
    // A key missing from the first table too gives an empty text, so callers can scan or stream
    // the result without a null check.
    return first ? first : "";
}

const char *text(TextKey key) { return text(current, key); }

std::string formatPattern(const char *pattern,
                          std::initializer_list<std::string_view> args)
{
    std::string out;
    scanPattern(
        pattern,
        [&](const char *run, std::size_t length) { out.append(run, length); },
        [&](int number) {
            // Placeholders count from 1 and args from 0, so {0} is refused here along with numbers
            // past the last argument.
            if (number < 1 || std::size_t(number) > args.size())
                return false;
            // The argument is appended without being scanned, so braces inside it come out
            // unchanged.
            out += args.begin()[number - 1];
            return true;
        });
    return out;
}

std::string formatText(Language language, TextKey key,
                       std::initializer_list<std::string_view> args)
{
    return formatPattern(text(language, key), args);
}

std::string formatText(TextKey key,
                       std::initializer_list<std::string_view> args)
{
    return formatText(current, key, args);
}

void writeTextWith(std::ostream &out, const char *pattern,
                   std::initializer_list<TextArgument> args)
{
    scanPattern(
        pattern,
        [&](const char *run, std::size_t length) {
            // Unformatted output leaves a width set on the stream untouched; the first argument
            // written with << is what uses it.
            out.write(run, std::streamsize(length));
        },
        [&](int number) {
            if (number < 1 || std::size_t(number) > args.size())
                return false;
            const TextArgument &arg = args.begin()[number - 1];
            // textArgument paired this function with the value's type, so the untyped address is
            // cast back correctly. The value must outlive this call.
            arg.write(out, arg.value);
            return true;
        });
}

const char *keyName(TextKey key)
{
    return KEY_NAMES[static_cast<std::size_t>(key)];
}

std::vector<TextKey> missingKeys(const TextTable &table)
{
    std::vector<TextKey> missing;
    // A slot's index is its key's number, so the cast turns it back into the key.
    for (std::size_t slot = 0; slot < table.size(); ++slot)
        if (table[slot] == nullptr)
            missing.push_back(static_cast<TextKey>(slot));
    return missing;
}

std::vector<TextKey> missingKeys(Language language)
{
    return missingKeys(tableOf(language));
}

std::vector<int> placeholdersOf(const char *pattern)
{
    std::vector<int> numbers;
    scanPattern(
        pattern, [](const char *, std::size_t) {},
        [&](int number) {
            // Numbers are kept in order of appearance, repeats and {0} included: "{2} {1} {2}"
            // gives 2, 1, 2.
            numbers.push_back(number);
            return true;
        });
    return numbers;
}
