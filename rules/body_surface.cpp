/*
 * Gives each region of the two figures its share and its display name, and turns palm counts and
 * measured areas into percentages. region_quarters sends a region either to the rule of nines or
 * to one Lund and Browder column; both answer in whole quarters of a percent, which
 * quarters_percent turns into a decimal only at the end. The order of REGIONS is the index that
 * chart_region_index returns and that the drawn outlines follow too. Palms, heights, weights and
 * areas pass through require, which throws before a share is made from them.
 */
#include "rules/body_surface.h"

#include <cmath>
#include <stdexcept>

#include "engine/backward_addition.h"
#include "rules/burn_chart_data.h"

namespace rules {

namespace {

using namespace burn_chart;

// Front regions take indexes 0 to 8 and back regions 9 to 16, so a new order here changes the
// numbers chart_region_at hands out. The perineum stands on the front only, at index 8.
constexpr std::array<ChartRegion, CHART_REGION_COUNT> REGIONS = {{
    {Side::Front, Part::HeadNeck},
    {Side::Front, Part::Trunk},
    {Side::Front, Part::ArmLeftOfReader},
    {Side::Front, Part::ArmRightOfReader},
    {Side::Front, Part::ThighLeftOfReader},
    {Side::Front, Part::ThighRightOfReader},
    {Side::Front, Part::LegLeftOfReader},
    {Side::Front, Part::LegRightOfReader},
    {Side::Front, Part::Perineum},
    {Side::Back, Part::HeadNeck},
    {Side::Back, Part::Trunk},
    {Side::Back, Part::ArmLeftOfReader},
    {Side::Back, Part::ArmRightOfReader},
    {Side::Back, Part::ThighLeftOfReader},
    {Side::Back, Part::ThighRightOfReader},
    {Side::Back, Part::LegLeftOfReader},
    {Side::Back, Part::LegRightOfReader},
}};

// Finds a table row by its exact text and returns the whole row, so callers halve what shows on
// both faces. A name that differs from the table still compiles and throws only once a region that
// uses it is asked for.
int fixed(const char* name) {
    for (const FixedRegion& r : FIXED_REGIONS) {
        if (QString::fromUtf8(r.name) == QString::fromUtf8(name))
            return r.quarters;
    }
    throw std::logic_error("no such fixed region");
}

// Rule of nines: half of each region on either face; the trunk front or back whole; the
// perineum on the front.
int nines_quarters(ChartRegion region) {
    switch (region.part) {
    case Part::HeadNeck:
        // The constant is whole percent for both faces together: × 4 makes quarters and one face
        // gets half, hence × 2. The head's 9 % gives 18 quarters, 4.5 % a side.
        return NINES_HEAD_NECK * 2;
    case Part::Trunk:
        return (region.side == Side::Front ? NINES_FRONT_TRUNK : NINES_BACK_TRUNK) * 4;
    case Part::ArmLeftOfReader:
    case Part::ArmRightOfReader:
        return NINES_UPPER_LIMB * 2;
    case Part::ThighLeftOfReader:
    case Part::ThighRightOfReader:
        return NINES_THIGH * 2;
    case Part::LegLeftOfReader:
    case Part::LegRightOfReader:
        return NINES_LOWER_LEG_FOOT * 2;
    case Part::Perineum:
        return region.side == Side::Front ? NINES_PERINEUM * 4 : 0;
    }
    return 0;
}

// `age` is a column index, not years: Lb5 arrives as 2. The rows halved below have even sums, so
// the integer divisions lose nothing.
int lund_browder_quarters(ChartRegion region, int age) {
    const auto a = static_cast<std::size_t>(age);
    switch (region.part) {
    case Part::HeadNeck:
        return HALF_HEAD[a] + fixed("cổ") / 2;
    case Part::Trunk:
        // The front is 52 quarters (13 %); the back is 52 + 2 × 10 = 72 (18 %).
        return region.side == Side::Front ? fixed("thân trước")
                                          : fixed("thân sau") + 2 * fixed("mỗi mông");
    case Part::ArmLeftOfReader:
    case Part::ArmRightOfReader:
        // (16 + 12 + 10) / 2 = 19 quarters, 4.75 % for one face of one arm.
        return (fixed("mỗi cánh tay") + fixed("mỗi cẳng tay") + fixed("mỗi bàn tay")) / 2;
    case Part::ThighLeftOfReader:
    case Part::ThighRightOfReader:
        return HALF_THIGH[a];
    case Part::LegLeftOfReader:
    case Part::LegRightOfReader:
        return HALF_LOWER_LEG[a] + fixed("mỗi bàn chân") / 2;
    case Part::Perineum:
        return region.side == Side::Front ? fixed("sinh dục") : 0;
    }
    return 0;
}

// The figures face the reader: on the front the limb on the reader's left is the patient's
// right, on the back it is the patient's left.
QString part_name(ChartRegion region) {
    const bool reader_left = region.part == Part::ArmLeftOfReader ||
                             region.part == Part::ThighLeftOfReader ||
                             region.part == Part::LegLeftOfReader;
    // Equal flags mean the patient's right: left of the reader on the front (true, true) or right
    // of the reader on the back (false, false).
    const QString side = (reader_left == (region.side == Side::Front)) ? QStringLiteral("phải")
                                                                       : QStringLiteral("trái");
    switch (region.part) {
    case Part::HeadNeck:
        return QStringLiteral("Đầu – mặt – cổ");
    case Part::Trunk:
        return QStringLiteral("Thân");
    case Part::ArmLeftOfReader:
    case Part::ArmRightOfReader:
        return QStringLiteral("Chi trên ") + side;
    case Part::ThighLeftOfReader:
    case Part::ThighRightOfReader:
        return QStringLiteral("Đùi ") + side;
    case Part::LegLeftOfReader:
    case Part::LegRightOfReader:
        return QStringLiteral("Cẳng chân – bàn chân ") + side;
    case Part::Perineum:
        return QStringLiteral("Tầng sinh môn – sinh dục");
    }
    return {};
}

void require(bool ok, const char* what) {
    if (!ok)
        throw std::invalid_argument(what);
}

} // namespace

const std::array<ChartRegion, CHART_REGION_COUNT>& chart_regions() {
    return REGIONS;
}

int chart_region_index(ChartRegion region) {
    for (std::size_t i = 0; i < REGIONS.size(); ++i) {
        if (REGIONS[i] == region)
            return static_cast<int>(i);
    }
    // A pair that is not drawn, such as the perineum on the back, ends here.
    return -1;
}

QString age_scale_name(AgeScale scale) {
    if (scale == AgeScale::NinesAdult)
        return QStringLiteral("Người lớn – quy tắc số 9");
    // NinesAdult is value 0 of the enum and has no column, so it must be dealt with first; the
    // rest shift down by one, Lb0 to column 0.
    const int age = static_cast<int>(scale) - 1;
    return QStringLiteral("Lund – Browder: ") +
           QString::fromUtf8(AGE_TITLES[static_cast<std::size_t>(age)]);
}

int region_quarters(ChartRegion region, AgeScale scale) {
    if (scale == AgeScale::NinesAdult)
        return nines_quarters(region);
    return lund_browder_quarters(region, static_cast<int>(scale) - 1);
}

QString chart_region_name(ChartRegion region) {
    return part_name(region) +
           (region.side == Side::Front ? QStringLiteral(" (trước)") : QStringLiteral(" (sau)"));
}

engine::Decimal quarters_percent(int quarters) {
    // 19 × 25 = 475 hundredths, then two places down: 4.75, with no floating point involved.
    return engine::Decimal::from_integer(static_cast<long long>(quarters) * 25).shifted_down(2);
}

engine::Decimal palms_share(double palms) {
    require(std::isfinite(palms) && palms >= 0 && palms <= 100, "palms out of range");
    return engine::Decimal::from_double(palms);
}

double mosteller_bsa_m2(double height_cm, double weight_kg) {
    require(std::isfinite(height_cm) && height_cm > 0 && std::isfinite(weight_kg) && weight_kg > 0,
            "height and weight must be positive");
    // 180 cm and 80 kg: √(14400 / 3600) = 2 m².
    return std::sqrt(height_cm * weight_kg / 3600.0);
}

engine::Decimal area_share(double area_cm2, double height_cm, double weight_kg) {
    // Checks height and weight before the division below, so the divisor is positive. 2 m² is
    // 20000 cm², of which 5000 cm² is 25 %.
    const double body_cm2 = mosteller_bsa_m2(height_cm, weight_kg) * 10000.0;
    require(std::isfinite(area_cm2) && area_cm2 >= 0 && area_cm2 <= body_cm2, "area out of range");
    return engine::truncate_decimal(area_cm2 / body_cm2 * 100.0, 2);
}

} // namespace rules
