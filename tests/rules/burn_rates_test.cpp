#include "rules/burn_rates.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

using rules::BurnItem;
using rules::PartOfPercent;

engine::Decimal dec(const char* text) {
    return engine::Decimal::from_string(text);
}

struct AreaCase {
    BurnItem item;
    const char* area;
    PartOfPercent rule;
    std::vector<double> values;
    const char* total;
    const char* code;
};

TEST(BurnAreaRateTest, AreasAtAndAroundWholePercents) {
    constexpr auto I = BurnItem::unaffected;
    constexpr auto II = BurnItem::pigmented;
    constexpr auto GRAFT = BurnItem::graft_donor;
    constexpr auto IGNORED = PartOfPercent::ignored;
    constexpr auto WHOLE = PartOfPercent::counts_whole;
    constexpr auto PART = PartOfPercent::proportional;
    const AreaCase cases[] = {
        // "Diện tích từ 1% diện tích cơ thể trở xuống": one value, whatever the rule.
        {I, "0.25", IGNORED, {1}, "1.00", "I.1"},
        {I, "1", WHOLE, {1}, "1.00", "I.1"},
        {II, "1", PART, {2}, "2.00", "II.1"},
        // Just above 1 %: the three readings of a part of a percent differ.
        {I, "1.01", IGNORED, {1}, "1.00", "I.2"},
        {I, "1.01", WHOLE, {1, 1}, "1.99", "I.2"},
        {I, "1.01", PART, {1, 0.01}, "1.00", "I.2"},
        // Whole percents: every rule agrees.
        {I, "2", IGNORED, {1, 1}, "1.99", "I.2"},
        {I, "2", WHOLE, {1, 1}, "1.99", "I.2"},
        {I, "2", PART, {1, 1}, "1.99", "I.2"},
        {I, "3", PART, {1, 1, 1}, "2.97", "I.2"},
        // Half a percent beyond a whole one.
        {I, "2.5", IGNORED, {1, 1}, "1.99", "I.2"},
        {I, "2.5", WHOLE, {1, 1, 1}, "2.97", "I.2"},
        {I, "2.5", PART, {1, 1, 0.5}, "2.48", "I.2"},
        {I, "2.99", IGNORED, {1, 1}, "1.99", "I.2"},
        // Item II adds 2 % per percent.
        {II, "2", IGNORED, {2, 2}, "3.96", "II.2"},
        {II, "2.5", PART, {2, 2, 1}, "4.92", "II.2"},
        {II, "2.5", WHOLE, {2, 2, 2}, "5.88", "II.2"},
        // Chương 8 mục IV adds the same values plainly.
        {GRAFT, "1", IGNORED, {1}, "1", "IV.1"},
        {GRAFT, "4.5", IGNORED, {1, 1, 1, 1}, "4", "IV.2"},
        {GRAFT, "4.5", PART, {1, 1, 1, 1, 0.5}, "4.5", "IV.2"},
    };
    for (const AreaCase& c : cases) {
        const rules::BurnAreaRate rate = rules::burn_area_rate(c.item, dec(c.area), c.rule);
        const std::string label =
            std::string(c.area) + " % / " + rules::part_of_percent_name(c.rule).toStdString();
        EXPECT_EQ(rate.values, c.values) << label;
        EXPECT_EQ(rate.cited.value, dec(c.total)) << label;
        EXPECT_EQ(rate.cited.value_text(), rules::number_text(dec(c.total))) << label;
        EXPECT_EQ(rate.cited.citation.chapter, c.item == GRAFT ? 8 : 9) << label;
        EXPECT_EQ(rate.plain_sum, c.item == GRAFT) << label;
        EXPECT_EQ(rate.cited.citation.code, c.code) << label;
        EXPECT_EQ(rate.combination.steps.size(), c.item == GRAFT ? 0u : c.values.size()) << label;
    }
}

TEST(BurnAreaRateTest, TheWorkingNamesTheChoiceAndTheStepsShowTheCombination) {
    const rules::BurnAreaRate rate =
        rules::burn_area_rate(BurnItem::unaffected, dec("3.4"), PartOfPercent::ignored);
    EXPECT_TRUE(rate.cited.working.contains("3,4 %")) << rate.cited.working.toStdString();
    EXPECT_TRUE(rate.cited.working.contains("Phần lẻ dưới 1% diện tích không tính"))
        << rate.cited.working.toStdString();
    const QStringList lines = rules::combination_lines(rate.combination);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "T1 = 1");
    EXPECT_EQ(lines[1], "T2 = (100 − 1) × 1 / 100 = 0.99 → 1.99");
    EXPECT_EQ(lines[2], "T3 = (100 − 1.99) × 1 / 100 = 0.9801 → 2.97");
}

TEST(BurnAreaRateTest, RefusesAreasOutsideTheBody) {
    for (const char* area : {"0", "-1", "100.01"}) {
        EXPECT_THROW(rules::burn_area_rate(BurnItem::unaffected, dec(area), PartOfPercent::ignored),
                     std::invalid_argument)
            << area;
    }
    EXPECT_EQ(rules::burn_area_rate(BurnItem::pigmented, dec("100"), PartOfPercent::ignored)
                  .values.size(),
              100u);
}

} // namespace
