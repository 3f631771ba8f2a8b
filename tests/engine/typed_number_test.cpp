/*
 * Drives the reader that turns typed text into a double, or into an empty optional when the text
 * is no number. A parameterised table covers the grammar, the words, Unicode digits and the limits
 * of double. Further tests build texts with hundreds of zeros, look at the normalising step by
 * itself, and hand read values to backward_total to show what the engine makes of them.
 */
#include "engine/typed_number.h"

#include <QString>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/backward_addition.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// NaN needs an outcome of its own: it is a successful read, yet it equals nothing, itself
// included, so it cannot be checked against a value.
enum class Expect { Number, NotANumber, Failure };

struct TypedCase {
    const char16_t* text;
    Expect expect;
    // Read for Number rows alone; the other rows leave it out.
    double value = 0.0;
};

class TypedNumberTable : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumberTable, ReadsByTheGrammar) {
    const TypedCase& c = GetParam();
    // The text is read up to its terminating null, so a row cannot hold a null character.
    const std::optional<double> got = engine::read_typed_number(QString::fromUtf16(c.text));
    switch (c.expect) {
    case Expect::Failure:
        // The streamed value is evaluated only when the check fails, which is when the optional
        // holds one.
        EXPECT_FALSE(got.has_value()) << *got;
        break;
    case Expect::NotANumber:
        // ASSERT leaves the test here, so an empty optional is not dereferenced below.
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(std::isnan(*got));
        break;
    case Expect::Number:
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.value);
        // 0.0 and -0.0 compare equal, so the sign of "-0" and "-1e-400" needs this second check.
        EXPECT_EQ(std::signbit(*got), std::signbit(c.value)) << "sign of " << *got;
        break;
    }
}

