#pragma once
// Shares of the body surface: regions ticked on the burn chart (the adult rule of nines,
// or a Lund and Browder column by age), a number of the patient's palms, or a measured
// area against the body surface from height and weight (Mosteller).
//
// Shares are kept in quarters of a percent, the unit the chart's tables are exact in.

#include <QString>

#include <array>

#include "engine/decimal.h"

namespace rules {

enum class Side { Front, Back };
// The regions drawn on each figure; limbs are named by the side of the picture they are on.
enum class Part {
    HeadNeck,
    Trunk,
    ArmLeftOfReader,
    ArmRightOfReader,
    ThighLeftOfReader,
    ThighRightOfReader,
    LegLeftOfReader,
    LegRightOfReader,
    Perineum
};

struct ChartRegion {
    Side side;
    Part part;
    bool operator==(const ChartRegion&) const = default;
};

// The regions of the two figures: nine on the front (with the perineum), eight on the back.
inline constexpr int CHART_REGION_COUNT = 17;
const std::array<ChartRegion, CHART_REGION_COUNT>& chart_regions();
// Position of a region in chart_regions().
int chart_region_index(ChartRegion region);

// The scale the shares are read from: the rule of nines, or a Lund and Browder column.
enum class AgeScale { NinesAdult, Lb0, Lb1, Lb5, Lb10, Lb15, LbAdult };
inline constexpr int AGE_SCALE_COUNT = 7;
// "Người lớn – quy tắc số 9", "Lund – Browder: 0 tuổi", ….
QString age_scale_name(AgeScale scale);

// A region's share in quarters of a percent. Each limb region holds its hand or foot; on the
// Lund and Browder scales the head holds half the neck on each side and the back trunk the
// buttocks, so that every figure region maps onto the table's rows.
int region_quarters(ChartRegion region, AgeScale scale);
// "Chi trên phải (trước)": limbs by the patient's side, as the figures face the reader.
QString chart_region_name(ChartRegion region);

// Quarters of a percent as a decimal percentage: 19 -> 4.75.
engine::Decimal quarters_percent(int quarters);

// The patient's palm with its fingers counts 1 % of the body surface.
// Throws std::invalid_argument for a negative or non-finite count, or one above 100.
engine::Decimal palms_share(double palms);

// Mosteller: √(height cm × weight kg / 3600) m². Throws std::invalid_argument unless both
// are positive and finite.
double mosteller_bsa_m2(double height_cm, double weight_kg);

// The share of the body surface (%) of `area_cm2` for this height and weight, cut to two
// decimals. Throws std::invalid_argument for a negative area or one larger than the body.
engine::Decimal area_share(double area_cm2, double height_cm, double weight_kg);

} // namespace rules
