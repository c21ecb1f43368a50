// How a language's table is made: its TEXT(key, "text") lines become an
// array with one slot per key, at compile time. A key that text_keys.def
// does not list, or one given twice, stops the build; a key left out is an
// empty slot (nullptr), which missingKeys names.
#ifndef CONICS_TEXTS_TEXT_TABLE_H
#define CONICS_TEXTS_TEXT_TABLE_H

#include <array>
#include <initializer_list>
#include <vector>

#include "texts/texts.h"

struct TextEntry {
    TextKey key;
    const char *text;
};

using TextTable = std::array<const char *, TEXT_KEY_COUNT>;

// Reached only when a table gives a key twice; being no constant
// expression, it makes that table's constant a compile error.
inline void keyGivenTwice() {}

constexpr TextTable tableOf(std::initializer_list<TextEntry> entries)
{
    TextTable table{};
    for (const TextEntry &entry : entries) {
        const std::size_t slot = static_cast<std::size_t>(entry.key);
        if (table[slot] != nullptr)
            keyGivenTwice();
        table[slot] = entry.text;
    }
    return table;
}

// The keys whose slot is empty, in text_keys.def's order.
std::vector<TextKey> missingKeys(const TextTable &table);

// The table of a language, as it was built (gaps and all).
const TextTable &tableOf(Language language);

#endif
