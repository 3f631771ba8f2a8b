/*
 * Pins the decimal arithmetic that combines injury percentages: each value takes its share of what
 * the earlier ones left of 100, and the running total is cut to two decimals after each step. A
 * table of worked cases checks combine_backward step by step and holds backward_total to the same
 * totals. The conversion tests cover how a double becomes a decimal through its shortest text,
 * since injuries enter the calculation that way. Values that cannot be converted must throw and
 * give no total.
 */
#include "engine/backward_addition.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Combination;
using engine::CombinationStep;
using engine::Decimal;

// One step as before + injury x remain / 100 = raw_total, cut to after.
struct ExpectedStep {
    // Place in the input counted from one, with skipped values counted too: 30, 0.004, 20 gives
    // steps 1 and 3.
    int index;
    const char* before;
    const char* injury;
    // What is left of 100 after before: 33.00 leaves 67.00.
    const char* remain;
    // The total before the cut. It is compared as text, so the number of decimals and the trailing
    // zeros matter.
    const char* raw_total;
    const char* after;
};

struct CombinationCase {
    const char* name;
    std::vector<double> values;
    std::vector<ExpectedStep> steps;
    const char* total;
    // The total rounded half up to a whole number. No earlier step rounds; they only cut.
    int final_integer;
};

std::vector<double> thirty_tens() {
    // Parentheses are needed here: braces would make a list of two values, 30 and 10.
    return std::vector<double>(30, 10.0);
}

