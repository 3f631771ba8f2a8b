/*
 * Checks the rows that step_rows() makes from a combination, without opening a window. The values
 * first go through the engine's combine_backward(), so the expected texts depend on its cutting,
 * skipping and rounding as well as on the wording. Complete rows with their colours are compared
 * for one short combination and for the empty one; the table and the citation test compare texts
 * alone.
 */
#include "main_window/step_rows.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

using main_window::step_rows;
using main_window::StepRow;

// Runs values through the engine and keeps just the row texts, so the table below need not repeat
// colours and weights.
QStringList texts_for(std::vector<double> values) {
    QStringList texts;
    for (const StepRow& row : step_rows(engine::combine_backward(values)))
        texts << row.text;
    return texts;
}

TEST(StepRows, ThirtyAndTwentyInFullWithTheirLooks) {
    const std::vector<double> values = {30.0, 20.0};
    // Whole rows are compared, so a changed colour, weight or step number fails as well as a
    // changed text. Rows that belong to no step leave the step number at its default.
    const std::vector<StepRow> expected = {
        {QStringLiteral("Dãy nhập: 30.00%  |  20.00%"), true, "#075985", "#eff6ff"},
        // A step's line knows its step, whose injury it offers to describe.
        {QStringLiteral("1. 0.00 + 30.00 × (100 - 0.00) / 100 = 30.00%"), false, "#0f172a",
         "white", 1},
        {QStringLiteral("2. 30.00 + 20.00 × (100 - 30.00) / 100 = 44.00%"), false, "#0f172a",
         "white", 2},
        {QStringLiteral("Tổng sau các bước (2 chữ số thập phân): 44.00%"), false, "#64748b",
         "#f8fafc"},
        // The whole number is the final result (Điều 4.1.đ), the cut total beside it.
        {QStringLiteral("Kết quả cuối cùng: 44% (tổng trước khi làm tròn: 44.00%)"), true,
         "#0ea5e9", "#f0f9ff"},
    };
    EXPECT_EQ(step_rows(engine::combine_backward(values)), expected);
}

TEST(StepRows, EmptyCombinationExplainsWhatToDo) {
    const std::vector<StepRow> expected = {
        {QStringLiteral("Chưa có thương tích hợp lệ để tính."), true, "#0ea5e9", "white"},
        {QStringLiteral("Hãy nhập các tỷ lệ % thương tích rồi bấm Chi Tiết."), false, "#475569",
         "white"},
    };
    EXPECT_EQ(step_rows(engine::Combination{}), expected);
    // Values the engine skips give the same two rows and no total row.
    EXPECT_EQ(step_rows(engine::combine_backward(std::vector<double>{0.004})), expected);
}

