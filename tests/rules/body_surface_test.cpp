/*
 * Checks the body chart, which shares out the skin by region and age scale, and the two ways of
 * turning a measured burn into a percentage, by palms or by square centimetres. Region shares are
 * whole quarters of a percent, so they can be added and compared exactly as integers. The chart
 * tests run over SCALES and chart_regions(), while the measuring tests compare results with values
 * worked by hand.
 */
#include "rules/body_surface.h"

#include <QStringList>

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using rules::AgeScale;
using rules::ChartRegion;
using rules::Part;
using rules::Side;

// The order must match the columns of quarters in the share table below, since both are read with
// the same index s.
constexpr AgeScale SCALES[] = {AgeScale::NinesAdult, AgeScale::Lb0,  AgeScale::Lb1,
                               AgeScale::Lb5,        AgeScale::Lb10, AgeScale::Lb15,
                               AgeScale::LbAdult};

// Adds in quarters of a percent, so the whole body is 400. On the nines scale that is 36 for head
// and neck, 144 for the trunk, 72 each for arms, thighs and legs, and 4 for the perineum.
int total(AgeScale scale) {
    int sum = 0;
    for (const ChartRegion& r : rules::chart_regions())
        sum += rules::region_quarters(r, scale);
    return sum;
}

TEST(BodySurfaceTest, EveryScaleSumsToTheWholeBody) {
    for (const AgeScale scale : SCALES)
        EXPECT_EQ(total(scale), 400) << rules::age_scale_name(scale).toStdString();
}

// Each region's share, in quarters of a percent, for each scale: the chart's table read
// region by region (head with half the neck per side, the back trunk with the buttocks,
// limbs with their hand or foot).
TEST(BodySurfaceTest, EveryRegionHasItsShareOnEveryScale) {
    struct Row {
        ChartRegion region;
        int quarters[7]; // nines, 0, 1, 5, 10, 15 years, adult Lund–Browder
    };
    // Arms and legs are listed with one limb per figure; the loop further down ties the opposite
    // limb to it.
    const Row rows[] = {
        {{Side::Front, Part::HeadNeck}, {18, 42, 38, 30, 26, 22, 18}},
        {{Side::Back, Part::HeadNeck}, {18, 42, 38, 30, 26, 22, 18}},
        {{Side::Front, Part::Trunk}, {72, 52, 52, 52, 52, 52, 52}},
        {{Side::Back, Part::Trunk}, {72, 72, 72, 72, 72, 72, 72}},
        {{Side::Front, Part::ArmLeftOfReader}, {18, 19, 19, 19, 19, 19, 19}},
        {{Side::Back, Part::ArmRightOfReader}, {18, 19, 19, 19, 19, 19, 19}},
        {{Side::Front, Part::ThighRightOfReader}, {18, 11, 13, 16, 17, 18, 19}},
        {{Side::Back, Part::ThighLeftOfReader}, {18, 11, 13, 16, 17, 18, 19}},
        {{Side::Front, Part::LegLeftOfReader}, {18, 17, 17, 18, 19, 20, 21}},
        {{Side::Back, Part::LegRightOfReader}, {18, 17, 17, 18, 19, 20, 21}},
        {{Side::Front, Part::Perineum}, {4, 4, 4, 4, 4, 4, 4}},
    };
    for (const Row& row : rows) {
        for (int s = 0; s < 7; ++s) {
            EXPECT_EQ(rules::region_quarters(row.region, SCALES[s]), row.quarters[s])
                << rules::chart_region_name(row.region).toStdString() << " / "
                << rules::age_scale_name(SCALES[s]).toStdString();
        }
    }
    // Limbs are the same on both sides of the picture.
    for (const AgeScale scale : SCALES) {
        for (const Side side : {Side::Front, Side::Back}) {
            EXPECT_EQ(rules::region_quarters({side, Part::LegLeftOfReader}, scale),
                      rules::region_quarters({side, Part::LegRightOfReader}, scale));
            EXPECT_EQ(rules::region_quarters({side, Part::ArmLeftOfReader}, scale),
                      rules::region_quarters({side, Part::ArmRightOfReader}, scale));
        }
    }
}