const std::vector<CombinationCase>& combination_cases() {
    // Example with 33, 17, 9: 33 leaves 67, and 17 x 67 / 100 = 11.39 brings the total to 44.39.
    // That leaves 55.61, and 9 x 55.61 / 100 = 5.0049 gives 49.3949, cut to 49.39. Because of
    // these cuts the order counts: 9.87, 12.5, 28.57 ends at 43.66 and the reverse order at 43.65,
    // though uncut products would agree.
    static const std::vector<CombinationCase> cases = {
        {"two_values",
         {30, 20},
         {{1, "0.00", "30.00", "100.00", "30.0000", "30.00"},
          {2, "30.00", "20.00", "70.00", "44.0000", "44.00"}},
         "44.00",
         44},
        {"each_total_cut",
         {33, 17, 9},
         {{1, "0.00", "33.00", "100.00", "33.0000", "33.00"},
          {2, "33.00", "17.00", "67.00", "44.3900", "44.39"},
          {3, "44.39", "9.00", "55.61", "49.3949", "49.39"}},
         "49.39",
         49},
        {"rounds_up_only_at_the_end",
         {35, 25, 15},
         {{1, "0.00", "35.00", "100.00", "35.0000", "35.00"},
          {2, "35.00", "25.00", "65.00", "51.2500", "51.25"},
          {3, "51.25", "15.00", "48.75", "58.5625", "58.56"}},
         "58.56",
         59},
        {"half_rounds_up_not_to_even",
         {50, 1},
         {{1, "0.00", "50.00", "100.00", "50.0000", "50.00"},
          {2, "50.00", "1.00", "50.00", "50.5000", "50.50"}},
         "50.50",
         51},
        {"half_from_other_values",
         {45, 10},
         {{1, "0.00", "45.00", "100.00", "45.0000", "45.00"},
          {2, "45.00", "10.00", "55.00", "50.5000", "50.50"}},
         "50.50",
         51},
        {"injury_cut_not_rounded",
         {12.349},
         {{1, "0.00", "12.34", "100.00", "12.3400", "12.34"}},
         "12.34",
         12},
        {"tiny_value_skipped_but_counted",
         {0.004, 30},
         {{2, "0.00", "30.00", "100.00", "30.0000", "30.00"}},
         "30.00",
         30},
        {"skipped_value_in_the_middle",
         {30, 0.004, 20},
         {{1, "0.00", "30.00", "100.00", "30.0000", "30.00"},
          {3, "30.00", "20.00", "70.00", "44.0000", "44.00"}},
         "44.00",
         44},
        {"above_hundred_clamped",
         {150},
         {{1, "0.00", "100.00", "100.00", "100.0000", "100.00"}},
         "100.00",
         100},
        {"just_above_hundred_clamped",
         {100.01},
         {{1, "0.00", "100.00", "100.00", "100.0000", "100.00"}},
         "100.00",
         100},
        {"after_hundred_steps_add_nothing",
         {100, 40},
         {{1, "0.00", "100.00", "100.00", "100.0000", "100.00"},
          {2, "100.00", "40.00", "0.00", "100.0000", "100.00"}},
         "100.00",
         100},
        {"never_reaches_hundred_without_it",
         {99.99, 99.99},
         {{1, "0.00", "99.99", "100.00", "99.9900", "99.99"},
          {2, "99.99", "99.99", "0.01", "99.999999", "99.99"}},
         "99.99",
         100},
        {"smallest_injury", {0.01}, {{1, "0.00", "0.01", "100.00", "0.0100", "0.01"}}, "0.01", 0},
        {"two_smallest_injuries",
         {0.01, 0.01},
         {{1, "0.00", "0.01", "100.00", "0.0100", "0.01"},
          {2, "0.01", "0.01", "99.99", "0.019999", "0.01"}},
         "0.01",
         0},
        {"no_values", {}, {}, "0.00", 0},
        {"only_skipped_values", {0, -5, 0.009, -0.0}, {}, "0.00", 0},
        {"five_decimals_in_raw_total",
         {9.87, 12.5, 28.57},
         {{1, "0.00", "9.87", "100.00", "9.8700", "9.87"},
          {2, "9.87", "12.50", "90.13", "21.13625", "21.13"},
          {3, "21.13", "28.57", "78.87", "43.663159", "43.66"}},
         "43.66",
         44},
        {"order_matters_from_three_values",
         {28.57, 12.5, 9.87},
         {{1, "0.00", "28.57", "100.00", "28.5700", "28.57"},
          {2, "28.57", "12.50", "71.43", "37.49875", "37.49"},
          {3, "37.49", "9.87", "62.51", "43.659737", "43.65"}},
         "43.65",
         44},
        {"doubles_enter_by_shortest_text",
         {0.29, 33.33, 8.2},
         {{1, "0.00", "0.29", "100.00", "0.2900", "0.29"},
          {2, "0.29", "33.33", "99.71", "33.523343", "33.52"},
          {3, "33.52", "8.20", "66.48", "38.97136", "38.97"}},
         "38.97",
         39},
    };
    // The list is static, so the reference stays valid after the return.
    return cases;
}

class CombinationTable : public ::testing::TestWithParam<CombinationCase> {};

TEST_P(CombinationTable, StepsTotalAndInteger) {
    const CombinationCase& c = GetParam();
    const Combination result = engine::combine_backward(c.values);

    // Compared as text, so the decimals shown are checked as well: 44 would not pass for 44.00.
    EXPECT_EQ(result.total.text(), c.total);
    EXPECT_EQ(result.final_integer, c.final_integer);
    // Ends the test on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(result.steps.size(), c.steps.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const CombinationStep& s = result.steps[i];
        const ExpectedStep& e = c.steps[i];
        EXPECT_EQ(s.index, e.index);
        EXPECT_EQ(s.before.text(), e.before);
        EXPECT_EQ(s.injury.text(), e.injury);
        EXPECT_EQ(s.remain.text(), e.remain);
        EXPECT_EQ(s.raw_total.text(), e.raw_total);
        EXPECT_EQ(s.after.text(), e.after);
        // added_raw is the exact share: raw_total less before, with raw_total's decimals.
        EXPECT_EQ(s.before + s.added_raw, s.raw_total);
        EXPECT_EQ(s.added_raw.places(), s.raw_total.places());
        // A step starts from the cut total of the one before, not from its raw total, so the
        // digits cut off never come back.
        if (i > 0) {
            EXPECT_EQ(s.before.text(), result.steps[i - 1].after.text());
        }
    }

    // The total-only form returns the same total as the form with steps.
    EXPECT_EQ(engine::backward_total(c.values).text(), c.total);
}

