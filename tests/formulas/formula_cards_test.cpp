/*
 * Runs the formula cards from field texts to result text without any window. A case picks a card
 * by number and hands it raw strings; calculate_card answers with either the text to show or a
 * reason. Successes are compared whole, failures by the full message or by the quoted text at its
 * end. The six-decimal formatting is tested first, on its own.
 */
#include "formulas/formula_cards.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "ui_kit/card_kit.h"
#include "engine/geometry.h"

namespace {

using namespace formulas;
using namespace ui_kit;
using namespace engine;

// 0.0078125 is 2^-7 and 0.0234375 is 3 · 2^-7, so both are held exactly in a double and truly lie
// on a tie. A nan loses its sign in the text.
TEST(FormatFixed6, RoundsTheExactValueHalfToEvenWithoutExponent) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {96.88448216130084, "96.884482"},
        {0.0, "0.000000"},
        {0.0078125, "0.007812"}, // exact tie, even digit kept
        {0.0234375, "0.023438"}, // exact tie, rounded up to the even digit
        {0.0000025, "0.000003"}, // the double lies above the tie
        {1e-7, "0.000000"},
        {1180591620717411303424.0, "1180591620717411303424.000000"},
        {3.14 * 1e20, "314000000000000000000.000000"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {nan, "nan"},
        {std::copysign(nan, -1.0), "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_fixed6(c.value), QString::fromUtf8(c.text)) << c.text;

    // The largest magnitudes are written in full.
    const QString huge = format_fixed6(1e300);
    // 1e300 has 301 digits before the point; the 7 are the point and six decimals.
    EXPECT_EQ(huge.size(), 301 + 7);
    EXPECT_TRUE(huge.startsWith(QStringLiteral("1000000000000000052504760255204420248704")));
    EXPECT_TRUE(huge.endsWith(QStringLiteral("540160.000000")));
    EXPECT_EQ(format_fixed6(std::numeric_limits<double>::max()).size(), 309 + 7);
}

// Card `n` (1 to 5) on these field texts.
files::Result<QString> calc(int n, const QStringList& texts) {
    // Cards are counted from 1 here and from 0 in formula_cards(), so n must be at least 1: 0
    // would wrap to a huge index.
    return calculate_card(formula_cards()[static_cast<std::size_t>(n - 1)], texts);
}

// The call is wrapped in a function so that it runs inside the test loop, not while the table is
// built.
struct CardCase {
    const char* name;
    std::function<files::Result<QString>()> calc;
    const char* expected;
};

// Card 1 with 5 and 5 gives 10π = 31.415927, then 31.415927 / 3.14 = 10.005072. Card 4 has s = (10
// + 12 + 9 + 11) / 2 = 21, and with angles adding up to 180° the area is √(11 · 9 · 12 · 10) =
// 108.995413. Card 5 takes (10 + 14) / 2 · 20 = 240. A nan on card 4 shows as an area of 0.000000,
// on card 3 as nan.
TEST(CardCalc, ResultTexts) {
    const CardCase cases[] = {
        {"1 defaults", [] { return calc(1, {"10", "20"}); },
         "Chu vi ≈ 96.884482\nĐường kính trung bình ≈ 30.854931"},
        {"1 swapped", [] { return calc(1, {"20", "10"}); },
         "Chu vi ≈ 96.884482\nĐường kính trung bình ≈ 30.854931"},
        {"1 circle divides by 3.14", [] { return calc(1, {"5", "5"}); },
         "Chu vi ≈ 31.415927\nĐường kính trung bình ≈ 10.005072"},
        {"2 defaults", [] { return calc(2, {"20", "10"}); }, "S ≈ 628.000000"},
        {"2 unit", [] { return calc(2, {"1", "1"}); }, "S ≈ 3.140000"},
        {"2 huge", [] { return calc(2, {"1e20", "1"}); }, "S ≈ 314000000000000000000.000000"},
        {"2 overflowing text", [] { return calc(2, {"1e500", "1"}); }, "S ≈ inf"},
        {"3 defaults", [] { return calc(3, {"3", "4"}); }, "c ≈ 5.000000"},
        {"3 zeros", [] { return calc(3, {"0", "0"}); }, "c ≈ 0.000000"},
        {"3 nan", [] { return calc(3, {"nan", "1"}); }, "c ≈ nan"},
        {"3 -nan", [] { return calc(3, {"-nan", "1"}); }, "c ≈ nan"},
        {"4 defaults", [] { return calc(4, {"10", "12", "9", "11", "80", "100"}); },
         "s = 21.000000\nS ≈ 108.995413"},
        {"4 nan angle", [] { return calc(4, {"10", "12", "9", "11", "nan", "100"}); },
         "s = 21.000000\nS ≈ 0.000000"},
        {"4 nan side", [] { return calc(4, {"10", "nan", "9", "11", "80", "100"}); },
         "s = nan\nS ≈ 0.000000"},
        {"5 defaults", [] { return calc(5, {"10", "14", "20"}); }, "S ≈ 240.000000"},
        {"5 commas", [] { return calc(5, {" 2,5 ", "3,5", "4"}); }, "S ≈ 12.000000"},
    };
    for (const CardCase& c : cases) {
        const files::Result<QString> result = c.calc();
        // Stops the test on a failure, because the next line dereferences the result and needs a
        // value there.
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.reason().toStdString();
        EXPECT_EQ(*result, QString::fromUtf8(c.expected)) << c.name;
    }
}

// Fields are read before their values are checked: with -1 and abc the message is about abc. For
// the negative root, sides 1, 1, 1, 10 give s = 6.5 and 5.5³ · (-3.5) ≈ -582 under the root.
TEST(CardCalc, FailuresStopAtTheFirstProblem) {
    const CardCase cases[] = {
        {"empty first field", [] { return calc(1, {"", ""}); }, "''"},
        {"second field unreadable", [] { return calc(1, {"10", " 1,5x "}); }, "'1.5x'"},
        // A field after an unreadable one is never read: the first one is quoted.
        {"first of two unreadable", [] { return calc(4, {"10", "abc", "9", "x", "80", "100"}); },
         "'abc'"},
        {"unreadable before a failing check", [] { return calc(3, {"-1", "abc"}); }, "'abc'"},
        {"check", [] { return calc(3, {"-1", "2"}); }, "a và b phải ≥ 0"},
        {"negative root", [] { return calc(4, {"1", "1", "1", "10", "90", "90"}); },
         "Dữ liệu không hợp lệ: biểu thức dưới căn âm (kiểm tra cạnh/góc)."},
        {"infinite angle", [] { return calc(4, {"10", "12", "9", "11", "inf", "100"}); },
         MSG_MATH_DOMAIN},
        {"ellipse zero", [] { return calc(2, {"0", "10"}); }, "a và b phải > 0"},
        {"strip zero", [] { return calc(5, {"1", "1", "0"}); }, "W1, W2, L phải > 0"},
        // Fewer texts than the card has fields: refused, not read past their end.
        {"too few fields", [] { return calc(4, {"10", "12", "9"}); }, "Thiếu số liệu"},
    };
    for (const CardCase& c : cases) {
        const files::Result<QString> result = c.calc();
        // An unexpected success has no reason to compare, so it is recorded and skipped.
        if (result.ok()) {
            ADD_FAILURE() << c.name << ": returned " << result->toStdString();
            continue;
        }
        const QString message = result.reason();
        const QString expected = QString::fromUtf8(c.expected);
        // A leading quote marks an expectation about the tail only, the text the reader quoted;
        // the others must match the whole message.
        if (expected.startsWith(QLatin1Char('\'')))
            EXPECT_TRUE(message.endsWith(expected)) << c.name << ": " << message.toStdString();
        else
            EXPECT_EQ(message, expected) << c.name;
    }
}

} // namespace
