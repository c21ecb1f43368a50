// conics-figure's axis ticks: the 1-2-5 steps, which ticks lie on an axis,
// and the number written at each. Every row is worked by hand: the step is
// the first of 1, 2, 5, 10 times the power of ten below (hi - lo) / most
// that reaches it; a tick is a multiple of the step strictly inside lo..hi
// other than 0; its text has as many decimals as the step has, in
// Serbian with a decimal comma, a minus sign U+2212, a dot between groups
// of three digits from 10 000 up, and a power of ten for steps below 10^-4
// or axes reaching 10^6.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "figure/plot_frame.h"

namespace {

const std::string MINUS = "\u2212";
const std::string GROUP = ".";
const std::string DOT = "\u00b7";
const NumberStyle SERBIAN = {",", "."};

struct StepCase {
    const char *name;
    double lo, hi;
    int most;
    double step;
};

// gtest names the row in a failure, not its bytes.
void PrintTo(const StepCase &c, std::ostream *out) { *out << c.name; }

std::string stepCaseName(const ::testing::TestParamInfo<StepCase> &info)
{
    return info.param.name;
}

class TickStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(TickStep, IsTheSmallestOneTwoFiveStepThatFits)
{
    const StepCase &c = GetParam();
    EXPECT_DOUBLE_EQ(tickStep(c.lo, c.hi, c.most), c.step)
        << c.lo << ".." << c.hi << " in at most " << c.most << " steps";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TickStep,
    ::testing::Values(
        // raw step exactly 1, 2, 5 times a power of ten: taken as it is
        StepCase{"width10_in10_gives_1", 0, 10, 10, 1},
        StepCase{"width10_in5_gives_2", 0, 10, 5, 2},
        StepCase{"width10_in2_gives_5", 0, 10, 2, 5},
        StepCase{"width100_in10_gives_10", -50, 50, 10, 10},
        // raw 2.5 -> 5; raw 4 -> 5; raw 0.7 -> 1 (past 0.5, the next is 1)
        StepCase{"width10_in4_gives_5", 0, 10, 4, 5},
        StepCase{"width40_in10_gives_5", -20, 20, 10, 5},
        StepCase{"width7_in10_gives_1", 0, 7, 10, 1},
        // raw 1.2 -> 2; raw 300 -> 500; raw 250 000 -> 500 000
        StepCase{"width12_in10_gives_2", -6, 6, 10, 2},
        StepCase{"width3000_in10_gives_500", 0, 3000, 10, 500},
        StepCase{"width2e6_in8_gives_5e5", -1e6, 1e6, 8, 5e5},
        // below 1: raw 0.03 -> 0.05; raw 1.5e-6 -> 2e-6
        StepCase{"width0p3_in10_gives_0p05", 0, 0.3, 10, 0.05},
        StepCase{"width1p5e_minus5_in10_gives_2e_minus6", 0, 1.5e-5, 10, 2e-6}),
    stepCaseName);

struct NextCase {
    const char *name;
    double step, next;
};

void PrintTo(const NextCase &c, std::ostream *out) { *out << c.name; }

std::string nextCaseName(const ::testing::TestParamInfo<NextCase> &info)
{
    return info.param.name;
}

class NextTickStep : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextTickStep, GoesOneTwoFiveTen)
{
    EXPECT_DOUBLE_EQ(nextTickStep(GetParam().step), GetParam().next)
        << "after " << GetParam().step;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NextTickStep,
    ::testing::Values(NextCase{"after_1_comes_2", 1, 2},
                      NextCase{"after_2_comes_5", 2, 5},
                      NextCase{"after_5_comes_10", 5, 10},
                      NextCase{"after_10_comes_20", 10, 20},
                      NextCase{"after_0p5_comes_1", 0.5, 1},
                      NextCase{"after_0p1_comes_0p2", 0.1, 0.2},
                      NextCase{"after_0p02_comes_0p05", 0.02, 0.05},
                      NextCase{"after_2e_minus7_comes_5e_minus7", 2e-7, 5e-7},
                      NextCase{"after_5e6_comes_1e7", 5e6, 1e7}),
    nextCaseName);

struct TicksCase {
    const char *name;
    double lo, hi, step;
    std::vector<double> values;
    std::vector<std::string> texts;
};

void PrintTo(const TicksCase &c, std::ostream *out) { *out << c.name; }

std::string ticksCaseName(const ::testing::TestParamInfo<TicksCase> &info)
{
    return info.param.name;
}

class AxisTicks : public ::testing::TestWithParam<TicksCase> {};

