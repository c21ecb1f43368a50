// The console's letters: what may be handed to a Windows console at once
// is the text up to a UTF-8 sequence still cut short, never into one.
#include <string>

#include <gtest/gtest.h>

#include "texts/console_output.h"

namespace {

struct WholeRow {
    const char *text;
    std::size_t whole; // bytes that may go now
};

// "ж" is d0 b6, "ћ" d1 9b, "€" e2 82 ac, "𝑥" f0 9d 91 a5.
const WholeRow WHOLE_ROWS[] = {
    {"", 0},
    {"ascii\n", 6},
    {"\xd0\xb6", 2},
    {"a\xd0", 1},                // the lead of ж alone waits
    {"\xd1\x9b\xd0", 2},         // ћ goes, the lead waits
    {"\xe2\x82\xac", 3},
    {"x\xe2\x82", 1},            // two of € waits
    {"x\xe2", 1},
    {"\xf0\x9d\x91\xa5", 4},
    {"\xf0\x9d\x91", 0},         // three of 𝑥 waits
    {"ab\xf0\x9d", 2},
    {"\x9d\x91\xa5", 3},         // bytes that continue nothing go
    {"a\xff", 2},                // a byte that is no lead goes
    {"\xd0\xb6\xb6", 3},         // a continuation too many goes
    {"Жиже: 8 и -8\n", 18},
};

TEST(ConsoleOutput, AWholeSequenceGoesACutOneWaits)
{
    for (const WholeRow &row : WHOLE_ROWS)
        EXPECT_EQ(wholeUtf8Length(row.text), row.whole)
            << testing::PrintToString(std::string(row.text));
}

// However a text is cut into writes, what goes out at each is whole
// sequences, and all of it goes in the end.
TEST(ConsoleOutput, AnyCutOfATextGivesItsSequencesWhole)
{
    const std::string text = "Једначина зрака --- y = 0.18 * x + 1.44 𝑥\n";
    for (std::size_t step = 1; step <= 5; ++step) {
        std::string pending, written;
        for (std::size_t at = 0; at < text.size(); at += step) {
            pending += text.substr(at, step);
            const std::size_t whole = wholeUtf8Length(pending);
            written += pending.substr(0, whole);
            pending.erase(0, whole);
            // What went so far ends on a character's end.
            ASSERT_EQ(wholeUtf8Length(written), written.size());
        }
        EXPECT_EQ(pending, "");
        EXPECT_EQ(written, text);
    }
}

} // namespace
