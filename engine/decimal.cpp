/*
 * Holds a number as a 128-bit whole coefficient times a power of ten. Text enters through
 * from_string, and doubles are first written as text and take the same path. Sums and comparisons
 * bring both operands to one exponent, products add the exponents, and from_parts turns away
 * arithmetic results of 10^28 or more. What does not fit throws InvalidOperation; digits are
 * dropped only in quantize and to_integer.
 */
#include "engine/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// 10^38 is the largest power of ten a signed 128-bit integer can hold, hence 39 entries from 10^0.
constexpr std::array<int128, 39> make_powers() {
    std::array<int128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<int128, 39> POW10 = make_powers();

constexpr int128 abs128(int128 v) {
    return v < 0 ? -v : v;
}

// Zero counts as one digit. The bound of 39 keeps the index inside POW10.
int digit_count(int128 v) {
    v = abs128(v);
    int n = 1;
    while (n < 39 && v >= POW10[static_cast<std::size_t>(n)])
        ++n;
    return n;
}

// v x 10^shift; refused where it would leave the 128-bit range.
int128 scale_up(int128 v, int shift) {
    // Zero needs no scaling and must not be refused for a large shift.
    if (v == 0)
        return 0;
    // A result of at most 38 digits stays below 10^38 and fits. The check also bounds the index
    // into POW10, since a non-zero value has at least one digit.
    if (digit_count(v) + shift > 38)
        throw InvalidOperation("decimal overflow");
    return v * POW10[static_cast<std::size_t>(shift)];
}

// a and b brought to the smaller of their exponents.
struct Aligned {
    int128 a;
    int128 b;
    int exponent;
};

// Only the operand with the larger exponent is scaled: 1.5 (15, -1) and 0.25 (25, -2) become 150
// and 25 at exponent -2.
Aligned align(int128 ca, int ea, int128 cb, int eb) {
    if (ea == eb)
        return {ca, cb, ea};
    if (ea > eb)
        return {scale_up(ca, ea - eb), cb, eb};
    return {ca, scale_up(cb, eb - ea), ea};
}

} // namespace

Decimal Decimal::from_integer(long long value) {
    // A long long has at most 19 digits, so the precision check of from_parts is not needed.
    return Decimal(value, 0);
}

// Every decimal keeps at most PRECISION significant digits; beyond that the
// arithmetic would have to round, which these rules never allow silently.
void Decimal::refuse_precision() {
    throw InvalidOperation("decimal result needs more than 28 significant digits");
}

Decimal Decimal::from_double(double value) {
    if (!std::isfinite(value))
        throw InvalidOperation("value is not finite");
    // The shortest text of a double takes at most 24 characters, so the buffer cannot run out.
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return from_string(
        std::string_view(buf.data(), static_cast<std::size_t>(res.ptr - buf.data())));
}

