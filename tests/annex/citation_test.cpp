/*
 * Pins the texts built from a citation: the place alone, the place with the item's text, and the
 * full form with the rate in parentheses. Each starts with the place, so a change there shows in
 * all of them. The tests start from a shared sample and change its fields; rate_range_text is
 * checked apart, on raw strings.
 */
#include "annex/citation.h"

#include <utility>

#include <gtest/gtest.h>

#include "support/sample_citation.h"

namespace {

using korv_test::arm_citation;

TEST(Citation, FormsOfTheSameItem) {
    const annex::Citation c = arm_citation();
    EXPECT_EQ(annex::citation_place(c), QStringLiteral("Chương 7, mục III.1.2"));
    EXPECT_EQ(annex::citation_line(c),
              QStringLiteral("Chương 7, mục III.1.2 — Cụt 1/3 giữa cánh tay"));
    EXPECT_EQ(annex::citation_full(c),
              QStringLiteral("Chương 7, mục III.1.2: Cụt 1/3 giữa cánh tay (61 – 65%)"));
}

TEST(Citation, FactorFollowsTheCodeAndNoRateNoParentheses) {
    annex::Citation c = arm_citation();
    c.chapter = 8;
    c.code = QStringLiteral("I.2");
    c.factor_text = QStringLiteral("× 3 (vùng mặt)");
    // Without a rate the full form must also lose the parentheses and the space before them.
    c.rate_text.clear();
    EXPECT_EQ(annex::citation_place(c), QStringLiteral("Chương 8, mục I.2 × 3 (vùng mặt)"));
    EXPECT_EQ(annex::citation_full(c),
              QStringLiteral("Chương 8, mục I.2 × 3 (vùng mặt): Cụt 1/3 giữa cánh tay"));
}

// As the lookup shows a range, whatever spacing the annex's text has.
TEST(Citation, RangesReadAsTheLookupShowsThem) {
    // A point becomes a decimal comma and the dash a spaced en dash: "1.5-2" reads "1,5 – 2".
    const std::pair<const char*, const char*> cases[] = {
        {"61 - 65", "61 – 65"}, {"31 -35", "31 – 35"}, {"6-10", "6 – 10"},
        {"21 – 25", "21 – 25"}, {"1.5-2", "1,5 – 2"}, {"1,5", "1,5"},
        {"2", "2"},
        // Not a range of numbers: kept.
        {"theo mục XV", "theo mục XV"}, {"1-2-3", "1-2-3"}, {"", ""},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(annex::rate_range_text(QString::fromUtf8(raw)), QString::fromUtf8(shown)) << raw;
}

} // namespace