TEST(StepRows, TextsOfTheCombinationTable) {
    struct Case {
        std::vector<double> values;
        QStringList rows;
    };
    // In the first case 17 × 67 / 100 = 11.39 brings 33 to 44.39, and 9 × 55.61 / 100 = 5.0049
    // brings that to 49.3949, shown as 49.39 and rounded to 49. In the second, 50.50 lies exactly
    // halfway and goes up to 51. In the fourth, 12.349 is already cut to 12.34 in the line of
    // inputs and adds nothing, since 100 leaves no remainder.
    const Case cases[] = {
        {{33.0, 17.0, 9.0},
         {QStringLiteral("Dãy nhập: 33.00%  |  17.00%  |  9.00%"),
          QStringLiteral("1. 0.00 + 33.00 × (100 - 0.00) / 100 = 33.00%"),
          QStringLiteral("2. 33.00 + 17.00 × (100 - 33.00) / 100 = 44.39%"),
          // The uncut total 49.3949 is shown cut, never rounded.
          QStringLiteral("3. 44.39 + 9.00 × (100 - 44.39) / 100 = 49.39%"),
          QStringLiteral("Tổng sau các bước (2 chữ số thập phân): 49.39%"),
          QStringLiteral("Kết quả cuối cùng: 49% (tổng trước khi làm tròn: 49.39%)")}},
        {{50.0, 1.0},
         {QStringLiteral("Dãy nhập: 50.00%  |  1.00%"),
          QStringLiteral("1. 0.00 + 50.00 × (100 - 0.00) / 100 = 50.00%"),
          QStringLiteral("2. 50.00 + 1.00 × (100 - 50.00) / 100 = 50.50%"),
          QStringLiteral("Tổng sau các bước (2 chữ số thập phân): 50.50%"),
          QStringLiteral("Kết quả cuối cùng: 51% (tổng trước khi làm tròn: 50.50%)")}},
        // A skipped value leaves no gap in the ordinals.
        {{30.0, 0.004, 20.0},
         {QStringLiteral("Dãy nhập: 30.00%  |  20.00%"),
          QStringLiteral("1. 0.00 + 30.00 × (100 - 0.00) / 100 = 30.00%"),
          QStringLiteral("2. 30.00 + 20.00 × (100 - 30.00) / 100 = 44.00%"),
          QStringLiteral("Tổng sau các bước (2 chữ số thập phân): 44.00%"),
          QStringLiteral("Kết quả cuối cùng: 44% (tổng trước khi làm tròn: 44.00%)")}},
        {{100.0, 12.349},
         {QStringLiteral("Dãy nhập: 100.00%  |  12.34%"),
          QStringLiteral("1. 0.00 + 100.00 × (100 - 0.00) / 100 = 100.00%"),
          QStringLiteral("2. 100.00 + 12.34 × (100 - 100.00) / 100 = 100.00%"),
          QStringLiteral("Tổng sau các bước (2 chữ số thập phân): 100.00%"),
          QStringLiteral("Tổng 100.00% làm tròn thành 100%: trái với Điều 3.1 (tổng tỷ lệ % TTCT "
                         "phải nhỏ hơn 100%). Giám định viên quyết định kết quả.")}},
        // Below 100 by the steps, yet 100 once rounded: still no plain result.
        {{99.99},
         {QStringLiteral("Dãy nhập: 99.99%"),
          QStringLiteral("1. 0.00 + 99.99 × (100 - 0.00) / 100 = 99.99%"),
          QStringLiteral("Tổng sau các bước (2 chữ số thập phân): 99.99%"),
          QStringLiteral("Tổng 99.99% làm tròn thành 100%: trái với Điều 3.1 (tổng tỷ lệ % TTCT "
                         "phải nhỏ hơn 100%). Giám định viên quyết định kết quả.")}},
    };
    for (const Case& c : cases) {
        // The line of inputs names the failing case in the test's output.
        SCOPED_TRACE(c.rows.front().toStdString());
        EXPECT_EQ(texts_for(c.values), c.rows);
    }
}

TEST(StepRows, ACitedStepMadeByAFactorShowsTheMultiplication) {
    annex::Citation neck;
    neck.chapter = 8;
    neck.code = QStringLiteral("I.2");
    neck.text = QStringLiteral("Sẹo trung bình");
    neck.rate_text = QStringLiteral("2");
    neck.factor_text = QStringLiteral("× 2 (vùng cổ)");
    neck.base_value = QStringLiteral("2");
    // The same source without a factor: with no factor and no base value there is no
    // multiplication to show.
    annex::Citation plain = neck;
    plain.factor_text.clear();
    plain.base_value.clear();
    const std::vector<double> values{4, 2};
    QStringList rows;
    // Citations are matched to the steps by position: the neck scar goes with the 4, the plain one
    // with the 2.
    for (const StepRow& row : step_rows(engine::combine_backward(values), {neck, plain}))
        rows << row.text;
    // Two values alone give 5 rows, and each citation adds an indented one below its step, which
    // puts them at 2 and 4. The check has to stop the test here, as the indexes below rely on the
    // count.
    ASSERT_EQ(rows.size(), 7) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows[2],
              QStringLiteral("    Chương 8, mục I.2 × 2 (vùng cổ) — Sẹo trung bình: 2 × 2 = 4"));
    EXPECT_EQ(rows[4], QStringLiteral("    Chương 8, mục I.2 — Sẹo trung bình"));
}

} // namespace