Decimal Decimal::from_string(std::string_view text) {
    std::size_t i = 0;
    const auto at_end = [&] {
        return i >= text.size();
    };
    bool negative = false;
    if (!at_end() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    int128 coefficient = 0;
    int exponent = 0;
    int digits = 0;
    bool seen_point = false;
    for (; !at_end(); ++i) {
        const char c = text[i];
        if (c == '.' && !seen_point) {
            seen_point = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        ++digits;
        coefficient = coefficient * 10 + (c - '0');
        // Checked after each digit, so the next multiplication by ten starts below 10^28 and
        // cannot overflow.
        if (coefficient >= POW10[Decimal::PRECISION])
            throw InvalidOperation("too many digits for a decimal");
        if (seen_point)
            --exponent;
    }
    if (digits == 0)
        throw InvalidOperation("not a decimal number");

    if (!at_end() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (!at_end() && (text[i] == '+' || text[i] == '-'))
            exp_negative = text[i++] == '-';
        int value = 0;
        const std::size_t start = i;
        for (; !at_end() && text[i] >= '0' && text[i] <= '9'; ++i) {
            value = value * 10 + (text[i] - '0');
            // Stops long before the int could overflow, however many exponent digits follow.
            if (value > 100000)
                throw InvalidOperation("decimal exponent out of range");
        }
        if (i == start)
            throw InvalidOperation("not a decimal number");
        // "1.25e-3" arrives here with coefficient 125 and exponent -2, and leaves with exponent
        // -5.
        exponent += exp_negative ? -value : value;
    }
    // Anything left over, such as a space or a second point, makes the whole text invalid.
    if (!at_end())
        throw InvalidOperation("not a decimal number");
    return Decimal(negative ? -coefficient : coefficient, exponent);
}

std::string Decimal::text() const {
    // Written from the last digit backwards, then turned around.
    const int places_count = places();
    std::string out;
    out.reserve(static_cast<std::size_t>(places_count) + 42);
    int128 v = abs128(coefficient_);
    // Runs on past the last non-zero digit until one digit stands before the point: (5, -2) is
    // written as 5, 0, point, 0 and turned into "0.05".
    for (int written = 0; v != 0 || written <= places_count; ++written) {
        if (written == places_count && places_count > 0)
            out.push_back('.');
        out.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    if (coefficient_ < 0)
        out.push_back('-');
    std::reverse(out.begin(), out.end());
    // These zeros belong at the end, so they are added after the turn; a zero stays "0" whatever
    // its exponent.
    if (exponent_ > 0 && coefficient_ != 0)
        out.append(static_cast<std::size_t>(exponent_), '0');
    return out;
}

double Decimal::to_double() const {
    const std::string t = text();
    double value = 0.0;
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

// A fraction is cut toward zero. Beyond 38 decimals the result is 0 without a lookup, as POW10
// ends there.
long long Decimal::to_integer() const {
    int128 v = coefficient_;
    if (exponent_ > 0)
        v = scale_up(v, exponent_);
    else if (exponent_ < 0)
        v = -exponent_ > 38 ? 0 : v / POW10[static_cast<std::size_t>(-exponent_)];
    if (v > std::numeric_limits<long long>::max() || v < std::numeric_limits<long long>::min())
        throw InvalidOperation("integer out of range");
    return static_cast<long long>(v);
}

Decimal Decimal::quantize(int digits, Rounding mode) const {
    const int target = -digits;
    // Enough room already: only zeros are added, so 30 with two digits becomes (3000, -2).
    if (exponent_ >= target)
        return from_parts(scale_up(coefficient_, exponent_ - target), target);

    const int shift = target - exponent_;
    if (shift > 38)
        return Decimal(0, target); // |coefficient| < 10^28: far below half a quantum
    // For 2.345 to two digits the divisor is 10, q is 234 and r is 5: HalfUp gives 2.35,
    // TowardZero 2.34. For a negative value q moves down, so halves leave zero on both sides.
    const int128 divisor = POW10[static_cast<std::size_t>(shift)];
    int128 q = coefficient_ / divisor;
    const int128 r = abs128(coefficient_ % divisor);
    if (mode == Rounding::HalfUp && r * 2 >= divisor)
        q += coefficient_ < 0 ? -1 : 1;
    return from_parts(q, target);
}

// Lowers the exponent by n, then strips trailing zeros until the old exponent is back: (14000000,
// -4) by 2 goes through exponent -6 to (140000, -4). Non-zero digits are never stripped, so 1.5 by
// 2 gives 0.015.
Decimal Decimal::shifted_down(int n) const {
    int128 c = coefficient_;
    int e = exponent_ - n;
    while (e < exponent_ && c != 0 && c % 10 == 0) {
        c /= 10;
        ++e;
    }
    return Decimal(c, e);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const Aligned x = align(a.coefficient_, a.exponent_, b.coefficient_, b.exponent_);
    // One side at most was scaled, to below 10^38, and the other is below 10^28, so the sum fits
    // before from_parts checks it.
    return Decimal::from_parts(x.a + x.b, x.exponent);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    const Aligned x = align(a.coefficient_, a.exponent_, b.coefficient_, b.exponent_);
    return Decimal::from_parts(x.a - x.b, x.exponent);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    // Factors of da and db digits give at least da + db - 1 digits: beyond 29 the product
    // exceeds the precision anyway, and below it cannot overflow.
    if (digit_count(a.coefficient_) + digit_count(b.coefficient_) > Decimal::PRECISION + 1)
        Decimal::refuse_precision();
    // 30.00 x 70.00 is 3000 x 7000 at exponent -4, that is 2100.0000.
    return Decimal::from_parts(a.coefficient_ * b.coefficient_, a.exponent_ + b.exponent_);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int sa = (a.coefficient_ > 0) - (a.coefficient_ < 0);
    const int sb = (b.coefficient_ > 0) - (b.coefficient_ < 0);
    // Different signs decide at once; two zeros are equal whatever their exponents.
    if (sa != sb || sa == 0)
        return sa <=> sb;
    // Same sign, both non-zero: compare magnitudes by the position of the leading digit
    // first, so aligning can never overflow.
    const int lead_a = digit_count(a.coefficient_) + a.exponent_;
    const int lead_b = digit_count(b.coefficient_) + b.exponent_;
    std::strong_ordering magnitude = lead_a <=> lead_b;
    // 30.00 and 30 both have their leading digit at position 2, so only the aligned coefficients
    // can tell them apart.
    if (std::is_eq(magnitude)) {
        const Aligned x =
            align(abs128(a.coefficient_), a.exponent_, abs128(b.coefficient_), b.exponent_);
        magnitude = x.a < x.b    ? std::strong_ordering::less
                    : x.a == x.b ? std::strong_ordering::equal
                                 : std::strong_ordering::greater;
    }
    // Of two negative numbers the one with the larger magnitude is smaller, so the order is
    // reversed.
    return sa > 0 ? magnitude
                  : 0 <=> magnitude; // NOLINT(modernize-use-nullptr): 0 of an ordering, no pointer
}

bool operator==(const Decimal& a, const Decimal& b) {
    return std::is_eq(a <=> b);
}

} // namespace engine
