// Every text a person reads, by key, in the current language: prompts,
// echoes, messages, help, the figure's words and the page's. The keys are
// listed in text_keys.def, the languages in languages.def, and each
// language's texts in its own table (sr.texts, ...). Placeholders {1},
// {2}, ... stand for what the program fills in; "{{" is a brace.
#ifndef CONICS_TEXTS_TEXTS_H
#define CONICS_TEXTS_TEXTS_H

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

enum class TextKey {
#define TEXT_KEY(name) name,
#include "texts/text_keys.def"
#undef TEXT_KEY
};

constexpr std::size_t TEXT_KEY_COUNT = 0
#define TEXT_KEY(name) +1
#include "texts/text_keys.def"
#undef TEXT_KEY
    ;

enum class Language {
#define LANGUAGE(name, code, table, switchName, tag) name,
#include "texts/languages.def"
#undef LANGUAGE
};

constexpr Language LANGUAGES[] = {
#define LANGUAGE(name, code, table, switchName, tag) Language::name,
#include "texts/languages.def"
#undef LANGUAGE
};
constexpr std::size_t LANGUAGE_COUNT = sizeof LANGUAGES / sizeof LANGUAGES[0];

// The language of a code as a user gives it ("sr"), or nothing.
std::optional<Language> languageOf(std::string_view code);
const char *languageCode(Language language);
// The language's name as a switch between languages shows it, in its own
// script ("Ћирилица"), and its tag as a page's <html lang> has it
// ("sr-Cyrl").
const char *languageName(Language language);
const char *languageTag(Language language);
// Every language's code, in languages.def's order, joined by ", ": what a
// message that refuses a code offers instead.
std::string languageCodes();

// The language text() speaks; the first of languages.def until set.
void setLanguage(Language language);
Language currentLanguage();

// The text of `key` in the current language or in `language`. A text a
// table lacks is taken from the first language's table (the unit tests
// name every such gap). The pointer stays valid for the whole run.
const char *text(TextKey key);
const char *text(Language language, TextKey key);

// The text with its placeholders filled in: {1} is the first argument,
// {2} the second, in whatever order the text puts them; "{{" is a brace.
// A placeholder with no argument is left as it stands.
std::string formatText(TextKey key,
                       std::initializer_list<std::string_view> args);
std::string formatText(Language language, TextKey key,
                       std::initializer_list<std::string_view> args);
// The same for a text at hand.
std::string formatPattern(const char *pattern,
                          std::initializer_list<std::string_view> args);

// One argument of writeText: anything `out << value` writes, held by
// address for the one call it is made for.
struct TextArgument {
    const void *value;
    void (*write)(std::ostream &out, const void *value);
};
template <class T> TextArgument textArgument(const T &value)
{
    return {&value, [](std::ostream &out, const void *v) {
                out << *static_cast<const T *>(v);
            }};
}

// Writes the text to `out` with its placeholders filled in by the stream
// itself, so numbers come out in the stream's own format (as `out << x`
// writes them). Allocates nothing.
void writeTextWith(std::ostream &out, const char *pattern,
                   std::initializer_list<TextArgument> args);
template <class... Values>
void writeText(std::ostream &out, TextKey key, const Values &...values)
{
    writeTextWith(out, text(key), {textArgument(values)...});
}

// For the tests: the key's name as text_keys.def spells it, the keys a
// language's table lacks, and the placeholder numbers a text uses.
const char *keyName(TextKey key);
std::vector<TextKey> missingKeys(Language language);
std::vector<int> placeholdersOf(const char *text);

#endif
