#include "engine/backward_addition.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

// Below this magnitude a double's hundredths fit the arithmetic below exactly.
constexpr double FAST_LIMIT = 1e12;

// Nearest whole number, ties to even, for |x| < 2^51: adding 1.5 × 2^52 leaves no
// fraction bits, and the default rounding mode rounds there (strict IEEE arithmetic
// keeps the compiler from folding the two steps away).
inline double round_to_whole(double x) {
    constexpr double shifter = 0x1.8p52;
    return (x + shifter) - shifter;
}

// The shortest text of most typed values has at most two decimals; then the value is
// found without writing that text. If k/100 reads back as exactly this double, k/100
// is its shortest text's value: below 1e12 a double's reading interval is narrower than
// 0.01, so it holds no other decimal with two decimals or fewer.
std::optional<std::int64_t> exact_hundredths(double value) {
    if (!(std::fabs(value) < FAST_LIMIT))
        return std::nullopt; // also refuses NaN
    const double k = round_to_whole(value * 100.0);
    if (k / 100.0 != value)
        return std::nullopt;
    return static_cast<std::int64_t>(k);
}

// The shortest text of a value that is no k/100 cut toward zero to hundredths, without
// writing it. No hundredth lies in the value's reading interval (that one would read
// back as the value), so none lies between the text's decimal and the double's exact
// value either: both cut to the same hundredth, the one below |value| × 100 exactly.
// The product's rounding error is exact by fused multiply-add; it can only move the
// whole part when the rounded product is itself whole.
std::int64_t cut_hundredths(double value) {
    const double magnitude = std::fabs(value);
    const double product = magnitude * 100.0;
    const double error = std::fma(magnitude, 100.0, -product); // exact: product + error
    double whole = std::floor(product);
    if (whole == product && error < 0.0)
        whole -= 1.0;
    const auto cents = static_cast<std::int64_t>(whole);
    return value < 0.0 ? -cents : cents;
}

// The value cut toward zero to hundredths, in hundredths, as truncate_decimal gives it.
inline int128 cut_cents(double value) {
    if (const auto k = exact_hundredths(value))
        return *k;
    if (std::fabs(value) < FAST_LIMIT)
        return cut_hundredths(value);
    return Decimal::from_double(value).quantize(2, Rounding::TowardZero).coefficient();
}

Decimal quantize_double(double value, int digits, Rounding mode) {
    if (digits == 2) {
        if (const auto k = exact_hundredths(value))
            return Decimal::from_parts(*k, -2);
        if (mode == Rounding::TowardZero && std::fabs(value) < FAST_LIMIT)
            return Decimal::from_parts(cut_hundredths(value), -2);
    }
    return Decimal::from_double(value).quantize(digits, mode);
}

// The numbers of one step; the step itself is made from them in the vector's storage.
struct StepValues {
    int index;
    std::int64_t injury, before, remain, added, raw_total, after;
    int added_exp;
    operator CombinationStep() const {
        return CombinationStep{index,
                               Decimal::from_parts(injury, -2),
                               Decimal::from_parts(before, -2),
                               Decimal::from_parts(remain, -2),
                               Decimal::from_parts(added, added_exp),
                               Decimal::from_parts(raw_total, added_exp),
                               Decimal::from_parts(after, -2)};
    }
};

constexpr std::int64_t HUNDRED_CENTS = 10000;

} // namespace

Decimal decimal_quantum(int digits) {
    return Decimal::from_parts(1, -digits);
}

Decimal truncate_decimal(double value, int digits) {
    return quantize_double(value, digits, Rounding::TowardZero);
}

Decimal truncate_decimal(const Decimal& value, int digits) {
    return value.quantize(digits, Rounding::TowardZero);
}

Decimal round_half_up(double value, int digits) {
    return quantize_double(value, digits, Rounding::HalfUp);
}

Decimal round_half_up(const Decimal& value, int digits) {
    return value.quantize(digits, Rounding::HalfUp);
}

Combination combine_backward(std::span<const double> values) {
    // Injuries and totals are whole hundredths of at most 10000, so every product
    // (ten-thousandths) and raw total (millionths) is exact in 64 bits.
    Combination result;
    result.steps.reserve(values.size());
    std::int64_t total = 0;
    int index = 0;
    for (const double value : values) {
        ++index;
        const int128 cut = cut_cents(value);
        if (cut <= 0)
            continue; // below 0.01: takes no part, its number is used up
        const std::int64_t injury =
            cut > HUNDRED_CENTS ? HUNDRED_CENTS : static_cast<std::int64_t>(cut);

        const std::int64_t before = total;
        const std::int64_t remain = HUNDRED_CENTS - before;
        // added_raw = injury x remain / 100: the product in millionths, written with four
        // decimals unless it needs five or six. Every divisor is a constant, so no step
        // waits on a chain of divisions.
        const std::int64_t product = injury * remain; // >= 0
        std::int64_t added = product;
        int added_exp = -6;
        std::int64_t raw_total = before * 10000 + product;
        if (product % 100 == 0) {
            added = product / 100;
            added_exp = -4;
            raw_total = before * 100 + added;
        } else if (product % 10 == 0) {
            added = product / 10;
            added_exp = -5;
            raw_total = before * 1000 + added;
        }
        const std::int64_t after = before + product / 10000; // cut, never rounded

        // Built where it is stored: a default step would be zero-filled first, and a step
        // built beside it copied over.
        result.steps.emplace_back(
            StepValues{index, injury, before, remain, added, raw_total, after, added_exp});
        total = after;
    }
    result.total = Decimal::from_parts(total, -2);
    result.final_integer = static_cast<int>((total + 50) / 100); // halves up; total >= 0
    return result;
}

Decimal backward_total(std::span<const double> values) {
    return combine_backward(values).total;
}

} // namespace engine
