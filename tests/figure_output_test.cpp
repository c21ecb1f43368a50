// What -o's messages say, and when a link is followed: the reasons for
// the common system errors in words of their own (never the system's
// English), the system's text only for the rest, and the rule that
// guards links in shared sticky folders, row by row.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <sys/stat.h>

#include "figure/output_messages.h"
#include "figure/output_target.h"
#include "geometry/program_console.h"

namespace {

// Pairs an errno value with a fragment that systemErrorText must contain. The fragment is searched
// for, not compared whole, so the wording around it can change without breaking a row.
struct Reason {
    int error;
    const char *says; // a part of the text
};

const Reason COMMON[] = {
    {EACCES, "nema dozvole"},
    {ENOENT, "nema takve datoteke"},
    {EISDIR, "to je folder"},
    {ENOTDIR, "nije folder"},
    {ENAMETOOLONG, "predugo"},
    {ELOOP, "previse simbolickih linkova"},
    {ENOSPC, "disk je pun"},
    {EDQUOT, "kvota"},
    {EROFS, "samo za citanje"},
    {EBUSY, "zauzeta"},
    {ETXTBSY, "zauzeta"},
    {EFBIG, "ulimit -f"},
};

TEST(SystemErrorText, CommonErrorsHaveWordsOfTheirOwn)
{
    // A set keeps equal texts once, so its size counts distinct wordings: 12 rows with one shared
    // text give 11. A new row that reuses another row's wording changes the count expected at the
    // end.
    std::set<std::string> texts;
    for (const Reason &r : COMMON) {
        const std::string text = systemErrorText(r.error);
        EXPECT_NE(text.find(r.says), std::string::npos)
            << std::strerror(r.error) << ": " << text;
        // The system's text must not appear even as a part of ours, such as after a colon.
        EXPECT_EQ(text.find(std::strerror(r.error)), std::string::npos)
            << "the system's own text for " << std::strerror(r.error);
        texts.insert(text);
    }
    // EBUSY and ETXTBSY share theirs.
    EXPECT_EQ(texts.size(), std::size(COMMON) - 1);
}

TEST(SystemErrorText, OtherErrorsGiveTheSystemsText)
{
    // None of these is in COMMON, so each must give the prefix followed by exactly what strerror
    // returns.
    for (int error : {EIO, EXDEV, ENXIO})
        EXPECT_EQ(systemErrorText(error),
                  std::string("greska sistema: ") + std::strerror(error));
}

TEST(SystemErrorText, PermissionOfAFileIsItsBeingReadOnly)
{
    // EACCES has words of its own in systemErrorText, but systemReason replaces them; ENOSPC
    // passes through unchanged.
    EXPECT_EQ(systemReason(EACCES), text(TextKey::FigureNotWritable));
    EXPECT_EQ(systemReason(EPERM), text(TextKey::FigureNotWritable));
    EXPECT_EQ(systemReason(ENOSPC), systemErrorText(ENOSPC));
}

TEST(StandardOutputFailure, NamesTheProgramAndTheReason)
{
    EXPECT_EQ(standardOutputFailure("conics", ENOSPC),
              "conics: ne mogu da pisem na standardni izlaz: disk je pun");
    // Error 0 means no reason is known, so the message ends without the colon and reason.
    EXPECT_EQ(standardOutputFailure("conics-figure", 0),
              "conics-figure: ne mogu da pisem na standardni izlaz");
}

constexpr uid_t ROOT = 0, OWNER = 1000, OTHER = 1001;
constexpr mode_t TMP = S_ISVTX | 0777; // /tmp
constexpr mode_t SHARED_NOT_STICKY = 0777;
// Sticky, but 0755 gives group and others no write permission, so the folder is not shared.
constexpr mode_t STICKY_PRIVATE = S_ISVTX | 0755;

struct LinkCase {
    const char *name;
    bool protectedLinks;
    mode_t folderMode;
    // Three values of one type: swapping two in a row still compiles and tests a different case.
    uid_t folderOwner, linkOwner, follower;
    bool followed;
};

// The first row is refused; each later row changes one input of it. Only a different follower,
// root, leaves the link refused.
const LinkCase LINK_CASES[] = {
    {"another's link in /tmp", true, TMP, ROOT, OTHER, OWNER, false},
    {"own link in /tmp", true, TMP, ROOT, OWNER, OWNER, true},
    {"the folder owner's link in /tmp", true, TMP, ROOT, ROOT, OWNER, true},
    {"another's link, protection off", false, TMP, ROOT, OTHER, OWNER, true},
    {"another's link, folder not sticky", true, SHARED_NOT_STICKY, ROOT,
     OTHER, OWNER, true},
    {"another's link, sticky folder others may not write", true,
     STICKY_PRIVATE, ROOT, OTHER, OWNER, true},
    {"another's link in /tmp, followed by root", true, TMP, ROOT, OTHER,
     ROOT, false},
};

// gtest names the row in a failure, not its bytes.
void PrintTo(const LinkCase &c, std::ostream *out) { *out << c.name; }

class LinkRule : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkRule, FollowsAsTheKernelDoes)
{
    const LinkCase &c = GetParam();
    EXPECT_EQ(mayFollowLink(c.protectedLinks, c.folderMode, c.folderOwner,
                            c.linkOwner, c.follower),
              c.followed)
        << c.name;
}

// The rows' names contain spaces and apostrophes, which gtest does not accept in test names, so
// the tests are numbered and the name is printed on failure.
INSTANTIATE_TEST_SUITE_P(Cases, LinkRule, ::testing::ValuesIn(LINK_CASES));

} // namespace