INSTANTIATE_TEST_SUITE_P(Engine, CombinationTable, ::testing::ValuesIn(combination_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Combination, EmptyResultShowsTwoDecimals) {
    // A default-built result has to read like that of an empty list, with 0.00 and not a bare 0.
    const Combination none;
    EXPECT_EQ(none.total.text(), "0.00");
    EXPECT_EQ(none.final_integer, 0);
}

TEST(Combination, FullGridOfTens) {
    const Combination result = engine::combine_backward(thirty_tens());
    ASSERT_EQ(result.steps.size(), 30u);
    const CombinationStep& last = result.steps.back();
    // The last step adds 10 x 4.75 / 100 = 0.475 to 95.25. The sum 95.725 is cut to 95.72, and
    // only then rounded to 96.
    EXPECT_EQ(last.before.text(), "95.25");
    EXPECT_EQ(last.remain.text(), "4.75");
    EXPECT_EQ(last.raw_total.text(), "95.7250");
    EXPECT_EQ(result.total.text(), "95.72");
    EXPECT_EQ(result.final_integer, 96);
}

TEST(Combination, UnusableValuesRaiseInvalidOperation) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e26, -1e26, 1.5e300}) {
        SCOPED_TRACE(bad);
        // The bad value follows a good one, so a throw must also come when part of the total is
        // already possible. -1e26 throws too, although a small negative such as -5 is merely
        // skipped.
        const std::vector<double> values = {30, bad, 20};
        // The cast to void shows that the result is dropped on purpose; only the throw counts.
        EXPECT_THROW(static_cast<void>(engine::combine_backward(values)), engine::InvalidOperation);
        EXPECT_THROW(static_cast<void>(engine::backward_total(values)), engine::InvalidOperation);
    }
    // Just below 1e26 the two-decimal cut still fits the 28 significant digits.
    EXPECT_EQ(engine::backward_total({9.999999999999999e25}).text(), "100.00");
}

// One double with its two-decimal cut and its two-decimal rounding. The cut goes towards zero and
// the rounding takes halves away from zero: -12.349 gives -12.34 and -12.35.
struct ConversionCase {
    double value;
    const char* truncated;
    const char* rounded;
};

TEST(Conversion, DoublesEnterThroughShortestText) {
    // The binary expansion of each lies just below the written value (0.28999..., 8.1999...).
    const ConversionCase cases[] = {
        {0.29, "0.29", "0.29"},
        {33.33, "33.33", "33.33"},
        {8.2, "8.20", "8.20"},
        {12.349, "12.34", "12.35"},
        {2.675, "2.67", "2.68"}, // binary 2.67499999...: rounding the expansion gives 2.67
        {1.005, "1.00", "1.01"},
        {-12.349, "-12.34", "-12.35"},
        {0.004, "0.00", "0.00"},
        {0.005, "0.00", "0.01"},
        {100, "100.00", "100.00"},
        {29.999999999999999, "30.00", "30.00"}, // the double itself is 30
        {1e-05, "0.00", "0.00"},
        {1.2345e25, "12345000000000000000000000.00", "12345000000000000000000000.00"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(engine::truncate_decimal(c.value).text(), c.truncated);
        EXPECT_EQ(engine::round_half_up(c.value).text(), c.rounded);
    }
    // The second argument is the number of decimals kept. 1e-05 vanishes at two decimals but shows
    // as 0.000010 at six.
    EXPECT_EQ(engine::truncate_decimal(1e-05, 6).text(), "0.000010");
    EXPECT_EQ(engine::round_half_up(0.125, 2).text(), "0.13");
    EXPECT_EQ(engine::round_half_up(50.5, 0).text(), "51");
    // A half moves away from zero on the negative side too, so this is -3 and not -2.
    EXPECT_EQ(engine::round_half_up(-2.5, 0).text(), "-3");
    // With zero decimals the text has no point, and the cut gives 99 where rounding would give
    // 100.
    EXPECT_EQ(engine::truncate_decimal(99.999, 0).text(), "99");
}

TEST(Conversion, NonFiniteAndHugeValuesRaise) {
    const double inf = std::numeric_limits<double>::infinity();
    // 1e26 has 27 digits before the point; two decimals would make 29, one more than the 28
    // significant digits allowed.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e26}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(static_cast<void>(engine::truncate_decimal(bad)), engine::InvalidOperation);
        EXPECT_THROW(static_cast<void>(engine::round_half_up(bad)), engine::InvalidOperation);
    }
}

