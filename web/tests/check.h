// The tally of the web layer's unit tests, which run natively and under
// node alike without a test framework: each case is checked, a failed one
// printed with what it was, and main's status says whether any failed.
#ifndef CONICS_WEB_TESTS_CHECK_H
#define CONICS_WEB_TESTS_CHECK_H

#include <cstdio>
#include <string>

struct CheckTally {
    int passed = 0;
    int failed = 0;
};

inline CheckTally &checkTally()
{
    static CheckTally tally;
    return tally;
}

inline void check(bool ok, const std::string &what)
{
    if (ok) {
        ++checkTally().passed;
    } else {
        ++checkTally().failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

// Prints "N passed, N failed"; main's exit status.
inline int checkSummary()
{
    const CheckTally &tally = checkTally();
    std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
    return tally.failed == 0 ? 0 : 1;
}

#endif