// A comma becomes a point, so "1.234,5" has two points and fails: there is no thousands separator.
// 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one, ...992; the
// tiny tail in the next row tips it to ...994. 2e-324 is under half the smallest denormal and
// gives 0, while 3e-324 is over half and gives that denormal. 0.001e312 is 1e309 and overflows,
// but 0.0001e312 is 1e308 and fits.
const TypedCase TYPED_CASES[] = {
    // Trimming and commas.
    {u" 2,5 ", Expect::Number, 2.5},
    {u",5", Expect::Number, 0.5},
    {u"1,", Expect::Number, 1.0},
    {u"12,5", Expect::Number, 12.5},
    {u"\u00a0\u3000 7 \u2003\t\n", Expect::Number, 7.0},
    {u"1.234,5", Expect::Failure},
    {u"1,000.5", Expect::Failure},
    {u"", Expect::Failure},
    {u" \u3000 ", Expect::Failure},
    {u"1 000", Expect::Failure},
    {u"1\u00a0000", Expect::Failure},
    // Digits, point, sign, exponent.
    {u"1e2", Expect::Number, 100.0},
    {u"1e1", Expect::Number, 10.0},
    {u"+.5E-1", Expect::Number, 0.05},
    {u"-5", Expect::Number, -5.0},
    {u"-0", Expect::Number, -0.0},
    {u"007.50", Expect::Number, 7.5},
    {u"29.999999999999999", Expect::Number, 30.0},
    {u"0.004", Expect::Number, 0.004},
    {u".", Expect::Failure},
    {u"+", Expect::Failure},
    {u"e5", Expect::Failure},
    {u".e1", Expect::Failure},
    {u"1.2.3", Expect::Failure},
    {u"1e", Expect::Failure},
    {u"1e+", Expect::Failure},
    {u"1e2.5", Expect::Failure},
    {u"--1", Expect::Failure},
    {u"+-1", Expect::Failure},
    {u"0x10", Expect::Failure},
    {u"abc", Expect::Failure},
    {u"12%", Expect::Failure},
    {u"\u22125", Expect::Failure}, // a typographic minus is no sign
    // Underscores: one, between two digits.
    {u"1_5", Expect::Number, 15.0},
    {u"1_000.000_1", Expect::Number, 1000.0001},
    {u"1e1_0", Expect::Number, 1e10},
    {u"1__0", Expect::Failure},
    {u"_1", Expect::Failure},
    {u"1_", Expect::Failure},
    {u"1_.5", Expect::Failure},
    {u"1._5", Expect::Failure},
    {u"1e_5", Expect::Failure},
    {u"1_e5", Expect::Failure},
    {u"1e5_", Expect::Failure},
    // Words.
    {u"inf", Expect::Number, INF},
    {u"+inf", Expect::Number, INF},
    {u"INFINITY", Expect::Number, INF},
    {u"Infinity", Expect::Number, INF},
    {u"-iNf", Expect::Number, -INF},
    {u"nan", Expect::NotANumber},
    {u"-nan", Expect::NotANumber},
    {u"NaN", Expect::NotANumber},
    {u"infinit", Expect::Failure},
    {u"nana", Expect::Failure},
    {u"in f", Expect::Failure},
    // Unicode decimal digits, and only those.
    {u"\uff11\uff12", Expect::Number, 12.0},         // full-width
    {u"\u0663\u066b5", Expect::Failure},             // Arabic decimal separator is no point
    {u"\u0663.\u0665", Expect::Number, 3.5},         // Arabic-Indic digits
    {u"\U0001D7CF\U0001D7D0", Expect::Number, 12.0}, // mathematical bold, beyond the BMP
    {u"\u00b2", Expect::Failure}, // superscript two has a digit value, is no decimal digit
    {u"\u2460", Expect::Failure}, // circled one
    {u"\uff29\uff2e\uff26", Expect::Failure}, // full-width letters
    // Nearest double, ties to even, overflow and underflow.
    {u"9007199254740993", Expect::Number, 9007199254740992.0},
    {u"9007199254740993.0000000000000001", Expect::Number, 9007199254740994.0},
    {u"1e500", Expect::Number, INF},
    {u"1e400", Expect::Number, INF},
    {u"-1e500", Expect::Number, -INF},
    {u"1.8e308", Expect::Number, INF},
    {u"1.7976931348623157e308", Expect::Number, 1.7976931348623157e308},
    {u"1e99999999999999999999", Expect::Number, INF},
    {u"0.000000001e317", Expect::Number, 1e308},
    {u"1e-400", Expect::Number, 0.0},
    {u"-1e-400", Expect::Number, -0.0},
    {u"2e-324", Expect::Number, 0.0},
    {u"3e-324", Expect::Number, std::numeric_limits<double>::denorm_min()},
    {u"1e-310", Expect::Number, 1e-310},
    {u"1000000000e-334", Expect::Number, 0.0},
    {u"0.001e312", Expect::Number, INF},
    {u"0.0001e312", Expect::Number, 1e308},
    {u"1e-99999999999999999999", Expect::Number, 0.0},
    {u"0e999999", Expect::Number, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Engine, TypedNumberTable, ::testing::ValuesIn(TYPED_CASES),
                         [](const auto& param_info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // row's index is used instead of its text. Inserting a row renumbers
                             // the cases after it.
                             return "case_" + std::to_string(param_info.index);
                         });

// Out of range is told by the size of the written value, not by the exponent's sign alone.
TEST(TypedNumber, LongMantissasOverflowAndUnderflowByTheirValue) {
    const QString zeros(400, QLatin1Char('0'));
    const auto read = [](const QString& text) {
        return engine::read_typed_number(text);
    };
    // The value is 1e390, too large in spite of the negative exponent. An empty optional equals no
    // number, so a failed read would fail this comparison as well.
    EXPECT_EQ(read(u"1" + zeros + u"e-10"), INF);
    EXPECT_EQ(read(u"-1" + zeros), -INF);
    // 400 zeros after the point make this -1e-401 × 1e10 = -1e-391. It underflows to zero although
    // the exponent is positive, and keeps its sign.
    const std::optional<double> tiny = read(u"-0." + zeros + u"1e10");
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(*tiny, 0.0);
    EXPECT_TRUE(std::signbit(*tiny));
    // 1e-401 × 1e300 is 1e-101, an ordinary double, though the mantissa alone would underflow.
    EXPECT_EQ(read(u"0." + zeros + u"1e300"), 1e-101);
}

// Normalising does not judge the text: "1.000.5" and "1 000" come out as they are, and it is the
// reader that refuses them. Spaces inside the text stay.
TEST(TypedNumber, NormalizeTrimsAndTurnsCommasIntoPoints) {
    const auto normalized = [](const char16_t* text) {
        return engine::normalize_typed_text(text).toStdString();
    };
    EXPECT_EQ(normalized(u" 2,5 "), "2.5");
    EXPECT_EQ(normalized(u"\u00a01,000.5\u3000"), "1.000.5");
    EXPECT_EQ(normalized(u"\t1 000 "), "1 000");
    EXPECT_EQ(normalized(u"   "), "");
}

// The grid reads 29.999999999999999 as the double 30, so the engine counts it as 30.00.
TEST(TypedNumber, ReadValueFeedsTheEngineAsItsDouble) {
    const std::optional<double> v = engine::read_typed_number(u"29.999999999999999");
    ASSERT_TRUE(v.has_value());
    // Cutting the typed digits to two decimals would give 29.99. The nearest double is exactly 30,
    // and that is what gets counted.
    EXPECT_EQ(engine::backward_total({*v}).text(), "30.00");
    const std::optional<double> w = engine::read_typed_number(u"12,349");
    ASSERT_TRUE(w.has_value());
    // The third decimal is cut, not rounded: half-up would give 12.35.
    EXPECT_EQ(engine::backward_total({*w}).text(), "12.34");
}

} // namespace