// Two-decimal cuts of random doubles agree with cutting the digits of their shortest
// text, so no shortcut in the conversion strays from the text.
TEST(Conversion, CutMatchesTheShortestTextDigits) {
    // A constant seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 rng(20190101);
    std::uniform_real_distribution<double> wide(-1e13, 1e13);
    std::uniform_int_distribution<long long> cents(-100'000'000'000LL, 100'000'000'000LL);
    std::uniform_int_distribution<long long> mils(-2'000'000LL, 2'000'000LL);
    for (int i = 0; i < 40000; ++i) {
        double v = 0.0;
        // The remainder takes four kinds of double in turn, 10,000 of each.
        switch (i % 4) {
        case 0:
            // The divisor runs from 1 to 10^14, which spreads the sizes from about 1e13 down to
            // below 0.1.
            v = wide(rng) / std::pow(10.0, static_cast<double>(i % 15));
            break;
        case 1:
            // Whole hundredths up to 1e9 in size; their shortest text has at most two decimals, so
            // the cut must change nothing.
            v = static_cast<double>(cents(rng)) / 100.0;
            break;
        case 2:
            // Next to a hundredth, where the double's exact value and its text sit on
            // either side of it, and at huge magnitudes where the product is inexact.
            v = std::nextafter(static_cast<double>(cents(rng)) / std::pow(10.0, (i / 4) % 3 + 2),
                               i % 8 == 2 ? 1e300 : -1e300);
            break;
        default:
            v = static_cast<double>(mils(rng)) / 1000.0; // three decimals: x.xx5 and the like
            break;
        }
        char buf[64];
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // double, and the fixed format keeps out an exponent, so the number can be cut as a
        // string. It adds no terminating null, which is why the returned end is needed.
        const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
        std::string fixed(buf, end);
        // Digits of the shortest text in fixed notation, cut after the hundredths.
        const std::size_t point = fixed.find('.');
        std::string expected;
        // A whole number is written without a point, so both decimals are added.
        if (point == std::string::npos) {
            expected = fixed + ".00";
        } else {
            // The added zeros pad a single decimal before two characters are taken: 7.5 becomes
            // 7.50, while 7.519 becomes 7.51.
            expected = fixed.substr(0, point + 1) + (fixed.substr(point + 1) + "00").substr(0, 2);
        }
        // A small negative such as -0.004 leaves -0.00 after the string cut, but the decimal is
        // expected to show zero without a sign.
        if (expected == "-0.00")
            expected = "0.00";
        // Stops at the first mismatch and prints the uncut text, so one broken rule does not
        // report thousands of failures.
        ASSERT_EQ(engine::truncate_decimal(v).text(), expected) << fixed;
    }
}

TEST(Quantum, PowersOfTen) {
    // Without an argument the quantum has two decimals; with 0 it is a plain 1 without a point.
    EXPECT_EQ(engine::decimal_quantum().text(), "0.01");
    EXPECT_EQ(engine::decimal_quantum(0).text(), "1");
    EXPECT_EQ(engine::decimal_quantum(4).text(), "0.0001");
}

} // namespace
