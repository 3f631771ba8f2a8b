#include "engine/backward_addition.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

// The shortest text of most typed values has at most two decimals; then the value is
// found without writing that text. If k/100 reads back as exactly this double, k/100
// is its shortest text's value: below 1e12 a double's reading interval is narrower than
// 0.01, so it holds no other decimal with two decimals or fewer.
std::optional<std::int64_t> exact_hundredths(double value) {
    if (!(std::fabs(value) < 1e12))
        return std::nullopt; // also refuses NaN
    const double k = std::nearbyint(value * 100.0);
    if (k / 100.0 != value)
        return std::nullopt;
    return static_cast<std::int64_t>(k);
}

Decimal quantize_double(double value, int digits, Rounding mode) {
    if (digits == 2) {
        if (const auto k = exact_hundredths(value))
            return Decimal::from_parts(*k, -2);
    }
    return Decimal::from_double(value).quantize(digits, mode);
}

constexpr std::int64_t HUNDRED_CENTS = 10000;

} // namespace

Decimal _decimal_q(int digits) {
    return Decimal::from_parts(1, -digits);
}

Decimal _truncate_decimal(double value, int digits) {
    return quantize_double(value, digits, Rounding::toward_zero);
}

Decimal _truncate_decimal(const Decimal& value, int digits) {
    return value.quantize(digits, Rounding::toward_zero);
}

Decimal _round_half_up(double value, int digits) {
    return quantize_double(value, digits, Rounding::half_up);
}

Decimal _round_half_up(const Decimal& value, int digits) {
    return value.quantize(digits, Rounding::half_up);
}

Combination cong_lui_chi_tiet(std::span<const double> values) {
    // Injuries and totals are whole hundredths of at most 10000, so every product
    // (ten-thousandths) and raw total (millionths) is exact in 64 bits.
    Combination result;
    result.steps.reserve(values.size());
    std::int64_t total = 0;
    int index = 0;
    for (const double value : values) {
        ++index;
        const int128 cut = _truncate_decimal(value, 2).coefficient();
        if (cut <= 0)
            continue; // below 0.01: takes no part, its number is used up
        const std::int64_t injury =
            cut > HUNDRED_CENTS ? HUNDRED_CENTS : static_cast<std::int64_t>(cut);

        const std::int64_t before = total;
        const std::int64_t remain = HUNDRED_CENTS - before;
        // added_raw = injury x remain / 100: the product in millionths, written with four
        // decimals unless it needs five or six.
        std::int64_t added = injury * remain;
        int added_exp = -6;
        while (added_exp < -4 && added % 10 == 0) {
            added /= 10;
            ++added_exp;
        }
        std::int64_t before_scaled = before;
        for (int e = -2; e > added_exp; --e)
            before_scaled *= 10;
        const std::int64_t raw_total = before_scaled + added;
        std::int64_t after = raw_total;
        for (int e = added_exp; e < -2; ++e)
            after /= 10; // cut, never rounded

        CombinationStep& step = result.steps.emplace_back();
        step.index = index;
        step.injury = Decimal::from_parts(injury, -2);
        step.before = Decimal::from_parts(before, -2);
        step.remain = Decimal::from_parts(remain, -2);
        step.added_raw = Decimal::from_parts(added, added_exp);
        step.raw_total = Decimal::from_parts(raw_total, added_exp);
        step.after = Decimal::from_parts(after, -2);
        total = after;
    }
    result.total = Decimal::from_parts(total, -2);
    result.final_integer = static_cast<int>((total + 50) / 100); // halves up; total >= 0
    return result;
}

Decimal cong_lui_giam_dinh(std::span<const double> values) {
    return cong_lui_chi_tiet(values).total;
}

Combination cong_lui_giam_dinh(std::span<const double> values, ReturnSteps) {
    return cong_lui_chi_tiet(values);
}

} // namespace engine
