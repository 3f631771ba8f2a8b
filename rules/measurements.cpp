/*
 * Gates the typed measurements before a rate is worked out: each check returns an empty status or
 * a reason to show. A number has to pass check_positive before the checks on palms and measured
 * area, which test an upper limit only. scars_value then picks the rule for one scar or for a
 * group.
 */
#include "rules/measurements.h"

#include <cmath>

#include "rules/body_surface.h"
#include "rules/burn_rates.h"

namespace rules {

files::Status check_positive(double value, const QString& what) {
    if (std::isfinite(value) && value > 0)
        return {};
    return files::fail(what + QStringLiteral(" phải là số dương."));
}

files::Status check_palms(double palms) {
    if (palms > 100)
        return files::fail(QStringLiteral("Số lòng bàn tay không quá 100."));
    return {};
}

files::Status check_measured_area(double area_cm2, double height_cm, double weight_kg) {
    // Square metres to cm²: 1.8 m² is 18000 cm². The reason shows this limit floored, so the
    // figure is never larger than the real one.
    const double body_cm2 = mosteller_bsa_m2(height_cm, weight_kg) * 10000.0;
    if (area_cm2 > body_cm2)
        return files::fail(QStringLiteral("Diện tích đo lớn hơn diện tích cơ thể (%1 cm²).")
                               .arg(std::floor(body_cm2)));
    return {};
}

files::Status check_share(const engine::Decimal& share_percent) {
    if (share_percent.is_zero() || share_percent > engine::Decimal::from_integer(100))
        return files::fail(QStringLiteral("Diện tích phải lớn hơn 0 % và không quá 100 %."));
    return {};
}

bool part_of_percent_must_be_confirmed(const engine::Decimal& share_percent, bool face_neck) {
    return !face_neck && has_part_beyond_first(share_percent);
}

bool overlap_applies(int count) {
    return count == 1;
}

bool group_rule_covers(ScarClass scar, int count) {
    return count == 1 || scar == ScarClass::Small;
}

files::Result<CitedValue> scars_value(ScarClass scar, ScarRegion region, bool overlapping,
                                      int count) {
    // Must come first: many_scars_value throws for a medium or large scar, and here that case
    // becomes a reason to show.
    if (!group_rule_covers(scar, count))
        return files::fail(QStringLiteral("Chương 8 mục VI chỉ áp dụng cho các sẹo nhỏ có tính "
                                          "chất tương tự nhau. %1 là những tổn thương riêng: "
                                          "hãy thêm từng sẹo vào bảng (số sẹo tương tự = 1) để "
                                          "cộng theo Điều 4.")
                               .arg(scar == ScarClass::Medium
                                        ? QStringLiteral("Các sẹo trung bình")
                                        : QStringLiteral("Các sẹo lớn")));
    // `overlapping` counts for a single scar only and is dropped for a group.
    if (count > 1)
        return many_scars_value(count, scar, region);
    return scar_value(scar, region, overlapping);
}

} // namespace rules
