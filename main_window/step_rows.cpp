/*
 * Turns one engine::Combination into the Vietnamese text of the step list, the final result
 * sentence and the notes beside it. The functions keep no state and do not redo the combination:
 * its figures come from the steps, total and final_integer. step_rows closes its list with
 * final_result_text, which asks conflicts_with_below_100 whether the conflict text must take the
 * result's place. step_notes takes the alternative whole numbers from the report helpers and
 * mentions only those that differ from final_integer.
 */
#include "main_window/step_rows.h"

#include <QStringList>

#include <algorithm>
#include <optional>

#include "report/working.h"
#include "ui_kit/theme.h"

namespace main_window {

namespace {

constexpr const char* FG_ACCENT = ui_kit::theme::STEP_ACCENT_FG;
constexpr const char* FG_HINT = ui_kit::theme::STEP_HINT_FG;
constexpr const char* BG_WHITE = ui_kit::theme::STEP_ROW_BG;
constexpr const char* BG_INJURIES = ui_kit::theme::STEP_INJURIES_BG;
constexpr const char* BG_TOTAL = ui_kit::theme::STEP_TOTAL_BG;
constexpr const char* BG_INTEGER = ui_kit::theme::STEP_INTEGER_BG;

QString text_of(const engine::Decimal& d) {
    return QString::fromStdString(d.text());
}

} // namespace

std::vector<StepRow> step_rows(const engine::Combination& combination,
                               const StepCitations& citations) {
    using ui_kit::theme::COL_BLUE_DARK;
    using ui_kit::theme::COL_MUTED;
    using ui_kit::theme::COL_TEXT;

    std::vector<StepRow> rows;
    // The early return keeps a total and a final result from being shown when nothing was
    // combined.
    if (combination.steps.empty()) {
        rows.push_back({QStringLiteral("Chưa có thương tích hợp lệ để tính."), true,
                        QString::fromLatin1(FG_ACCENT), QString::fromLatin1(BG_WHITE)});
        rows.push_back({QStringLiteral("Hãy nhập các tỷ lệ % thương tích rồi bấm Chi Tiết."), false,
                        QString::fromLatin1(FG_HINT), QString::fromLatin1(BG_WHITE)});
        return rows;
    }

    QStringList injuries;
    for (const engine::CombinationStep& step : combination.steps)
        injuries << text_of(step.injury) + QLatin1Char('%');
    rows.push_back({QStringLiteral("Dãy nhập: ") + injuries.join(QStringLiteral("  |  ")), true,
                    QString::fromLatin1(COL_BLUE_DARK), QString::fromLatin1(BG_INJURIES)});

    // The ordinal counts the lines; a step's index can skip the numbers of dropped values.
    int ordinal = 0;
    // With before 30, injury 20 and after 44, the line shows 30 + 20 × (100 - 30) / 100 = 44; the
    // values are the step's own, not computed again here.
    for (const engine::CombinationStep& step : combination.steps) {
        ++ordinal;
        const QString before = text_of(step.before);
        const QString line = QString::number(ordinal) + QStringLiteral(". ") + before +
                             QStringLiteral(" + ") + text_of(step.injury) +
                             QStringLiteral(" × (100 - ") + before + QStringLiteral(") / 100 = ") +
                             text_of(step.after) + QLatin1Char('%');
        // step.index ties the line to its combined value; the other rows, citations included, keep
        // 0.
        rows.push_back({line, false, QString::fromLatin1(COL_TEXT), QString::fromLatin1(BG_WHITE),
                        step.index});
        // An index of 0 would wrap to the largest size_t and fail the bounds check, as does a step
        // beyond a shorter citations vector; either way no citation row is added.
        const auto index = static_cast<std::size_t>(step.index - 1);
        if (index < citations.size() && citations[index])
            rows.push_back({QStringLiteral("    ") + annex::citation_line(*citations[index]) +
                                report::factor_suffix(*citations[index], step.injury),
                            false, QString::fromLatin1(COL_MUTED), QString::fromLatin1(BG_WHITE)});
    }

    rows.push_back({QStringLiteral("Tổng sau các bước (2 chữ số thập phân): ") +
                        text_of(combination.total) + QLatin1Char('%'),
                    false, QString::fromLatin1(COL_MUTED), QString::fromLatin1(BG_INTEGER)});
    rows.push_back({final_result_text(combination), true, QString::fromLatin1(FG_ACCENT),
                    QString::fromLatin1(BG_TOTAL)});
    return rows;
}

// The whole number decides, not the total: a total of 99.60 with final_integer 100 conflicts
// although it is itself below 100.
bool conflicts_with_below_100(const engine::Combination& combination) {
    return !combination.steps.empty() && combination.final_integer >= 100;
}

QString below_100_conflict_text(const engine::Combination& combination) {
    return QStringLiteral("Tổng %1% làm tròn thành %2%: trái với Điều 3.1 (tổng tỷ lệ % TTCT "
                          "phải nhỏ hơn 100%). Giám định viên quyết định kết quả.")
        .arg(text_of(combination.total))
        .arg(combination.final_integer);
}

QString final_result_text(const engine::Combination& combination) {
    if (conflicts_with_below_100(combination))
        return below_100_conflict_text(combination);
    // The whole number fills %1 and the total %2, the reverse of the conflict text.
    return QStringLiteral("Kết quả cuối cùng: %1% (tổng trước khi làm tròn: %2%)")
        .arg(combination.final_integer)
        .arg(text_of(combination.total));
}

QStringList step_notes(const engine::Combination& combination, bool on_records) {
    QStringList notes;
    if (combination.steps.empty())
        return notes;
    if (on_records)
        notes << report::NOTE_ON_RECORDS;
    const int result = combination.final_integer;
    const QString alternative = QStringLiteral("Phương án khác, không phải kết quả: ");
    // Where the other figure lies across 11, 31 or 61 %, say so, and nothing more.
    const auto border = [result](int other) {
        // The smaller figure comes first, whichever of the two is the result: result 32 and other
        // 29 around the border 31 read as 29%, 32%, 31%. Without a border the suffix is empty.
        const std::optional<int> at = report::border_between(result, other);
        return at ? QStringLiteral(" — %1% và %2% ở hai phía của mốc %3%")
                        .arg(std::min(result, other))
                        .arg(std::max(result, other))
                        .arg(*at)
                  : QString();
    };
    // Whole numbers are compared, so an order that changes only the decimals adds no note.
    if (const int descending = report::descending_integer(combination); descending != result)
        notes << alternative + QStringLiteral("nếu sắp xếp giảm dần thì được %1%.").arg(descending) +
                     border(descending);
    if (const int rounded = report::rounded_steps_integer(combination); rounded != result)
        notes << alternative +
                     QStringLiteral("nếu làm tròn (thay vì cắt bỏ) đến 2 chữ số thập phân ở mỗi "
                                    "bước thì được %1%.")
                         .arg(rounded) +
                     border(rounded);
    return notes;
}

} // namespace main_window
