/*
 * Sorts a scar by length and width into a class and gives its rate, alone or as a group of similar
 * scars, with citation and working beside it. Measurements pass through scar_size, the two level
 * functions and scar_class; the class then gives both the rate and the item code through
 * scar_rate. scar_value and many_scars_value multiply by region_factor and record it only when it
 * is not 1. Enumerators are used as numbers, so the order of SizeLevel and ScarClass must be kept.
 */
#include "rules/scar.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rules {

namespace {

// Both limits belong to the middle level: a length of 3 or 5 cm is Between, 5.1 cm is Above. The
// finite test is needed because NaN fails every comparison and would end up as Above.
SizeLevel level(double value, double lower, double upper) {
    if (!std::isfinite(value) || value <= 0)
        throw std::invalid_argument("scar size must be positive");
    if (value < lower)
        return SizeLevel::Below;
    if (value <= upper)
        return SizeLevel::Between;
    return SizeLevel::Above;
}

// The rate in percent and the last figure of the item code are the same number, the enumerator's
// value plus one.
int scar_rate(ScarClass scar) {
    return static_cast<int>(scar) + 1;
}

QString item_code(ScarClass scar) {
    return QStringLiteral("I.%1").arg(scar_rate(scar));
}

} // namespace

SizeLevel length_level(double length_cm) {
    return level(length_cm, 3.0, 5.0);
}

SizeLevel width_level(double width_cm) {
    return level(width_cm, 0.3, 0.5);
}

ScarSize scar_size(double typed_length_cm, double typed_width_cm) {
    // The longer side is the length, whichever way round the two were typed: 0.4 by 6 becomes 6 by
    // 0.4 with the flag set. Equal sides are not swapped.
    if (typed_width_cm > typed_length_cm)
        return {typed_width_cm, typed_length_cm, true};
    return {typed_length_cm, typed_width_cm, false};
}

ScarClass scar_class(double first_cm, double second_cm) {
    const auto [length_cm, width_cm, swapped] = scar_size(first_cm, second_cm);
    const int by_length = static_cast<int>(length_level(length_cm));
    const int by_width = static_cast<int>(width_level(width_cm));
    if (by_length == by_width)
        return static_cast<ScarClass>(by_length);
    // When the levels differ, the class is one step under the higher, so one large measurement
    // alone does not reach the top class: 6 cm by 0.4 cm is Above and Between, and takes the
    // middle class. The higher level is at least one above the other, so the subtraction cannot go
    // below the lowest class.
    return static_cast<ScarClass>(std::max(by_length, by_width) - 1);
}

QString scar_class_name(ScarClass scar) {
    switch (scar) {
    case ScarClass::Small:
        return QStringLiteral("Sẹo nhỏ");
    case ScarClass::Medium:
        return QStringLiteral("Sẹo trung bình");
    case ScarClass::Large:
        return QStringLiteral("Sẹo lớn");
    }
    return {};
}

QString scar_region_name(ScarRegion region) {
    switch (region) {
    case ScarRegion::Face:
        return QStringLiteral("vùng mặt");
    case ScarRegion::Neck:
        return QStringLiteral("vùng cổ");
    case ScarRegion::Elsewhere:
        break;
    }
    return QStringLiteral("vùng khác");
}

int region_factor(ScarRegion region) {
    switch (region) {
    case ScarRegion::Face:
        return 3;
    case ScarRegion::Neck:
        return 2;
    case ScarRegion::Elsewhere:
        break;
    }
    return 1;
}

// The item is put together in code, not looked up in the annex data; code "I.2" gets the id
// "8.I.2".
annex::Citation scar_item(ScarClass scar) {
    annex::Citation item;
    item.chapter = 8;
    item.code = item_code(scar);
    item.text = scar_class_name(scar);
    item.rate_text = QString::number(scar_rate(scar));
    item.item_id = item_id(item.chapter, item.code);
    return item;
}

