/*
 * Checks how combined injury percentages are written out for a reader: as plain text, as an HTML
 * table and as notes about the calculation. Values go through combine, and the resulting
 * Combination is handed to the report functions, in some cases with citations matched to the
 * values by position. Expected wording is given as literals, so decimal commas, spacing and line
 * breaks are fixed here too. HTML is mostly checked after loading it into a QTextDocument, which
 * shows the text without the markup.
 */
#include "report/working.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include "case_model/grid_values.h"
#include "support/sample_citation.h"

namespace {

using report::Citations;

using korv_test::arm_citation;

// "Sẹo trung bình" on the face: 2 × 3 = 6, as the scar card cites it.
annex::Citation face_scar() {
    annex::Citation c;
    c.item_id = QStringLiteral("8.I.2");
    c.chapter = 8;
    c.code = QStringLiteral("I.2");
    c.text = QStringLiteral("Sẹo trung bình");
    c.rate_text = QStringLiteral("2");
    // Printed right after the code, as "mục I.2 × 3 (vùng mặt)". The closing "2 × 3 = 6" is
    // expected when the grid value is 6 and left out when it is 7.
    c.factor_text = QStringLiteral("× 3 (vùng mặt)");
    c.base_value = QStringLiteral("2");
    return c;
}

// The order of the values matters: {18, 12, 3, 5} ends at 34, {18, 12, 5, 3} at 33.
engine::Combination combine(const std::vector<double>& values) {
    return engine::combine_backward(values);
}

// Joins with line feeds and adds none at the end. A last part of "" therefore leaves one trailing
// line feed, which the on-records test needs for its blank line.
QString lines(std::initializer_list<const char*> parts) {
    QStringList list;
    for (const char* p : parts)
        list << QString::fromUtf8(p);
    return list.join(QLatin1Char('\n'));
}

TEST(Working, CopiedTextOfATableOfGrids) {
    struct Case {
        const char* name;
        std::vector<double> values;
        // Entry i belongs to values[i]; a nullopt entry or a shorter list leaves the step without
        // a citation. With {30, 0.004, 12.5} the middle value makes no step, yet the citation at
        // index 2 still reaches 12.5, now printed as T2.
        Citations citations;
        QString expected;
    };
    // Steps after the first take their percentage from what is left of 100, and the result is cut
    // to two decimals: (100 − 78,17) × 22/100 is 4,8026 and is written 4,80. The last line rounds
    // the sum to a whole number. A lone whole T1 is printed short, as 63%, while its sum is
    // written 63,00%.
    const std::vector<Case> cases{
        {"the worked example of Điều 4",
         {63, 41, 22},
         {},
         lines({"T1 = 63%", "T2 = (100 − 63) × 41/100 = 15,17%",
                "T3 = (100 − 78,17) × 22/100 = 4,80%",
                "Tổng tỷ lệ % TTCT = 63 + 15,17 + 4,80 = 82,97%",
                "Làm tròn: 83% (bằng chữ: tám mươi ba phần trăm)"})},
        {"two injuries",
         {45, 37},
         {},
         lines({"T1 = 45%", "T2 = (100 − 45) × 37/100 = 20,35%",
                "Tổng tỷ lệ % TTCT = 45 + 20,35 = 65,35%",
                "Làm tròn: 65% (bằng chữ: sáu mươi lăm phần trăm)"})},
        {"a half rounds up",
         {50, 1},
         {},
         lines({"T1 = 50%", "T2 = (100 − 50) × 1/100 = 0,50%",
                "Tổng tỷ lệ % TTCT = 50 + 0,50 = 50,50%",
                "Làm tròn: 51% (bằng chữ: năm mươi mốt phần trăm)"})},
        {"one step, first injury cut and in its shortest form",
         {12.345},
         {},
         lines({"T1 = 12,34%", "Tổng tỷ lệ % TTCT = 12,34%",
                "Làm tròn: 12% (bằng chữ: mười hai phần trăm)"})},
        {"a value below 0.01 is no step but keeps its place for the citations",
         {30, 0.004, 12.5},
         {std::nullopt, std::nullopt, arm_citation()},
         lines({"T1 = 30%",
                "T2 = (100 − 30) × 12,5/100 = 8,75%  — Chương 7, mục III.1.2: Cụt 1/3 giữa cánh "
                "tay (61 – 65%)",
                "Tổng tỷ lệ % TTCT = 30 + 8,75 = 38,75%",
                "Làm tròn: 39% (bằng chữ: ba mươi chín phần trăm)"})},
        {"a cited first step",
         {63},
         {arm_citation()},
         lines({"T1 = 63%  — Chương 7, mục III.1.2: Cụt 1/3 giữa cánh tay (61 – 65%)",
                "Tổng tỷ lệ % TTCT = 63,00%", "Làm tròn: 63% (bằng chữ: sáu mươi ba phần trăm)"})},
        {"a step made by a factor shows the multiplication after its citation",
         {30, 6},
         {std::nullopt, face_scar()},
         lines({"T1 = 30%",
                "T2 = (100 − 30) × 6/100 = 4,20%  — Chương 8, mục I.2 × 3 (vùng mặt): Sẹo trung "
                "bình (2%): 2 × 3 = 6",
                "Tổng tỷ lệ % TTCT = 30 + 4,20 = 34,20%",
                "Làm tròn: 34% (bằng chữ: ba mươi tư phần trăm)"})},
        {"a factor that does not make the value shows no multiplication",
         {7},
         {face_scar()},
         lines({"T1 = 7%  — Chương 8, mục I.2 × 3 (vùng mặt): Sẹo trung bình (2%)",
                "Tổng tỷ lệ % TTCT = 7,00%", "Làm tròn: 7% (bằng chữ: bảy phần trăm)"})},
        {"the empty grid", {}, {}, QStringLiteral("Không có tổn thương nào được tính.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::working_text(combine(c.values), c.citations), c.expected) << c.name;
}

TEST(Working, TextThatIsNoNumberIsNoStep) {
    // "3O" and "30%" are skipped by the grid's reading, so the steps stay T1, T2.
    const QStringList grid{QStringLiteral("30"), QStringLiteral("3O"), QStringLiteral("30%"),
                           QString(), QStringLiteral("20")};
    // What remains is 30 + 70 × 20/100 = 44. The empty cell is dropped as well, so gaps in the
    // grid leave no gaps in the T numbering.
    EXPECT_EQ(report::working_text(combine(case_model::read_grid_values(grid))),
              lines({"T1 = 30%", "T2 = (100 − 30) × 20/100 = 14,00%",
                     "Tổng tỷ lệ % TTCT = 30 + 14,00 = 44,00%",
                     "Làm tròn: 44% (bằng chữ: bốn mươi tư phần trăm)"}));
}

TEST(Working, NotesOnOrderRoundingAndHundred) {
    struct Case {
        std::vector<double> values;
        QStringList notes;
    };
    const QString round_note =
        QStringLiteral("Nếu làm tròn (thay vì cắt bỏ) đến 2 chữ số thập phân ở mỗi bước: %1%");
    // An alternative is mentioned when it ends on a different whole percentage. The last step of
    // {58, 5, 1} is 39,9 × 1/100 = 0,399: cut to 0,39 it leads to 60, rounded to 0,40 it leads to
    // 61. For {63, 41, 22} both ways end at 83, so no note is due.
    const std::vector<Case> cases{
        // 34 as typed, 33 from the largest down.
        {{18, 12, 3, 5}, {QStringLiteral("Nếu sắp xếp giảm dần: 33%")}},
        // Descending already: no order note; rounding 31.448 to 31.45 lifts it to 34.
        {{18, 12, 5, 3}, {round_note.arg(34)}},
        // 60.499 cut is 60.49, rounded 60.50.
        {{58, 5, 1}, {round_note.arg(61)}},
        {{99.99}, {report::NOTE_BELOW_100}},
        {{63, 41, 22}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::rule_notes(combine(c.values)), c.notes) << c.values.size();

    // The steps 18, 9,84, 2,16 and 3,50 add up to 33,50, which rounds up to 34. With 5 before 3
    // the last two become 3,60 and 2,05, so the sum is 33,49 and the result 33.
    EXPECT_EQ(combine({18, 12, 3, 5}).final_integer, 34);

    // On screen, an alternative across a band border says so; the copy keeps the plain note.
    const std::vector<Case> screen{
        {{58, 5, 1}, {round_note.arg(61) + QStringLiteral(" — 60% và 61% ở hai phía của mốc 61%")}},
        {{18, 12, 3, 5}, {QStringLiteral("Nếu sắp xếp giảm dần: 33%")}},
        {{63, 41, 22}, {}},
    };
    for (const Case& c : screen)
        EXPECT_EQ(report::screen_notes(combine(c.values)), c.notes) << c.values.size();
    EXPECT_FALSE(report::working_text(combine({58, 5, 1})).contains(QStringLiteral("mốc")));
    const struct {
        int a, b;
        // The border is the first value of the upper band, so 11 separates 10 from 11 but not 11
        // from 12. The order of a and b makes no difference. Between 9 and 35 lie both 11 and 31,
        // and the lower one is returned.
        std::optional<int> border;
    } borders[] = {{10, 11, 11}, {11, 10, 11}, {11, 12, std::nullopt}, {30, 31, 31},
                   {31, 30, 31}, {60, 61, 61}, {61, 62, std::nullopt}, {5, 5, std::nullopt},
                   {9, 35, 11}};
    for (const auto& c : borders)
        EXPECT_EQ(report::border_between(c.a, c.b), c.border) << c.a << " " << c.b;
    EXPECT_EQ(combine({18, 12, 5, 3}).final_integer, 33);
    EXPECT_EQ(
        report::working_text(combine({58, 5, 1})),
        lines({"T1 = 58%", "T2 = (100 − 58) × 5/100 = 2,10%", "T3 = (100 − 60,1) × 1/100 = 0,39%",
               "Tổng tỷ lệ % TTCT = 58 + 2,10 + 0,39 = 60,49%",
               "Làm tròn: 60% (bằng chữ: sáu mươi phần trăm)", "",
               "Nếu làm tròn (thay vì cắt bỏ) đến 2 chữ số thập phân ở mỗi bước: 61%"}));
    EXPECT_EQ(report::working_lines(combine({99.99})).last(), report::NOTE_BELOW_100);
}

TEST(Working, OnRecordsTheNotesCiteTheRuleOfDieuTwo) {
    EXPECT_EQ(report::rule_notes(combine({63, 41, 22}), true),
              QStringList{report::NOTE_ON_RECORDS});
    EXPECT_TRUE(report::NOTE_ON_RECORDS.contains(
        QStringLiteral("Khi giám định trên hồ sơ, tỷ lệ % TTCT được xác định ở mức thấp nhất của "
                       "khung tỷ lệ tương ứng với các tỷ lệ % TTCT.")));
    EXPECT_TRUE(report::NOTE_ON_RECORDS.contains(QStringLiteral("Điều 2.2")));
    // It comes first, before the notes the numbers call for.
    EXPECT_EQ(report::rule_notes(combine({99.99}), true),
              (QStringList{report::NOTE_ON_RECORDS, report::NOTE_BELOW_100}));
    // The final "" and the added line feed together make the blank line that separates the working
    // from its notes.
    EXPECT_EQ(report::working_text(combine({63}), {}, true),
              lines({"T1 = 63%", "Tổng tỷ lệ % TTCT = 63,00%",
                     "Làm tròn: 63% (bằng chữ: sáu mươi ba phần trăm)", ""}) +
                  QLatin1Char('\n') + report::NOTE_ON_RECORDS);
    QTextDocument doc;
    doc.setHtml(report::working_html(combine({63}), {}, true));
    EXPECT_TRUE(doc.toPlainText().contains(report::NOTE_ON_RECORDS));
    // No step, no note: the empty working stays its one line.
    EXPECT_EQ(report::working_text(combine({}), {}, true),
              QStringLiteral("Không có tổn thương nào được tính."));
}

TEST(Working, HtmlIsATableOfTheSameWorking) {
    Citations cited{arm_citation()};
    // Unescaped, these characters would be read as markup. The HTML source is checked for the
    // entities, and the table cell further down for the characters themselves.
    cited[0]->text = QStringLiteral("Cụt <cánh> & tay");
    const engine::Combination combination = combine({63, 41, 22});
    const QString html = report::working_html(combination, cited);
    EXPECT_TRUE(html.contains(QStringLiteral("Cụt &lt;cánh&gt; &amp; tay")));

    QTextDocument doc;
    doc.setHtml(html);
    QTextTable* table = nullptr;
    // QTextTable derives from QTextFrame, so a top-level table is found among the root frame's
    // children, and the cast skips other frames.
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(frame))
            table = t;
    // ASSERT ends the test here, because the lines below dereference the table.
    ASSERT_NE(table, nullptr);
    // A heading row and three steps, so row r holds step Tr. The citation is in the last column,
    // and the steps without one still get their row.
    ASSERT_EQ(table->rows(), 4);
    ASSERT_EQ(table->columns(), 5);
    const auto cell = [table](int r, int c) {
        const QTextTableCell at = table->cellAt(r, c);
        QTextCursor from = at.firstCursorPosition();
        from.setPosition(at.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return from.selectedText();
    };
    EXPECT_EQ(cell(2, 0), QStringLiteral("T2"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("(100 − 63) × 41/100"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("4,80"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("Chương 7, mục III.1.2: Cụt <cánh> & tay (61 – 65%)"));
    const QString plain = doc.toPlainText();
    EXPECT_TRUE(plain.contains(QStringLiteral("Tổng tỷ lệ % TTCT = 63 + 15,17 + 4,80 = 82,97%")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Làm tròn: 83% (bằng chữ: tám mươi ba phần trăm)")));

    // setHtml replaces the whole content, so the table pointer and the cell helper must not be
    // used from here on.
    doc.setHtml(report::working_html(combine({30, 6}), {std::nullopt, face_scar()}));
    EXPECT_TRUE(doc.toPlainText().contains(
        QStringLiteral("Chương 8, mục I.2 × 3 (vùng mặt): Sẹo trung bình (2%): 2 × 3 = 6")));

    doc.setHtml(report::working_html(combine({58, 5, 1})));
    EXPECT_TRUE(doc.toPlainText().contains(report::rule_notes(combine({58, 5, 1})).front()));
    doc.setHtml(report::working_html(combine({})));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Không có tổn thương nào được tính."));
}

} // namespace
