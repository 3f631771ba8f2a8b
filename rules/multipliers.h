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
#include "rules/scar.h"

class QDate;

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

// The person's sex as the case writes it: "Nam", "Nữ" (any case, with or without marks).
enum class Sex { Unknown, Female, Male };
Sex sex_from_text(const QString& text);
// The person's age at the assessment from the case: the assessment year less the year of
// birth (the case keeps no more of the birth date). The assessment date is read as
// "21/12/2026" or "2026-12-21"; without one, `today` stands for it. Empty when the year of
// birth is missing, unreadable or after the assessment.
std::optional<int> age_from_case(const QString& birth_year, const QString& assessment_date,
                                 const QDate& today);

// What the age notes read of the person; either part may be unknown.
struct Person {
    std::optional<int> age_years;
    Sex sex = Sex::Unknown;
    bool operator==(const Person&) const = default;
};
Person person_from(const QString& birth_year, const QString& sex,
                   const QString& assessment_date, const QDate& today);

// Chương 5's age note of a section ("* Ghi chú: Tất cả các tổn thương ở mục …"), each
// sentence as the text writes it. The upper border is the note's own: 55 in mục VIII, IX, X
// and XI, 65 in VII, XIII and XIV, and in mục VI 55 for women and 65 for men.
struct AgeNote {
    QString section;    // "VIII"
    QString plus_text;  // "Từ 40 tuổi trở xuống: Cộng thêm 50% tỷ lệ % TTCT."
    QString minus_text; // "Từ 55 tuổi trở lên: Trừ 50% tỷ lệ % TTCT."
    int minus_from_female = 55;
    int minus_from_male = 55;
};
const std::vector<AgeNote>& age_notes();
// The note that covers the item; empty for an item outside those sections.
std::optional<AgeNote> age_note(const annex::Citation& item);
bool age_rule_applies(const annex::Citation& item);
enum class AgeAdjustment { None, PlusHalf, MinusHalf };
// Throws std::invalid_argument for a negative age. `minus_from` is the note's upper border.
AgeAdjustment age_adjustment(int age_years, int minus_from = 55);
// The note's border cannot be told without the person's sex: mục VI between 55 and 64.
bool age_needs_sex(const annex::Citation& item, int age_years, Sex sex);
// The rate as the item's age note makes it, the factor text naming the note's sentence;
// the item as given when no note covers it or the age lies between the borders. Throws
// std::invalid_argument where age_needs_sex.
CitedValue age_adjusted_value(const annex::Citation& item, const engine::Decimal& rate,
                              int age_years, Sex sex = Sex::Unknown);

// Chương 8 Nguyên tắc 2: the soft-tissue scars of mục I count × 3 on the face, × 2 on the neck.
bool region_factor_applies(const annex::Citation& item);
CitedValue region_value(const annex::Citation& item, const engine::Decimal& rate,
                        ScarRegion region);

// Điều 2.2: on records, an item enters at the lowest rate of its range.
inline const QString RECORDS_NOTE =
    QStringLiteral("Giám định trên hồ sơ: lấy mức thấp nhất của khung tỷ lệ (Điều 2.2)");
// The item at the lowest rate of its range, the note in its working; empty when the item's
// cell holds no rate.
std::optional<CitedValue> records_value(const annex::Citation& item);

// How one item enters the grid: the rate chosen in its range, then the multipliers that
// apply to it. `on_records` (a switch of the whole assessment) replaces the chosen rate by
// the lowest of the range; the region, lost-function and age factors follow in that order.
struct ItemOptions {
    bool on_records = false;
    bool lost_function = false;
    std::optional<int> age_years; // the age notes apply only to the items they cover
    Sex sex = Sex::Unknown;
    ScarRegion region = ScarRegion::Elsewhere; // only for the items region_factor_applies
};
// Throws std::invalid_argument when the item has no rate, the chosen rate lies outside
// its range (unless on records), or the age note needs the sex it was not given.
CitedValue item_value(const annex::Citation& item, const engine::Decimal& chosen_rate,
                      const ItemOptions& options);
// The same as the item card gives it: the value, or the reason to show, "Tỷ lệ chọn phải nằm
// trong khung 61 - 65%.", or that the age note of mục VI needs the person's sex.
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
