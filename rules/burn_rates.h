#pragma once
// Chương 9 mục I and II (and Chương 8 mục IV): a scar's rate from its share of the body
// surface. Up to 1 %
// the item gives 1 % (I) or 2 % (II); beyond it "cứ thêm 1% diện tích cơ thể thì cộng
// thêm 1% (2%) tỷ lệ % TTCT theo phương pháp cộng": every further percent of area is one
// more value of 1 (2), all combined by backward addition.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "engine/backward_addition.h"
#include "rules/cited_value.h"

namespace rules {

enum class BurnItem {
    Unaffected, // I: "Sẹo bỏng không ảnh hưởng đến điều tiết và thẩm mỹ"
    Pigmented, // II: "Sẹo ở các vùng da hở khác gây rối loạn sắc tố ảnh hưởng đến thẩm mỹ"
    // Chương 8 mục IV, "Sẹo do lấy da ghép": the same steps of 1 %, added plainly, as its
    // text names no combination.
    GraftDonor,
};

// What a part of a percent of area beyond 1 % counts for; the text does not say, so the
// assessor chooses and the working names the choice.
enum class PartOfPercent {
    Ignored,      // only whole further percents add a value
    CountsWhole, // a started percent adds a whole value
    Proportional, // a part adds that part of the value (cut to two decimals)
};
QString part_of_percent_name(PartOfPercent rule);
QString burn_item_name(BurnItem item);

struct BurnAreaRate {
    std::vector<double> values;      // the values that enter the combination, in order
    engine::Combination combination; // their backward addition, step by step (none if plain)
    bool plain_sum = false;          // the values are added, not combined
    CitedValue cited;                // the combined total (two decimals) with its citation
};

// Whether the area has a part of a percent beyond its first percent: only then does the
// PartOfPercent choice change the rate, so only then must the assessor confirm it.
bool has_part_beyond_first(const engine::Decimal& area_percent);

// Throws std::invalid_argument for an area not above 0 or above 100 (%).
BurnAreaRate burn_area_rate(BurnItem item, const engine::Decimal& area_percent, PartOfPercent rule);

// Chương 9 mục III.1, "Sẹo vùng mặt, cổ gây rối loạn sắc tố ảnh hưởng thẩm mỹ": the row for a
// share of the body surface, "Diện tích dưới 1 % diện tích cơ thể" (6- 10), "Diện tích từ 1% đến
// dưới 3% diện tích cơ thể" (11-15), "Diện tích từ 3% diện tích cơ thể trở lên" (21). Its rate
// is a range the assessor chooses in, not a sum of steps. Throws std::invalid_argument for an
// area not above 0 or above 100 (%).
annex::Citation face_neck_burn_item(const engine::Decimal& area_percent);
inline const QString FACE_NECK_BURN_NAME =
    QStringLiteral("Sẹo vùng mặt, cổ gây rối loạn sắc tố ảnh hưởng thẩm mỹ");
// The rate of that row: `chosen` in its range, the lowest on records (entry_value); a row of
// one rate needs no choice. The working names the area and the row. Empty when a rate must be
// chosen and none was, or the chosen one lies outside the range.
std::optional<CitedValue> face_neck_burn_value(const engine::Decimal& area_percent,
                                               const std::optional<engine::Decimal>& chosen,
                                               bool on_records);

// The combination's steps as lines: "T2 = (100 − 1) × 1 / 100 = 0.99 → 1.99".
QStringList combination_lines(const engine::Combination& combination);

} // namespace rules
