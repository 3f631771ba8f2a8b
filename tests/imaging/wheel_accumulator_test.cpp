/*
 * Feeds series of wheel deltas to an accumulator and checks the whole units returned after each
 * one. What is left below a unit stays in the accumulator, so the order of the calls matters and
 * each case starts with a new one.
 */
#include "imaging/wheel_accumulator.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(WheelAccumulator, WholeUnitsOf120WithRemaindersCarried) {
    struct Case {
        const char* name;
        std::vector<int> deltas;
        std::vector<int> units; // returned after each delta
    };
    // In the truncation case 179 gives 1 and leaves 59, 61 fills that to 120, and -179 gives -1.
    // In the last case -60 drops the 90, so the next -60 reaches -120; netting would have stopped
    // at -30.
    const Case cases[] = {
        {"one notch each way", {120, -120}, {1, -1}},
        {"two notches at once", {240, -360}, {2, -3}},
        {"a half notch alone scrolls nothing", {60}, {0}},
        {"two halves make one unit", {60, 60, -60, -60}, {0, 1, 0, -1}},
        {"touchpad fractions add up",
         {15, 15, 15, 15, 15, 15, 15, 15, 15},
         {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"truncated toward zero", {179, 61, -179}, {1, 1, -1}},
        {"turning back drops the remainder", {60, -120, 100, -20}, {0, -1, 0, 0}},
        {"no vertical delta", {0, 0}, {0, 0}},
        {"thirds of a notch", {40, 40, 40}, {0, 0, 1}},
        {"a turn back drops the remainder, not nets it", {90, -60, -60}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        imaging::WheelAccumulator acc;
        std::vector<int> got;
        for (int d : c.deltas)
            got.push_back(acc.add(d));
        EXPECT_EQ(got, c.units);
    }
}

TEST(WheelAccumulator, StepsOfOtherSizes) {
    // The viewer's pages move one unit per 40 of delta: a notch is three units.
    imaging::WheelAccumulator pages(40);
    EXPECT_EQ(pages.add(120), 3);
    EXPECT_EQ(pages.add(60), 1);
    EXPECT_EQ(pages.add(20), 1); // with the 20 left from the 60
    EXPECT_EQ(pages.add(-39), 0);
    EXPECT_EQ(pages.add(-119), -3); // (-39 - 119) / 40, truncated
}

TEST(WheelAccumulator, ExtremeDeltasDoNotOverflow) {
    imaging::WheelAccumulator acc;
    EXPECT_EQ(acc.add(119), 0);
    // 119 + INT_MAX is 2147483766, more than an int holds, so the expected value is worked out in
    // long long: 17895698 units.
    EXPECT_EQ(acc.add(INT_MAX), (INT_MAX + 119LL) / 120);
    EXPECT_EQ(acc.add(INT_MIN), INT_MIN / 120);
}

} // namespace
