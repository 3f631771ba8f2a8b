/*
 * Turns a burn or graft-donor area into a rate together with the annex item it rests on and a line
 * of working. burn_area_rate splits the area into one value per percent and adds them, by backward
 * addition for burn scars and by a plain sum for donor sites. Face and neck burns go another way:
 * face_neck_burn_item picks a bracket by area, and face_neck_burn_value settles on one rate inside
 * it. combination_lines writes out the steps of a backward addition. Areas at or below 0 % or
 * above 100 % throw in both routes.
 */
#include "rules/burn_rates.h"

#include <stdexcept>

#include "rules/multipliers.h"

namespace rules {

namespace {

QString dec(const engine::Decimal& value) {
    return number_text(value);
}

// The working's line already shows the area with a comma ("3,4 %"): its values follow.
QString comma(const engine::Decimal& value) {
    // For the working only; combination_lines uses dec, which leaves number_text's form as it is.
    return number_text(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString part_of_percent_name(PartOfPercent rule) {
    switch (rule) {
    case PartOfPercent::Ignored:
        return QStringLiteral("Phần lẻ dưới 1% diện tích không tính");
    case PartOfPercent::CountsWhole:
        return QStringLiteral("Phần lẻ dưới 1% diện tích tính như 1%");
    case PartOfPercent::Proportional:
        return QStringLiteral("Phần lẻ dưới 1% diện tích tính theo tỷ lệ");
    }
    return {};
}

QString burn_item_name(BurnItem item) {
    if (item == BurnItem::GraftDonor)
        return QStringLiteral("Sẹo do lấy da ghép");
    return item == BurnItem::Unaffected
               ? QStringLiteral("Sẹo bỏng không ảnh hưởng đến điều tiết và thẩm mỹ")
               : QStringLiteral(
                     "Sẹo ở các vùng da hở khác gây rối loạn sắc tố ảnh hưởng đến thẩm mỹ");
}

// Tells whether the choice of PartOfPercent has a fraction to act on: true for 3.4 (2.4 beyond the
// first), false for 3, for 1 and for 0.5, where nothing lies beyond.
bool has_part_beyond_first(const engine::Decimal& area_percent) {
    const engine::Decimal beyond = area_percent - engine::Decimal::from_integer(1);
    return !beyond.is_negative() && !beyond.is_zero() &&
           beyond != beyond.quantize(0, engine::Rounding::TowardZero);
}

// The first percent, or any smaller area, costs one full step; each further whole percent adds
// another step, and `rule` decides about the rest. For a Pigmented area of 3.4 % the values are 2,
// 2, 2 when Ignored, 2, 2, 2, 2 when CountsWhole and 2, 2, 2, 0.8 when Proportional.
BurnAreaRate burn_area_rate(BurnItem item, const engine::Decimal& area_percent,
                            PartOfPercent rule) {
    const engine::Decimal one = engine::Decimal::from_integer(1);
    // The upper limit also bounds the list built below: 100 % gives 1 + 99 values, so the plain
    // sum for a donor site cannot pass 100.
    if (area_percent <= engine::Decimal() || area_percent > engine::Decimal::from_integer(100))
        throw std::invalid_argument("burn area must be above 0 % and at most 100 %");

    const bool graft = item == BurnItem::GraftDonor;
    const int step = item == BurnItem::Pigmented ? 2 : 1;
    const QString roman = graft                          ? QStringLiteral("IV")
                          : item == BurnItem::Unaffected ? QStringLiteral("I")
                                                         : QStringLiteral("II");

    BurnAreaRate rate;
    // Tells the caller which sum was used: for a donor site `combination` is not filled in and
    // cited.value holds the plain total.
    rate.plain_sum = graft;
    rate.values.push_back(step);
    annex::Citation& citation = rate.cited.citation;
    citation.chapter = graft ? 8 : 9;
    // Exactly 1 % still belongs to the first item; face_neck_burn_item puts the same 1 % in its
    // second bracket.
    if (area_percent <= one) {
        citation.code = roman + QStringLiteral(".1");
        citation.text = graft ? QStringLiteral("Diện tích từ 1 % diện tích cơ thể trở xuống")
                              : QStringLiteral("Diện tích từ 1% diện tích cơ thể trở xuống");
        citation.rate_text = QString::number(step);
    } else {
        citation.code = roman + QStringLiteral(".2");
        // The .arg(step) applies to the second wording only. The donor wording has its 1 % written
        // out, which agrees with the step of 1 that GraftDonor gets.
        citation.text =
            graft ? QStringLiteral("Diện tích trên 1% diện tích cơ thể trở lên: Cứ thêm mỗi 1% "
                                   "diện tích cơ thể thì cộng thêm 1% tỷ lệ % TTCT")
                  : QStringLiteral("Diện tích lớn hơn 1% diện tích cơ thể: Cứ thêm 1% diện tích "
                                   "cơ thể thì cộng thêm %1% tỷ lệ % TTCT theo phương pháp "
                                   "cộng tại Thông tư")
                        .arg(step);
        const engine::Decimal beyond = area_percent - one;
        // Cutting toward zero keeps `part` from 0 up to but below 1: 2.4 splits into 2 and 0.4.
        const engine::Decimal whole = beyond.quantize(0, engine::Rounding::TowardZero);
        const engine::Decimal part = beyond - whole;
        long long count = whole.to_integer();
        if (!part.is_zero() && rule == PartOfPercent::CountsWhole)
            ++count;
        for (long long i = 0; i < count; ++i)
            rate.values.push_back(step);
        if (!part.is_zero() && rule == PartOfPercent::Proportional) {
            // A fraction is worth the same fraction of a step, cut and not rounded: 0.345 of a
            // step of 1 counts 0.34.
            const engine::Decimal share =
                engine::truncate_decimal(part * engine::Decimal::from_integer(step), 2);
            rate.values.push_back(share.to_double());
        }
    }
    // Must wait until the branch above has set the code, since the id is made from it.
    citation.item_id = item_id(citation.chapter, citation.code);
    if (graft) {
        for (const double v : rate.values)
            rate.cited.value = rate.cited.value + engine::Decimal::from_double(v);
    } else {
        // Each value counts against what is left of 100, so a second 2 adds 98 × 2 / 100 = 1.96
        // and not 2.
        rate.combination = engine::combine_backward(rate.values);
        rate.cited.value = rate.combination.total;
    }

    QString area = percent_text(area_percent);
    QString working = QStringLiteral("Diện tích %1 diện tích cơ thể: ").arg(area);
    if (rate.values.size() == 1) {
        working += QStringLiteral("%1 (mục %2.1)").arg(step).arg(roman);
    } else {
        // Runs of equal values as "26 × 1", so a large area stays one line.
        QStringList parts;
        // `i` marks the start of a run and `j` the first value after it. A donor area of 3.4 %
        // taken Proportional reads "3 × 1; 0,4". The exact comparison of doubles works because the
        // repeated values are copies of the same step.
        for (std::size_t i = 0; i < rate.values.size();) {
            std::size_t j = i;
            while (j < rate.values.size() && rate.values[j] == rate.values[i])
                ++j;
            const QString v = comma(engine::Decimal::from_double(rate.values[i]));
            parts << (j - i == 1 ? v : QStringLiteral("%1 × %2").arg(j - i).arg(v));
            i = j;
        }
        working +=
            QStringLiteral("%1 giá trị (%2) %3 = %4")
                .arg(rate.values.size())
                .arg(parts.join(QStringLiteral("; ")))
                .arg(graft ? QStringLiteral("cộng số học (mục IV không nêu phương pháp cộng)")
                           : QStringLiteral("cộng lùi theo Điều 4"))
                .arg(comma(rate.cited.value));
        working += QStringLiteral(". ") + part_of_percent_name(rule) + QLatin1Char('.');
    }
    rate.cited.working = working;
    return rate;
}

annex::Citation face_neck_burn_item(const engine::Decimal& area_percent) {
    if (area_percent <= engine::Decimal() || area_percent > engine::Decimal::from_integer(100))
        throw std::invalid_argument("burn area must be above 0 % and at most 100 %");
    annex::Citation item;
    item.chapter = 9;
    // Lower bounds belong to the bracket they open: 0.99 is III.1.1, 1 is III.1.2, 2.99 is still
    // III.1.2 and 3 is III.1.3.
    if (area_percent < engine::Decimal::from_integer(1)) {
        item.code = QStringLiteral("III.1.1");
        item.text = QStringLiteral("Diện tích dưới 1 % diện tích cơ thể");
        // parse_rate_range reads this text and the working shows it, so a change to it alters both
        // the rate and the wording.
        item.rate_text = QStringLiteral("6- 10");
    } else if (area_percent < engine::Decimal::from_integer(3)) {
        item.code = QStringLiteral("III.1.2");
        item.text = QStringLiteral("Diện tích từ 1% đến dưới 3% diện tích cơ thể");
        item.rate_text = QStringLiteral("11-15");
    } else {
        item.code = QStringLiteral("III.1.3");
        item.text = QStringLiteral("Diện tích từ 3% diện tích cơ thể trở lên");
        item.rate_text = QStringLiteral("21");
    }
    item.item_id = item_id(item.chapter, item.code);
    return item;
}

// A chosen rate comes first. Without one, the lowest rate is taken when the case is on records or
// the bracket has a single rate, so 4 % gives 21. In other cases, such as 2 % with nothing chosen,
// the result is empty and a choice is still needed.
std::optional<CitedValue> face_neck_burn_value(const engine::Decimal& area_percent,
                                               const std::optional<engine::Decimal>& chosen,
                                               bool on_records) {
    const annex::Citation item = face_neck_burn_item(area_percent);
    // The rate_text of each bracket must parse, because `range` is read below without a test.
    const std::optional<RateRange> range = parse_rate_range(item.rate_text);
    std::optional<engine::Decimal> rate = chosen;
    if (!rate && (on_records || range->min == range->max))
        rate = range->min;
    if (!rate)
        return std::nullopt;
    // entry_value has the last word on the rate, also on one the caller chose; when it gives
    // nothing, neither does this function.
    std::optional<CitedValue> cited = entry_value(item, *rate, on_records);
    if (!cited)
        return std::nullopt;
    // The three-argument arg() fills the markers in one pass, so a percent sign in the area text
    // cannot be taken for a later marker.
    QString working = QStringLiteral("Diện tích %1 diện tích cơ thể: mục %2 (%3%)")
                          .arg(percent_text(area_percent), item.code, item.rate_text);
    // Working from entry_value is kept after the bracket. Without it, the value is named only for
    // a real range; for a single rate the bracket text already says it.
    if (!cited->working.isEmpty())
        working += QStringLiteral("; ") + cited->working;
    else if (range->min != range->max)
        working += QStringLiteral(", chọn %1").arg(number_text(cited->value));
    cited->working = working;
    return cited;
}

// One line for each step, and an empty list when there are no steps. The first injury stands
// alone, as nothing precedes it.
QStringList combination_lines(const engine::Combination& combination) {
    QStringList lines;
    for (const engine::CombinationStep& s : combination.steps) {
        if (lines.isEmpty()) {
            lines << QStringLiteral("T1 = %1").arg(dec(s.injury));
            continue;
        }
        // The lines already written number the step, so the second is T2. With 63 before and an
        // injury of 41 it shows (100 − 63) × 41 / 100 = 15.17, then the running total 78.17.
        lines << QStringLiteral("T%1 = (100 − %2) × %3 / 100 = %4 → %5")
                     .arg(lines.size() + 1)
                     .arg(dec(s.before))
                     .arg(dec(s.injury))
                     .arg(dec(s.added_raw))
                     .arg(dec(s.after));
    }
    return lines;
}

} // namespace rules