TEST_P(AxisTicks, AreTheMultiplesInsideTheAxisWithTheirTexts)
{
    const TicksCase &c = GetParam();
    const std::vector<Tick> ticks =
        axisTicks(c.lo, c.hi, c.step, tickNotation(c.lo, c.hi, c.step),
                  SERBIAN);
    ASSERT_EQ(ticks.size(), c.texts.size())
        << c.lo << ".." << c.hi << " by " << c.step;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // each value is k * step, so compare to a part of the step
        EXPECT_NEAR(ticks[i].value, c.values[i], c.step * 1e-9) << "tick " << i;
        EXPECT_EQ(ticks[i].text, c.texts[i]) << "tick " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AxisTicks,
    ::testing::Values(
        // 0 is left out; the ends are not ticks even when they are multiples
        TicksCase{"whole_numbers_around_0", -3, 3, 1,
                  {-2, -1, 1, 2},
                  {MINUS + "2", MINUS + "1", "1", "2"}},
        TicksCase{"ends_between_multiples", -2.5, 2.5, 1,
                  {-2, -1, 1, 2},
                  {MINUS + "2", MINUS + "1", "1", "2"}},
        TicksCase{"axis_from_0", 0, 3, 1, {1, 2}, {"1", "2"}},
        TicksCase{"axis_wholly_negative", -7, -3, 2, {-6, -4},
                  {MINUS + "6", MINUS + "4"}},
        // one decimal for steps of 0.5 and 0.2, two for 0.05 (0.10 keeps
        // its zero, so the numbers of one axis line up)
        TicksCase{"halves", -1, 1, 0.5, {-0.5, 0.5}, {MINUS + "0,5", "0,5"}},
        TicksCase{"fifths", 0, 0.9, 0.2, {0.2, 0.4, 0.6, 0.8},
                  {"0,2", "0,4", "0,6", "0,8"}},
        TicksCase{"twentieths", 0, 0.18, 0.05, {0.05, 0.1, 0.15},
                  {"0,05", "0,10", "0,15"}},
        TicksCase{"step_1e_minus4_still_plain", 0, 2.5e-4, 1e-4, {1e-4, 2e-4},
                  {"0,0001", "0,0002"}},
        // groups of three from 10 000 on, not in 5000
        TicksCase{"grouping_from_ten_thousand", -15000, 15000, 5000,
                  {-10000, -5000, 5000, 10000},
                  {MINUS + "10" + GROUP + "000", MINUS + "5000", "5000",
                   "10" + GROUP + "000"}},
        TicksCase{"six_digits_in_two_groups", 5e5, 5e5 + 3, 1,
                  {500001, 500002},
                  {"500" + GROUP + "001", "500" + GROUP + "002"}},
        // an axis reaching 10^6: powers of ten, 1·10^n written as 10^n, with
        // the digits that tell neighbours apart
        TicksCase{"million_axis_in_powers_of_ten", 1e6, 1e6 + 3, 1,
                  {1000001, 1000002},
                  {"1,000001" + DOT + "10⁶", "1,000002" + DOT + "10⁶"}},
        TicksCase{"huge_axis_in_powers_of_ten", 0, 3e7, 1e7, {1e7, 2e7},
                  {"10⁷", "2" + DOT + "10⁷"}},
        TicksCase{"huge_negative_axis", -2.5e8, 0, 1e8, {-2e8, -1e8},
                  {MINUS + "2" + DOT + "10⁸", MINUS + "10⁸"}},
        // a step below 10^-4: powers of ten with a superscript minus
        TicksCase{"tiny_axis_in_powers_of_ten", -2.5e-5, 2.5e-5, 1e-5,
                  {-2e-5, -1e-5, 1e-5, 2e-5},
                  {MINUS + "2" + DOT + "10⁻⁵", MINUS + "10⁻⁵", "10⁻⁵",
                   "2" + DOT + "10⁻⁵"}},
        TicksCase{"tiny_step_with_a_fraction", 0, 6e-9, 2.5e-9, {2.5e-9, 5e-9},
                  {"2,5" + DOT + "10⁻⁹", "5" + DOT + "10⁻⁹"}},
        // no ticks for a step that is not positive, or too fine: more than
        // 1000 steps across the axis
        TicksCase{"step_0_gives_none", -1, 1, 0, {}, {}},
        TicksCase{"negative_step_gives_none", -1, 1, -0.5, {}, {}},
        TicksCase{"nan_step_gives_none", -1, 1,
                  std::numeric_limits<double>::quiet_NaN(), {}, {}},
        TicksCase{"step_too_fine_gives_none", 0, 1001, 1, {}, {}}),
    ticksCaseName);

TEST(AxisTicks, AThousandStepsAcrossStillGetTicks)
{
    // 0..1000 by 1: 1000 steps, the most allowed; ticks 1 to 999
    const std::vector<Tick> ticks =
        axisTicks(0, 1000, 1, tickNotation(0, 1000, 1), SERBIAN);
    ASSERT_EQ(ticks.size(), 999u);
    EXPECT_EQ(ticks.front().text, "1");
    EXPECT_EQ(ticks.back().text, "999");
}

} // namespace
