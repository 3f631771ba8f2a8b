#pragma once
// Multipliers an item may carry into the grid, each only where the Circular provides it,
// and the assessment from records (Điều 2.2).

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

#include "annex/item.h"
#include "files/result.h"
#include "rules/cited_value.h"

namespace rules {

// The range of an item's rate cell: "61 - 65", "6- 10", "0,5 - 1", "21".
struct RateRange {
    engine::Decimal min;
    engine::Decimal max;
};
// Empty for a cell that holds no rate.
std::optional<RateRange> parse_rate_range(QStringView rate_text);

// `rate` of `item` times `factor`: the citation records the factor ("× 3 (vùng mặt)") and
// the rate before it, the working shows "2 × 3 = 6". The product is cut to two decimals.
CitedValue with_factor(const annex::Citation& item, const engine::Decimal& rate,
                       const engine::Decimal& factor, const QString& factor_text);

// Điều 3.7: a part that had already lost its function counts at 30 % of its rate.
CitedValue lost_function_value(const annex::Citation& item, const engine::Decimal& rate);

// Chương 5 mục IX (and mục X, whose note is the same): "Từ 40 tuổi trở xuống: Cộng 50%",
// "Từ 55 tuổi trở lên: Trừ 50%" of the rate.
bool age_rule_applies(const annex::Citation& item);
enum class AgeAdjustment { None, PlusHalf, MinusHalf };
// Throws std::invalid_argument for a negative age.
AgeAdjustment age_adjustment(int age_years);
// The rate as the age rule makes it; the item as given when the rule does not apply to it
// or the age is between 41 and 54.
CitedValue age_adjusted_value(const annex::Citation& item, const engine::Decimal& rate,
                              int age_years);

// Điều 2.2: on records, an item enters at the lowest rate of its range.
inline const QString RECORDS_NOTE =
    QStringLiteral("Giám định trên hồ sơ: lấy mức thấp nhất của khung tỷ lệ (Điều 2.2)");
// The item at the lowest rate of its range, the note in its working; empty when the item's
// cell holds no rate.
std::optional<CitedValue> records_value(const annex::Citation& item);

// How one item enters the grid: the rate chosen in its range, then the multipliers that
// apply to it. `on_records` (a switch of the whole assessment) replaces the chosen rate by
// the lowest of the range; the lost-function and age factors follow in that order.
struct ItemOptions {
    bool on_records = false;
    bool lost_function = false;
    std::optional<int> age_years; // the age rule applies only to the items it names
};
// Throws std::invalid_argument when the item has no rate, or the chosen rate lies outside
// its range (unless on records).
CitedValue item_value(const annex::Citation& item, const engine::Decimal& chosen_rate,
                      const ItemOptions& options);
// The same as the item card gives it: the value, or the reason to show, "Tỷ lệ chọn phải nằm
// trong khung 61 - 65%.".
files::Result<CitedValue> chosen_item_value(const annex::Citation& item,
                                            const engine::Decimal& chosen_rate,
                                            const ItemOptions& options);

// How an annex item enters the grid of a case: at the rate chosen in its range, or, when the
// case is assessed on records (the case's "Giám định trên hồ sơ"), at the lowest rate of the
// range whatever was chosen. Every window that puts an annex item into the grid goes through
// here. Empty when the item has no rate, or the chosen rate lies outside its range.
std::optional<CitedValue> entry_value(const annex::Citation& item, const engine::Decimal& chosen,
                                      bool on_records);
// The same for a row of the annex data as a lookup finds it.
std::optional<CitedValue> entry_value(const annex::Item& item, const engine::Decimal& chosen,
                                      bool on_records);

// The numbers of a citation's factors, in order, read from its factor_text: "× 3 (vùng mặt)"
// gives 3, "× 30% (…)" gives 0.3; what stands in brackets is explanation, not a factor.
std::vector<engine::Decimal> factors_of(const annex::Citation& item);
// How a cited value was made from the item's rate: "2 × 3 = 6", "21 × 30% × 1,5 = 9,45"
// (decimal commas, each product cut to two decimals as the factors were applied). Empty
// when the citation records no factor, or its factors do not make `value` from base_value.
QString factor_working(const annex::Citation& item, const engine::Decimal& value);

} // namespace rules
