// Filling in a pattern's numbered placeholders.
#include "figure/figure_words.h"

#include <vector>

// Copies the pattern in one pass, replacing {1} to {9} where an argument exists; with two
// arguments {3} stays as written, and inserted text is not scanned for placeholders.
std::string fillWords(const char *pattern,
                      std::initializer_list<std::string> args)
{
    const std::vector<std::string> values(args);
    std::string out;
    for (const char *p = pattern; *p; ++p) {
        if (p[0] == '{' && p[1] >= '1' && p[1] <= '9' && p[2] == '}' &&
            std::size_t(p[1] - '1') < values.size()) {
            out += values[std::size_t(p[1] - '1')];
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}