TEST(BodySurfaceTest, RegionsAreDistinctAndIndexed) {
    const auto& regions = rules::chart_regions();
    for (int i = 0; i < rules::CHART_REGION_COUNT; ++i)
        EXPECT_EQ(rules::chart_region_index(regions[static_cast<std::size_t>(i)]), i);
    // The perineum belongs to the front figure alone, so the back has no such region and the
    // lookup answers -1.
    EXPECT_EQ(rules::chart_region_index({Side::Back, Part::Perineum}), -1);
    EXPECT_EQ(rules::quarters_percent(19), engine::Decimal::from_string("4.75"));
}

TEST(BodySurfaceTest, LimbsAreNamedByThePatientsSide) {
    // The figures face the reader: the front's left-hand limb is the patient's right.
    EXPECT_EQ(rules::chart_region_name({Side::Front, Part::ArmLeftOfReader}),
              "Chi trên phải (trước)");
    // On the back figure the reader's left is also the patient's left, so the same Part now names
    // the other arm.
    EXPECT_EQ(rules::chart_region_name({Side::Back, Part::ArmLeftOfReader}),
              "Chi trên trái (sau)");
    EXPECT_EQ(rules::chart_region_name({Side::Front, Part::LegRightOfReader}),
              "Cẳng chân – bàn chân trái (trước)");
    QStringList names;
    for (const ChartRegion& r : rules::chart_regions())
        names << rules::chart_region_name(r);
    // A repeated name would shrink the list, so an unchanged size shows that no two regions share
    // one.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), rules::CHART_REGION_COUNT);
}

TEST(BodySurfaceTest, PalmsCountOnePercentEach) {
    EXPECT_EQ(rules::palms_share(3), engine::Decimal::from_integer(3));
    EXPECT_EQ(rules::palms_share(0.5), engine::Decimal::from_string("0.5"));
    // A negative count and one beyond the whole body are refused with an exception, not clamped to
    // the nearest limit.
    EXPECT_THROW(rules::palms_share(-1), std::invalid_argument);
    EXPECT_THROW(rules::palms_share(101), std::invalid_argument);
}

TEST(BodySurfaceTest, MostellerMatchesWorkedValues) {
    // √(180 × 80 / 3600) = √4 = 2 m²; √(170 × 60 / 3600) = √2.8333… = 1.6833 m²;
    // √(100 × 16 / 3600) = √0.4444… = 0.6667 m².
    EXPECT_DOUBLE_EQ(rules::mosteller_bsa_m2(180, 80), 2.0);
    // These roots do not come out even, so they are compared within a tolerance and not to the
    // last digit.
    EXPECT_NEAR(rules::mosteller_bsa_m2(170, 60), 1.68325, 1e-5);
    EXPECT_NEAR(rules::mosteller_bsa_m2(100, 16), 0.66667, 1e-5);
    // 2 m² is 20 000 cm²: 200 cm² is 1 %, 500 cm² 2,5 %.
    EXPECT_EQ(rules::area_share(200, 180, 80), engine::Decimal::from_integer(1));
    EXPECT_EQ(rules::area_share(500, 180, 80), engine::Decimal::from_string("2.5"));
    // 100 cm² of 16 832.5 cm²: 0,594… % cut to 0,59 %.
    EXPECT_EQ(rules::area_share(100, 170, 60), engine::Decimal::from_string("0.59"));
    EXPECT_THROW(rules::mosteller_bsa_m2(0, 80), std::invalid_argument);
    EXPECT_THROW(rules::area_share(-1, 180, 80), std::invalid_argument);
    // At 180 cm and 80 kg the body has 20 000 cm², so 20 001 is more than the whole and is
    // refused.
    EXPECT_THROW(rules::area_share(20001, 180, 80), std::invalid_argument);
}

} // namespace
