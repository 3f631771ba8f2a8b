/*
 * Checks how the area of a burn becomes a rate. burn_area_rate turns the area into one value per
 * percent, with a PartOfPercent rule deciding what a fraction beyond the first percent is worth,
 * and then combines the values or adds them plainly. The face and neck functions work differently:
 * the area picks a row, and the rate is a choice within that row or its lowest value. Many cases
 * sit right at the borders of these rules.
 */
#include "rules/burn_rates.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "rules/multipliers.h"

namespace {

using rules::BurnItem;
using rules::PartOfPercent;

// Read from text so that borders such as 2.99 and 100.01 stay exact decimals, with no detour
// through a double.
engine::Decimal dec(const char* text) {
    return engine::Decimal::from_string(text);
}

struct AreaCase {
    BurnItem item;
    const char* area;
    PartOfPercent rule;
    // One value per percent of area, in the order they are combined; a proportional rest comes
    // last and is smaller.
    std::vector<double> values;
    const char* total;
    const char* code;
};

TEST(BurnAreaRateTest, AreasAtAndAroundWholePercents) {
    constexpr auto i = BurnItem::Unaffected;
    constexpr auto ii = BurnItem::Pigmented;
    constexpr auto graft = BurnItem::GraftDonor;
    constexpr auto ignored = PartOfPercent::Ignored;
    constexpr auto whole = PartOfPercent::CountsWhole;
    constexpr auto part = PartOfPercent::Proportional;
    // Chapter 9 steps are cut to two decimals: 2.5 % of item I, taken proportionally, gives 1,
    // then 0.99, then 98.01 × 0.5 / 100 = 0.49, together 2.48. At 1.01 % the rest adds 99 × 0.01 /
    // 100 = 0.0099, which is cut to nothing, so the total stays 1.00.
    const AreaCase cases[] = {
        // "Diện tích từ 1% diện tích cơ thể trở xuống": one value, whatever the rule.
        {i, "0.25", ignored, {1}, "1.00", "I.1"},
        {i, "1", whole, {1}, "1.00", "I.1"},
        {ii, "1", part, {2}, "2.00", "II.1"},
        // Just above 1 %: the three readings of a part of a percent differ.
        {i, "1.01", ignored, {1}, "1.00", "I.2"},
        {i, "1.01", whole, {1, 1}, "1.99", "I.2"},
        {i, "1.01", part, {1, 0.01}, "1.00", "I.2"},
        // Whole percents: every rule agrees.
        {i, "2", ignored, {1, 1}, "1.99", "I.2"},
        {i, "2", whole, {1, 1}, "1.99", "I.2"},
        {i, "2", part, {1, 1}, "1.99", "I.2"},
        {i, "3", part, {1, 1, 1}, "2.97", "I.2"},
        // Half a percent beyond a whole one.
        {i, "2.5", ignored, {1, 1}, "1.99", "I.2"},
        {i, "2.5", whole, {1, 1, 1}, "2.97", "I.2"},
        {i, "2.5", part, {1, 1, 0.5}, "2.48", "I.2"},
        {i, "2.99", ignored, {1, 1}, "1.99", "I.2"},
        // Item II adds 2 % per percent.
        {ii, "2", ignored, {2, 2}, "3.96", "II.2"},
        {ii, "2.5", part, {2, 2, 1}, "4.92", "II.2"},
        {ii, "2.5", whole, {2, 2, 2}, "5.88", "II.2"},
        // Chương 8 mục IV adds the same values plainly.
        {graft, "1", ignored, {1}, "1", "IV.1"},
        {graft, "4.5", ignored, {1, 1, 1, 1}, "4", "IV.2"},
        {graft, "4.5", part, {1, 1, 1, 1, 0.5}, "4.5", "IV.2"},
    };
    for (const AreaCase& c : cases) {
        const rules::BurnAreaRate rate = rules::burn_area_rate(c.item, dec(c.area), c.rule);
        const std::string label =
            std::string(c.area) + " % / " + rules::part_of_percent_name(c.rule).toStdString();
        EXPECT_EQ(rate.values, c.values) << label;
        EXPECT_EQ(rate.cited.value, dec(c.total)) << label;
        EXPECT_EQ(rate.cited.value_text(), rules::number_text(dec(c.total))) << label;
        EXPECT_EQ(rate.cited.citation.chapter, c.item == graft ? 8 : 9) << label;
        // Donor site values are simply added, 1 + 1 + 1 + 1 + 0.5 = 4.5, so the combination has no
        // steps to show.
        EXPECT_EQ(rate.plain_sum, c.item == graft) << label;
        EXPECT_EQ(rate.cited.citation.code, c.code) << label;
        EXPECT_EQ(rate.combination.steps.size(), c.item == graft ? 0u : c.values.size()) << label;
    }
}

TEST(BurnAreaRateTest, OnlyAPartBeyondTheFirstPercentAsksForTheChoice) {
    const struct {
        const char* area;
        bool part;
    } cases[] = {{"0.4", false}, {"1", false},  {"1.5", true},  {"2", false},
                 {"2.01", true}, {"27", false}, {"99.99", true}};
    // Up to 1 % the value is the same under any rule, so 0.4 has a fraction but needs no choice.
    for (const auto& c : cases)
        EXPECT_EQ(rules::has_part_beyond_first(dec(c.area)), c.part) << c.area;
}

TEST(BurnAreaRateTest, TheWorkingNamesTheChoiceAndTheStepsShowTheCombination) {
    const rules::BurnAreaRate rate =
        rules::burn_area_rate(BurnItem::Unaffected, dec("3.4"), PartOfPercent::Ignored);
    EXPECT_TRUE(rate.cited.working.contains("3,4 %")) << rate.cited.working.toStdString();
    EXPECT_TRUE(rate.cited.working.contains("Phần lẻ dưới 1% diện tích không tính"))
        << rate.cited.working.toStdString();
    // The 0.4 is ignored, leaving three values of 1. A line shows the uncut product, then the
    // running total made with the cut one: 1.99 + 0.98 = 2.97.
    const QStringList lines = rules::combination_lines(rate.combination);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "T1 = 1");
    EXPECT_EQ(lines[1], "T2 = (100 − 1) × 1 / 100 = 0.99 → 1.99");
    EXPECT_EQ(lines[2], "T3 = (100 − 1.99) × 1 / 100 = 0.9801 → 2.97");
}