CitedValue scar_value(ScarClass scar, ScarRegion region, bool overlapping) {
    CitedValue cited;
    cited.citation = scar_item(scar);
    // Each item of mục I is a single rate, so the top of its range is that rate.
    const engine::Decimal base = engine::Decimal::from_integer(scar_rate(scar));
    const int factor = region_factor(region);
    cited.value = base * engine::Decimal::from_integer(factor);
    QStringList working;
    if (overlapping)
        working << QStringLiteral("Sẹo vết thương và sẹo phẫu thuật trùng nhau: tính một sẹo, "
                                  "mức tối đa của khung %1%")
                       .arg(cited.citation.rate_text);
    // base_value is kept so that factor_working can rebuild the sum: a rate of 2 on the face gives
    // base 2, "× 3 (vùng mặt)" and value 6.
    if (factor != 1) {
        cited.citation.factor_text =
            QStringLiteral("× %1 (%2)").arg(factor).arg(scar_region_name(region));
        cited.citation.base_value = number_text(base);
        working << QStringLiteral("%1 × %2 = %3")
                       .arg(number_text(base))
                       .arg(factor)
                       .arg(number_text(cited.value));
    }
    cited.working = working.join(QStringLiteral("; "));
    return cited;
}

int many_scars_extra(int count) {
    if (count < 1)
        throw std::invalid_argument("scar count must be at least 1");
    // Integer division drops an unfinished five: 24 scars add 0, 25 add 1, 27 still add 1 and 30
    // add 2.
    return count <= 20 ? 0 : (count - 20) / 5;
}

CitedValue many_scars_value(int count, ScarClass scar, ScarRegion region) {
    // Runs before the class check, so a count under 1 throws whatever the class.
    const int extra = many_scars_extra(count);
    if (scar != ScarClass::Small)
        throw std::invalid_argument("the group rule covers small scars only");
    const engine::Decimal base = engine::Decimal::from_integer(scar_rate(scar));
    const int factor = region_factor(region);
    // The region multiplies the whole group rate, not just the first percent: 30 small scars on
    // the face make (1 + 2) × 3 = 9.
    const engine::Decimal group = base + engine::Decimal::from_integer(extra);
    CitedValue cited;
    cited.citation.chapter = 8;
    QStringList factors;
    if (count <= 20) {
        cited.citation.code = QStringLiteral("VI.1");
        cited.citation.text = QStringLiteral("Số lượng từ 20 sẹo trở xuống: Tính tỷ lệ % TTCT như "
                                             "sẹo vết thương phần mềm (Mục I)");
        cited.working = QStringLiteral("%1 sẹo: như %2 (Chương 8, mục %3) = %4")
                            .arg(count)
                            .arg(scar_class_name(scar).toLower())
                            .arg(item_code(scar))
                            .arg(number_text(base));
    } else {
        cited.citation.code = QStringLiteral("VI.2");
        cited.citation.text = QStringLiteral("Số lượng từ trên 20 sẹo trở lên: Cứ thêm mỗi 5 sẹo "
                                             "thì cộng thêm 1% tỷ lệ % TTCT");
        // Recorded even when nothing is added yet: 21 to 24 scars give "+ 0".
        factors << QStringLiteral("+ %1 (%2 sẹo)").arg(extra).arg(count);
        cited.working = QStringLiteral("%1 sẹo: %2 (Chương 8, mục %3) + %4 × 1 (mỗi 5 sẹo đủ trên "
                                       "20; phần lẻ dưới 5 sẹo không tính) = %5")
                            .arg(count)
                            .arg(number_text(base))
                            .arg(item_code(scar))
                            .arg(extra)
                            .arg(number_text(group));
    }
    cited.citation.item_id = item_id(8, cited.citation.code);
    cited.value = group * engine::Decimal::from_integer(factor);
    if (factor != 1) {
        factors << QStringLiteral("× %1 (%2)").arg(factor).arg(scar_region_name(region));
        cited.working += QStringLiteral("; %1: %2 × %3 = %4")
                             .arg(scar_region_name(region))
                             .arg(number_text(group))
                             .arg(factor)
                             .arg(number_text(cited.value));
    }
    // The addition stands before the multiplication, in the order they were applied, and
    // base_value is the rate of one scar before both.
    if (!factors.isEmpty()) {
        cited.citation.factor_text = factors.join(QLatin1Char(' '));
        cited.citation.base_value = number_text(base);
    }
    return cited;
}

} // namespace rules
