#pragma once
// The figures the chart prints, in quarters of a percent so that the sums are exact.

#include <array>

namespace burn_chart {

// Lund and Browder, by age: 0, 1, 5, 10, 15 years and adult.
inline constexpr int AGE_COUNT = 6;
inline constexpr std::array<const char*, AGE_COUNT> AGE_TITLES = {
    "0 tuổi", "1 tuổi", "5 tuổi", "10 tuổi", "15 tuổi", "Người lớn"};
// One side (front or back) of: the head, one thigh, one lower leg.
inline constexpr std::array<int, AGE_COUNT> HALF_HEAD = {38, 34, 26, 22, 18, 14};
inline constexpr std::array<int, AGE_COUNT> HALF_THIGH = {11, 13, 16, 17, 18, 19};
inline constexpr std::array<int, AGE_COUNT> HALF_LOWER_LEG = {10, 10, 11, 12, 13, 14};

struct FixedRegion {
    const char* name;
    int quarters; // of one region
    int count;    // how many such regions a body has
};
// Regions that do not change with age.
inline constexpr std::array<FixedRegion, 9> FIXED_REGIONS = {{
    {"cổ", 8, 1},
    {"thân trước", 52, 1},
    {"thân sau", 52, 1},
    {"mỗi mông", 10, 2},
    {"sinh dục", 4, 1},
    {"mỗi cánh tay", 16, 2},
    {"mỗi cẳng tay", 12, 2},
    {"mỗi bàn tay", 10, 2},
    {"mỗi bàn chân", 14, 2},
}};

constexpr int lund_browder_total(int age) {
    // Each variable value is one side of one region: the head has two sides, the thighs
    // and the lower legs two sides of two limbs.
    int total = 2 * HALF_HEAD[age] + 4 * HALF_THIGH[age] + 4 * HALF_LOWER_LEG[age];
    for (const FixedRegion& r : FIXED_REGIONS)
        total += r.quarters * r.count;
    return total;
}

constexpr bool every_column_is_whole() {
    for (int age = 0; age < AGE_COUNT; ++age) {
        if (lund_browder_total(age) != 400)
            return false;
    }
    return true;
}
static_assert(every_column_is_whole(), "each Lund and Browder column must sum to 100 %");

// The adult rule of nines (Wallace), in whole percent.
inline constexpr int NINES_HEAD_NECK = 9;
inline constexpr int NINES_UPPER_LIMB = 9;
inline constexpr int NINES_FRONT_TRUNK = 18;
inline constexpr int NINES_BACK_TRUNK = 18;
inline constexpr int NINES_THIGH = 9;
inline constexpr int NINES_LOWER_LEG_FOOT = 9;
inline constexpr int NINES_PERINEUM = 1;
static_assert(NINES_HEAD_NECK + 2 * NINES_UPPER_LIMB + NINES_FRONT_TRUNK + NINES_BACK_TRUNK +
                      2 * (NINES_THIGH + NINES_LOWER_LEG_FOOT) + NINES_PERINEUM ==
                  100,
              "the rule of nines must sum to 100 %");

} // namespace burn_chart
