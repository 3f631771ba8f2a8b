#pragma once
// Backward addition of injury percentages: the first injury counts in full, every
// further one only as its share of what the earlier ones left of 100 %. Injuries and
// running totals are cut to two decimals; only the final whole number is rounded.

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/decimal.h"

namespace engine {

// One injury that took part in the combination.
struct CombinationStep {
    int index = 0;     // position in the input, from 1, skipped values counted
    Decimal injury;    // value cut to two decimals, at most 100.00
    Decimal before;    // running total before this step
    Decimal remain;    // 100 - before
    Decimal added_raw; // injury x remain / 100, exact
    Decimal raw_total; // before + added_raw, exact
    Decimal after;     // raw_total cut to two decimals
};

struct Combination {
    int final_integer = 0;                      // total rounded to a whole number, halves up
    Decimal total = Decimal::from_parts(0, -2); // two decimals: "0.00" when no step
    std::vector<CombinationStep> steps;
};

// Quantum for `digits` decimals: 1 for 0, 0.01 for 2.
[[nodiscard]] Decimal decimal_quantum(int digits = 2);

// The value as a decimal (doubles through their shortest text), cut toward zero.
[[nodiscard]] Decimal truncate_decimal(double value, int digits = 2);
[[nodiscard]] Decimal truncate_decimal(const Decimal& value, int digits = 2);

// The value as a decimal, rounded to `digits` decimals with a half going away from zero.
[[nodiscard]] Decimal round_half_up(double value, int digits = 2);
[[nodiscard]] Decimal round_half_up(const Decimal& value, int digits = 2);

// Every injury and running total, and the final whole number. Throws InvalidOperation for
// a non-finite value or one of magnitude 1e26 or more.
[[nodiscard]] Combination combine_backward(std::span<const double> values);

// The two-decimal total alone.
[[nodiscard]] Decimal backward_total(std::span<const double> values);

// Braced lists of values: combine_backward({30, 20}).
inline Combination combine_backward(std::initializer_list<double> values) {
    return combine_backward(std::span<const double>(values.begin(), values.size()));
}
inline Decimal backward_total(std::initializer_list<double> values) {
    return backward_total(std::span<const double>(values.begin(), values.size()));
}

} // namespace engine
