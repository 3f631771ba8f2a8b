#include "rules/measurements.h"

#include <limits>

#include <gtest/gtest.h>

#include "annex/citation.h"

namespace {

using engine::Decimal;
using rules::ScarClass;
using rules::ScarRegion;

Decimal dec(const char* text) {
    return Decimal::from_string(text);
}

TEST(MeasurementChecks, APositiveFiniteMeasureOnlyAndTheReasonNamesIt) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        // Negative zero compares equal to zero, so it is not positive either. NaN makes every
        // ordered comparison false: a check that only refused value <= 0 would let it pass, and
        // infinity too.
        bool ok;
    } cases[] = {{0.4, true},   {1e-9, true}, {1e300, true}, {0.0, false}, {-0.0, false},
                 {-3.0, false}, {inf, false}, {-inf, false}, {nan, false}};
    for (const auto& c : cases) {
        const files::Status status =
            rules::check_positive(c.value, QStringLiteral("Chiều dài sẹo (cm)"));
        EXPECT_EQ(status.ok(), c.ok) << c.value;
        if (!c.ok) {
            // The label passed in opens the sentence, so the caller decides how the field is
            // named.
            EXPECT_EQ(status.reason(), QStringLiteral("Chiều dài sẹo (cm) phải là số dương."));
        }
    }
}

TEST(MeasurementChecks, PalmsUpToTheWholeBody) {
    EXPECT_TRUE(rules::check_palms(3).ok());
    // The limit itself is allowed; only more than 100 palms is refused.
    EXPECT_TRUE(rules::check_palms(100).ok());
    const files::Status over = rules::check_palms(100.5);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.reason(), QStringLiteral("Số lòng bàn tay không quá 100."));
}

// 170 cm and 60 kg make √(170 × 60 / 3600) m² = 16 832,5 cm² of body surface.
TEST(MeasurementChecks, AMeasuredAreaNoLargerThanTheBody) {
    EXPECT_TRUE(rules::check_measured_area(500, 170, 60).ok());
    EXPECT_TRUE(rules::check_measured_area(16832.5, 170, 60).ok());
    // The limit is about 16 832.51 cm², so 16 832.5 passes and 16 833 does not. The reason prints
    // the limit with its fraction cut off: rounded up, it would show 16833, the very area being
    // refused.
    const files::Status over = rules::check_measured_area(16833, 170, 60);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.reason(), QStringLiteral("Diện tích đo lớn hơn diện tích cơ thể (16832 cm²)."));
}

TEST(MeasurementChecks, AShareAboveNothingAndAtMostTheWholeBody) {
    const struct {
        const char* share;
        // Zero is outside and 100 inside. The shares are read from text as decimals, so 0.01 and
        // 100.01 are tested as written.
        bool ok;
    } cases[] = {{"0.01", true}, {"4.75", true},    {"100", true},
                 {"0", false},   {"100.01", false}, {"250", false}};
    for (const auto& c : cases) {
        const files::Status status = rules::check_share(dec(c.share));
        EXPECT_EQ(status.ok(), c.ok) << c.share;
        if (!c.ok) {
            EXPECT_EQ(status.reason(),
                      QStringLiteral("Diện tích phải lớn hơn 0 % và không quá 100 %."));
        }
    }
}

TEST(PartOfPercentConfirmation, OnlyAPartBeyondTheFirstPercentOnAStepItem) {
    const struct {
        const char* share;
        bool face_neck;
        // Confirmation is needed when a share above 1 % leaves a fraction: 3.4 leaves 0.4 beyond
        // three full percents. Whole shares leave nothing over, 0.5 lies within the first percent,
        // and face and neck burns are exempt at the same 3.4.
        bool confirm;
    } cases[] = {
        {"3.4", false, true}, {"1.5", false, true}, {"3", false, false},  {"0.5", false, false},
        {"1", false, false},  {"3.4", true, false}, {"1.5", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::part_of_percent_must_be_confirmed(dec(c.share), c.face_neck), c.confirm)
            << c.share << (c.face_neck ? " face and neck" : "");
}

TEST(ScarsValue, OneScarTakesItsRegionAndOverlapAGroupOfSmallOnesItsRegion) {
    // Overlap counts for a single scar only; from two scars on the flag has no effect on the
    // value.
    EXPECT_TRUE(rules::overlap_applies(1));
    EXPECT_FALSE(rules::overlap_applies(2));
    EXPECT_FALSE(rules::overlap_applies(25));

    const files::Result<rules::CitedValue> one_face =
        rules::scars_value(ScarClass::Medium, ScarRegion::Face, false, 1);
    ASSERT_TRUE(one_face);
    EXPECT_EQ(one_face->value_text(), "6");
    EXPECT_EQ(annex::citation_place(one_face->citation), "Chương 8, mục I.2 × 3 (vùng mặt)");
    // A large scar is rated 3, and the face factor makes it 3 × 3 = 9.
    EXPECT_EQ(rules::scars_value(ScarClass::Large, ScarRegion::Face, true, 1)->value_text(), "9");

    // A group of small scars keeps its region and ignores the overlap: 25 small face scars
    // are (1 + 1) × 3.
    const struct {
        ScarRegion region;
        const char* value;
    } regions[] = {{ScarRegion::Elsewhere, "2"}, {ScarRegion::Face, "6"}, {ScarRegion::Neck, "4"}};
    for (const auto& r : regions) {
        // Both settings of the flag must give the same result. With 25 scars the base is 1 + 1 =
        // 2, so the neck gives 2 × 2 = 4 and elsewhere stays at 2.
        for (const bool overlapping : {false, true}) {
            const files::Result<rules::CitedValue> group =
                rules::scars_value(ScarClass::Small, r.region, overlapping, 25);
            ASSERT_TRUE(group);
            EXPECT_EQ(group->value_text(), r.value);
            EXPECT_EQ(group->citation.code, "VI.2");
        }
    }
    // Two small scars are already a group, cited from VI.1 and not from I.1.
    EXPECT_EQ(rules::scars_value(ScarClass::Small, ScarRegion::Neck, false, 2)->citation.code,
              "VI.1");
}

TEST(ScarsValue, SeveralMediumOrLargeScarsAreSeparateInjuries) {
    for (const ScarClass scar : {ScarClass::Medium, ScarClass::Large}) {
        // One scar is covered whatever its class, since it needs no grouping. From the second on,
        // only small scars are.
        EXPECT_TRUE(rules::group_rule_covers(scar, 1));
        EXPECT_FALSE(rules::group_rule_covers(scar, 2));
        const files::Result<rules::CitedValue> group =
            rules::scars_value(scar, ScarRegion::Elsewhere, false, 25);
        ASSERT_FALSE(group);
        // The reason must point to the article under which such scars are rated one by one.
        EXPECT_TRUE(group.reason().contains(QStringLiteral("Điều 4"))) << group.reason().toStdString();
        EXPECT_TRUE(rules::scars_value(scar, ScarRegion::Elsewhere, false, 1));
    }
    EXPECT_TRUE(rules::group_rule_covers(ScarClass::Small, 25));
}

} // namespace