TEST(BurnAreaRateTest, RefusesAreasOutsideTheBody) {
    for (const char* area : {"0", "-1", "100.01"}) {
        EXPECT_THROW(rules::burn_area_rate(BurnItem::Unaffected, dec(area), PartOfPercent::Ignored),
                     std::invalid_argument)
            << area;
    }
    // The upper limit itself is accepted and yields one value for each percent.
    EXPECT_EQ(rules::burn_area_rate(BurnItem::Pigmented, dec("100"), PartOfPercent::Ignored)
                  .values.size(),
              100u);
}

TEST(FaceNeckBurnTest, EachBorderOfChapterNineSectionThreeAndItsSentence) {
    struct Case {
        const char* area;
        const char* code;
        const char* sentence; // the row's own words, which decide the border
    };
    const Case cases[] = {
        {"0.01", "III.1.1", "Diện tích dưới 1 % diện tích cơ thể"},
        {"0.99", "III.1.1", "Diện tích dưới 1 % diện tích cơ thể"},
        // "từ 1%": exactly 1 % already belongs to the second row.
        {"1", "III.1.2", "Diện tích từ 1% đến dưới 3% diện tích cơ thể"},
        {"2.99", "III.1.2", "Diện tích từ 1% đến dưới 3% diện tích cơ thể"},
        // "dưới 3%" / "từ 3% … trở lên": exactly 3 % is the third row.
        {"3", "III.1.3", "Diện tích từ 3% diện tích cơ thể trở lên"},
        {"100", "III.1.3", "Diện tích từ 3% diện tích cơ thể trở lên"},
    };
    for (const Case& c : cases) {
        const annex::Citation item = rules::face_neck_burn_item(dec(c.area));
        EXPECT_EQ(item.code, c.code) << c.area;
        EXPECT_EQ(item.text, QString::fromUtf8(c.sentence)) << c.area;
        EXPECT_EQ(item.chapter, 9) << c.area;
        EXPECT_EQ(item.item_id, QStringLiteral("9.") + c.code) << c.area;
    }
    // Zero is refused although the words of the first row, "dưới 1 %", name no lower limit.
    for (const char* area : {"0", "-0.5", "100.01"})
        EXPECT_THROW(rules::face_neck_burn_item(dec(area)), std::invalid_argument) << area;
}

TEST(FaceNeckBurnTest, TheRateIsChosenInTheRowsRangeOrTheLowestOnRecords) {
    struct Case {
        const char* area{};
        std::optional<const char*> chosen;
        bool on_records{};
        std::optional<const char*> value; // empty: nothing enters the grid
    };
    // On records the lowest rate of the row replaces the choice, so 14 becomes 11. Otherwise a
    // choice must fit its row: 10 is valid for 0.5 % and refused for 2 %. The third row has the
    // single rate 21 and needs no choice, but a choice of 20 is refused, not corrected.
    const Case cases[] = {
        {"0.5", "8", false, "8"},
        {"0.5", "10", false, "10"},
        {"0.5", "11", false, std::nullopt}, // outside 6- 10
        {"0.5", std::nullopt, false, std::nullopt},
        {"0.5", "9", true, "6"}, // on records the chosen 9 gives way to 6
        {"0.5", std::nullopt, true, "6"},
        {"2", "15", false, "15"},
        {"2", "10", false, std::nullopt},
        {"2", "14", true, "11"},
        {"3", std::nullopt, false, "21"}, // one rate, nothing to choose
        {"3", "20", false, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<engine::Decimal> chosen;
        if (c.chosen)
            chosen = dec(*c.chosen);
        const auto cited = rules::face_neck_burn_value(dec(c.area), chosen, c.on_records);
        const std::string label = std::string(c.area) + " % / " + c.chosen.value_or("-") +
                                  (c.on_records ? " / on records" : "");
        // Once both sides agree, a missing result skips the rest, and a present one means that
        // c.value can be dereferenced below.
        ASSERT_EQ(cited.has_value(), c.value.has_value()) << label;
        if (!cited)
            continue;
        EXPECT_EQ(cited->value, dec(*c.value)) << label;
        EXPECT_TRUE(cited->citation.factor_text.isEmpty()) << label;
        // The note must be there on records and absent otherwise, so the equality checks both
        // directions.
        EXPECT_EQ(cited->working.contains(rules::RECORDS_NOTE), c.on_records) << label;
        EXPECT_TRUE(cited->working.startsWith(QStringLiteral("Diện tích ") +
                                              rules::percent_text(dec(c.area))))
            << cited->working.toStdString();
    }
}

} // namespace
