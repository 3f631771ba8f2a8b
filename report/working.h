#pragma once
// The working of one backward addition in the Circular's own written form (the worked
// example of Điều 4), with the notes on the rules that an assessor should see beside it.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "annex/citation.h"
#include "engine/backward_addition.h"
#include "engine/decimal.h"

namespace report {

// Parallel to the values that were combined (a step's index - 1); may be shorter.
using Citations = std::vector<std::optional<annex::Citation>>;

// Decimal comma, trailing zeros dropped: 63, 12,5, 78,17.
QString shortest_text(const engine::Decimal& value);
// Decimal comma, exactly two decimals: 15,17, 4,80.
QString two_decimal_text(const engine::Decimal& value);

// The whole number the same injuries give when each running total is rounded to two
// decimals (halves up) instead of cut. The engine cuts; this is only for the note.
int rounded_steps_integer(const engine::Combination& combination);
// The whole number the same injuries give taken from the largest to the smallest.
int descending_integer(const engine::Combination& combination);

inline const QString NOTE_BELOW_100 =
    QStringLiteral("Tổng tỷ lệ % TTCT của một người phải nhỏ hơn 100%");

// The rule a case assessed on records follows, in the words of Điều 2.2.
inline const QString NOTE_ON_RECORDS =
    QStringLiteral("Giám định trên hồ sơ (Điều 2.2): Khi giám định trên hồ sơ, tỷ lệ % TTCT được "
                   "xác định ở mức thấp nhất của khung tỷ lệ tương ứng với các tỷ lệ % TTCT.");

// The notes that apply, one line each: the case is assessed on records (`tren_ho_so`), another
// order or another treatment of the decimals would change the whole number, or the whole
// number reached 100. None when there is no step.
QStringList rule_notes(const engine::Combination& combination, bool tren_ho_so = false);

// The borders of the Penal Code's bands of injury (11, 31 and 61 %).
inline constexpr int BAND_BORDERS[] = {11, 31, 61};
// The border that lies between two whole results (the larger reaches it, the smaller does
// not); nothing when they are on the same side of every border.
std::optional<int> border_between(int a, int b);
// The notes as the screen shows them: rule_notes, each alternative result that lies across a
// band border from the result saying so. The copied working keeps rule_notes as they are.
QStringList screen_notes(const engine::Combination& combination, bool tren_ho_so = false);

// "T1 = 63%" … "Làm tròn: 83% (bằng chữ: …)", then an empty line and the notes when any
// apply; the single line "Không có tổn thương nào được tính." when there is no step.
QStringList working_lines(const engine::Combination& combination, const Citations& citations = {},
                          bool tren_ho_so = false);
QString working_text(const engine::Combination& combination, const Citations& citations = {},
                     bool tren_ho_so = false);
// The same working as an HTML table and paragraphs that paste into a word processor.
QString working_html(const engine::Combination& combination, const Citations& citations = {},
                     bool tren_ho_so = false);

// The step line of one step alone ("T2 = (100 − 63) × 41/100 = 15,17%"), `ordinal` from 1.
QString step_line(const engine::CombinationStep& step, int ordinal);
// "Tổng tỷ lệ % TTCT = 63 + 15,17 + 4,80 = 82,97%".
QString sum_line(const engine::Combination& combination);
// "Làm tròn: 83% (bằng chữ: tám mươi ba phần trăm)".
QString rounding_line(const engine::Combination& combination);
// How a cited value was made when the citation records factors: ": 2 × 3 = 6"; empty when
// none does (or they do not make `value`).
QString factor_suffix(const annex::Citation& citation, const engine::Decimal& value);
// What the working, the copy and the sheet write for a cited step: the citation, then how
// its value was made, "Chương 8, mục I.2 × 3 (vùng mặt): Sẹo trung bình (2%): 2 × 3 = 6".
QString cited_text(const annex::Citation& citation, const engine::Decimal& value);
// The citation of a step, when its value came from the annex.
std::optional<annex::Citation> citation_of(const engine::CombinationStep& step,
                                           const Citations& citations);

} // namespace report
