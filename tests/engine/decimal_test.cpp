/*
 * Pins a decimal number built from a coefficient and an exponent: parsing and printing keep the
 * written decimals, sums, products and shifts are exact, and a result of more than 28 digits
 * throws InvalidOperation. Most checks go through text(), so a lost or added trailing zero fails
 * even where the value is right. The comparison test goes by value instead.
 */
#include "engine/decimal.h"

#include <gtest/gtest.h>

namespace {

using engine::Decimal;
using engine::InvalidOperation;
using engine::Rounding;

// Trailing zeros survive, and large or small exponents are written out in full: 1.2345e+25 prints
// as 12345 followed by 21 zeros.
TEST(Decimal, TextKeepsItsOwnDecimals) {
    const struct {
        const char* in;
        const char* text;
    } cases[] = {
        {"44.00", "44.00"},   {"0.00", "0.00"},
        {"100.00", "100.00"}, {"30.0000", "30.0000"},
        {"0.004", "0.004"},   {"-0.05", "-0.05"},
        {".5", "0.5"},        {"7", "7"},
        {"1e-05", "0.00001"}, {"1.2345e+25", "12345000000000000000000000"},
        {"2.5E2", "250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Decimal::from_string(c.in).text(), c.text);
    }
    EXPECT_EQ(Decimal().text(), "0");
    // The coefficient comes first, then the power of ten: 5 × 10^-3.
    EXPECT_EQ(Decimal::from_parts(5, -3).text(), "0.005");
}

// The last text is well formed but has 29 digits, one too many, and is refused rather than
// rounded.
TEST(Decimal, MalformedOrOversizedTextIsRefused) {
    for (const char* bad : {"", "-", ".", "1.2.3", "1e", "e5", "12a", "0x10", "inf", "nan",
                            "12345678901234567890123456789"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(static_cast<void>(Decimal::from_string(bad)), InvalidOperation);
    }
}

TEST(Decimal, ArithmeticIsExactAcrossExponents) {
    const Decimal before = Decimal::from_string("44.39");
    // The product is 500.4900. Its hundredth, 5.0049, fits in the same four decimals, so the
    // result is not 5.004900.
    const Decimal share =
        (Decimal::from_string("9.00") * Decimal::from_string("55.61")).shifted_down(2);
    EXPECT_EQ(share.text(), "5.0049");
    EXPECT_EQ((before + share).text(), "49.3949");
    EXPECT_EQ((Decimal::from_integer(100) - before).text(), "55.61");
    // Dividing by 100 keeps at least the dividend's decimals and adds only what it needs.
    EXPECT_EQ(Decimal::from_string("1400.0000").shifted_down(2).text(), "14.0000");
    // Four decimals go in, but 11.26625 needs five, so one is added.
    EXPECT_EQ(Decimal::from_string("1126.6250").shifted_down(2).text(), "11.26625");
    EXPECT_EQ(Decimal::from_string("0.0001").shifted_down(2).text(), "0.000001");
}

TEST(Decimal, ComparesByValue) {
    EXPECT_EQ(Decimal::from_string("30.00"), Decimal::from_integer(30));
    EXPECT_LT(Decimal::from_string("29.99"), Decimal::from_string("30"));
    EXPECT_LT(Decimal::from_string("-1"), Decimal::from_string("0.00"));
    EXPECT_LT(Decimal::from_string("-50.5"), Decimal::from_string("-50.49"));
    // Far-apart exponents compare without aligning the coefficients.
    EXPECT_GT(Decimal::from_string("1e26"),
              Decimal::from_string("9.999999999999999999999999999e-5"));
    // Aligning these two would take a coefficient of 57 digits. Both are negative, so the larger
    // magnitude is the lesser value.
    EXPECT_LT(Decimal::from_string("-1e26"), Decimal::from_string("-1e-30"));
}

// Both modes work on the magnitude: -2.5 is cut to -2 and rounded to -3. Missing decimals are
// padded, as 30 becomes 30.00.
TEST(Decimal, QuantizeCutsOrRoundsHalfAway) {
    const struct {
        const char* in;
        int digits;
        const char* cut;
        const char* half_up;
    } cases[] = {
        {"44.3999", 2, "44.39", "44.40"}, {"50.50", 0, "50", "51"},     {"49.49", 0, "49", "49"},
        {"-2.5", 0, "-2", "-3"},          {"0.004", 2, "0.00", "0.00"}, {"30", 2, "30.00", "30.00"},
        {"1e-40", 2, "0.00", "0.00"},     {"0.995", 2, "0.99", "1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const Decimal d = Decimal::from_string(c.in);
        EXPECT_EQ(d.quantize(c.digits, Rounding::TowardZero).text(), c.cut);
        EXPECT_EQ(d.quantize(c.digits, Rounding::HalfUp).text(), c.half_up);
    }
}

// The limit counts the digits of the result, decimals included. 1e26 with two decimals needs 27 +
// 2 = 29 and throws, while 9.9e25 needs 26 + 2 = 28 and fits.
TEST(Decimal, ResultsBeyondTwentyEightDigitsRaise) {
    EXPECT_THROW(static_cast<void>(Decimal::from_string("1e26").quantize(2, Rounding::TowardZero)),
                 InvalidOperation);
    EXPECT_EQ(Decimal::from_string("9.9e25").quantize(2, Rounding::TowardZero).text(),
              "99000000000000000000000000.00");
    const Decimal big = Decimal::from_string("9999999999999999999999999999");
    EXPECT_THROW(big + Decimal::from_integer(1), InvalidOperation);
    EXPECT_THROW(big * big, InvalidOperation);
    const Decimal fourteen_nines = Decimal::from_string("99999999999999");
    EXPECT_EQ((fourteen_nines * fourteen_nines).text(), "9999999999999800000000000001");
    // The product is 10^28, a 1 with 28 zeros. That is 29 digits, and the zeros are not folded
    // into an exponent to make it fit.
    const Decimal ten_to_14 = Decimal::from_string("100000000000000");
    EXPECT_THROW(ten_to_14 * ten_to_14, InvalidOperation);
}

} // namespace
