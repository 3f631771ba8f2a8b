#pragma once
// Exact decimal numbers for the backward addition: a coefficient and a power of ten,
// so every percentage, remainder and product is held without binary error.

#include <compare>
#include <stdexcept>
#include <string>
#include <string_view>

#if defined(_MSC_VER) && !defined(__clang__)
#include <__msvc_int128.hpp>
#endif

namespace engine {

// 28 significant digits need more than 64 bits.
#if defined(_MSC_VER) && !defined(__clang__)
using int128 = std::_Signed128;
#else
__extension__ typedef __int128 int128;
#endif

// Raised for values the decimal arithmetic cannot hold: infinities, not-a-number,
// text that is no decimal, and results beyond 28 significant digits.
class InvalidOperation : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

namespace detail {
constexpr int128 ten_to(int n) {
    return n == 0 ? 1 : 10 * ten_to(n - 1);
}
} // namespace detail

enum class Rounding { TowardZero, HalfUp };

class Decimal {
public:
    // Significant digits the arithmetic keeps; a result needing more is refused.
    static constexpr int PRECISION = 28;

    Decimal() = default; // 0
    [[nodiscard]] static Decimal from_integer(long long value);
    // The decimal written by the double's shortest round-trip text; never its binary expansion.
    [[nodiscard]] static Decimal from_double(double value);
    // Plain or exponent text: "12.5", "-0.004", "1e-05", "1.2345e+25".
    [[nodiscard]] static Decimal from_string(std::string_view text);
    // coefficient x 10^exponent, kept as given (trailing zeros included).
    [[nodiscard]] static Decimal from_parts(int128 coefficient, int exponent) {
        if (coefficient >= PRECISION_LIMIT || coefficient <= -PRECISION_LIMIT)
            refuse_precision();
        return Decimal(coefficient, exponent);
    }

    // Plain text with the decimals this value carries: "44.00", "0.00", "30.0000", "100".
    std::string text() const;
    int places() const { return exponent_ < 0 ? -exponent_ : 0; }
    int128 coefficient() const { return coefficient_; }
    int exponent() const { return exponent_; }
    bool is_negative() const { return coefficient_ < 0; }
    bool is_zero() const { return coefficient_ == 0; }
    double to_double() const;
    // Whole-number value; only for values that have no fractional digits left.
    long long to_integer() const;

    // Same value with exactly `digits` decimals.
    [[nodiscard]] Decimal quantize(int digits, Rounding mode) const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Exact a / 10^n, keeping at least the decimals of `a` (as 1400.0000 / 100 = 14.0000).
    [[nodiscard]] Decimal shifted_down(int n) const;

    // Numeric comparison: 30.00 == 30.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    static constexpr int128 PRECISION_LIMIT = detail::ten_to(PRECISION);
    [[noreturn]] static void refuse_precision();

    Decimal(int128 coefficient, int exponent)
        : coefficient_(coefficient)
        , exponent_(exponent) {}

    int128 coefficient_ = 0;
    int exponent_ = 0;
};

} // namespace engine
