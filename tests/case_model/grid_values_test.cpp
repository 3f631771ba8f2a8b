/*
 * Feeds lists of typed texts to read_grid_values and compares the numbers it returns. Named rows
 * cover one kind of input each, and a separate test takes texts thousands of characters long.
 * Together they pin the rules: blanks, texts that are no number and values not above zero give no
 * entry, larger values become 100, and the rest keep their order.
 */
#include "case_model/grid_values.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

using case_model::read_grid_values;

struct GridCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QStringList texts;
    std::vector<double> expected;
};

// googletest finds this overload by the argument's type and prints the short name on a failure in
// place of the whole row.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadGridValues : public ::testing::TestWithParam<GridCase> {};

TEST_P(ReadGridValues, KeepsNumbersInOrderClampedAndAboveZero) {
    const GridCase& c = GetParam();
    // Dropped texts leave no gap, so a position in the result is not a field index.
    EXPECT_EQ(read_grid_values(c.texts), c.expected);
}

// Spelled as UTF-8 bytes, so the texts do not depend on the encoding the compiler assumes for the
// source.
const QString FULL_WIDTH_12 = QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92");       // １２
const QString ARABIC_INDIC_30 = QString::fromUtf8("\xD9\xA3\xD9\xA0");             // ٣٠
const QString EMOJI = QString::fromUtf8("\xF0\x9F\x98\x80");                       // 😀
const QString MIXED_SCRIPTS = QString::fromUtf8("12\xD0\xB0\xD0\xB1\xE4\xB8\xAD"); // 12аб中

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadGridValues,
    ::testing::Values(
        GridCase{"order_is_kept_and_empties_skipped", {"5", "", "   ", "7", "2"}, {5.0, 7.0, 2.0}},
        GridCase{"comma_spaces_exponent_underscore",
                 {"12,5", " 7 ", "1e1", "1_5", "\t3\n"},
                 {12.5, 7.0, 10.0, 15.0, 3.0}},
        GridCase{"unicode_digits", {FULL_WIDTH_12, ARABIC_INDIC_30}, {12.0, 30.0}},
        GridCase{"above_100_and_infinities_become_100",
                 {"150", "1e400", "inf", "Infinity", "+INF"},
                 {100.0, 100.0, 100.0, 100.0, 100.0}},
        GridCase{"zero_negative_and_nan_are_dropped",
                 {"-5", "0", "-0", "nan", "-nan", "-inf", "-1e400", "1e-400"},
                 {}},
        GridCase{"tiny_values_pass_the_reader", {"0.004"}, {0.004}},
        GridCase{"double_nearest_to_the_text", {"29.999999999999999"}, {30.0}},
        GridCase{"not_numbers_leave_neighbours_intact",
                 {"abc", "30", "1,000.5", EMOJI, MIXED_SCRIPTS, "3O", "20", "1 000", "0x10",
                  QString(10000, QLatin1Char('x')), "--1", "."},
                 {30.0, 20.0}}),
    [](const ::testing::TestParamInfo<GridCase>& p) { return std::string(p.param.name); });

TEST(ReadGridValuesLimits, HugeTextsNeverYieldAnythingOutsideTheRange) {
    // Besides the two texts that overflow, the two tiny ones underflow to zero and are dropped,
    // and the run of ones ending in an emoji is no number.
    const QStringList texts = {QString(10000, QLatin1Char('9')),
                               QStringLiteral("0.") + QString(10000, QLatin1Char('0')) +
                                   QStringLiteral("1"),
                               QStringLiteral("1e") + QString(5000, QLatin1Char('9')),
                               QStringLiteral("1e-") + QString(5000, QLatin1Char('9')),
                               QString(5000, QLatin1Char('1')) + EMOJI};
    const std::vector<double> values = read_grid_values(texts);
    ASSERT_EQ(values.size(), 2u); // 10,000 nines and 1e999...9 overflow to inf, clamped
    for (double v : values) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_DOUBLE_EQ(v, 100.0);
    }
}

} // namespace
