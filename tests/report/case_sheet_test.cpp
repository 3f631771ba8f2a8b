/*
 * Writes case sheets as PDF and reads them back with Poppler's command-line tools, so the tests
 * judge the finished file and not the drawing calls. Most go through sheet_text, which writes the
 * sheet, checks its page count and fonts, and returns its text with every run of whitespace made
 * one space. Lines looked for in that text are collapsed the same way where they may hold other
 * spacing. The test of a failed write looks at the returned status alone.
 */
#include "report/case_sheet.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/poppler_fixture.h"

namespace {

using test_support::run_tool;

// A long line wraps on the page and pdftotext breaks it there; "a  b\nc " becomes "a b c", so a
// search does not depend on where the line was broken.
QString collapsed(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// The number goes into the id, the code and the text: item(2) has id 7.III.2 and code III.1.2,
// which keeps the citations of one sheet apart.
annex::Citation item(int n) {
    annex::Citation c;
    c.item_id = QStringLiteral("7.III.%1").arg(n);
    c.chapter = 7;
    c.code = QStringLiteral("III.1.%1").arg(n);
    c.text = QStringLiteral("Cụt 1/3 giữa cánh tay, tổn thương thứ %1").arg(n);
    c.rate_text = QStringLiteral("61 - 65");
    return c;
}

class CaseSheetTest : public test_support::PopplerFixture {
protected:
    // Writes the sheet and returns its text; checks it is one page with embedded fonts.
    QString sheet_text(const report::SheetContent& content) {
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        const files::Status written = report::write_sheet_pdf(path, content);
        EXPECT_TRUE(written) << written.reason().toStdString();
        // The newline in the pattern ends the number, so a count of 12 does not pass for 1.
        EXPECT_TRUE(run_tool(pdfinfo, {path})
                        .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        // The first two lines pdffonts prints are its column titles and the rule under them.
        const QStringList fonts =
            run_tool(pdffonts, {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        EXPECT_FALSE(fonts.isEmpty());
        for (const QString& font : fonts) {
            // name type encoding emb sub uni object ID: the emb column says yes.
            const QStringList cols = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Counted from the right because a type such as "CID TrueType" holds a space and
            // shifts the columns from the left. The last five are emb, sub, uni and the two
            // numbers of the object ID, so emb is at size - 5. value() gives an empty string for a
            // missing column, which fails the comparison without a crash.
            EXPECT_GE(cols.size(), 7);
            EXPECT_EQ(cols.value(cols.size() - 5), QStringLiteral("yes")) << font.toStdString();
        }
        return collapsed(run_tool(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                              QStringLiteral("-")}));
    }

};

TEST_F(CaseSheetTest, PdfHoldsEveryLineOfTheWorkingAndTheCase) {
    report::SheetContent content;
    // Each taken as a share of what the others leave of 100, these come to about 33.50, hence the
    // 34% expected below; added plainly they would be 38.
    const std::vector<double> values{18, 12, 3, 5};
    content.combination = engine::combine_backward(values);
    // Base value 4 times the factor 3 is the 12 that stands second in the values, and the
    // citations follow the order of the values.
    annex::Citation face = item(2);
    face.factor_text = QStringLiteral("× 3 (vùng mặt)");
    face.base_value = QStringLiteral("4");
    content.citations = {item(1), face};
    content.details.full_name = QStringLiteral("Nguyễn Văn Ất");
    content.details.decision_number = QStringLiteral("123/QĐ-CSĐT");
    content.details.assessor = QStringLiteral("Trần Thị Bình");
    content.details.on_records = true;
    content.date = QDate(2026, 12, 21);

    const QString text = sheet_text(content);
    QStringList expected =
        report::working_lines(content.combination, content.citations, content.details.on_records);
    // Blank lines would upset the count, and an empty string is found in any text.
    expected.removeAll(QString());
    // Four steps, the sum, the rounding, the records note and the order note.
    ASSERT_EQ(expected.size(), 8);
    EXPECT_TRUE(expected[1].endsWith(QStringLiteral(": 4 × 3 = 12"))) << expected[1].toStdString();
    EXPECT_TRUE(expected.contains(report::NOTE_ON_RECORDS));
    expected << report::SHEET_HEADING << QStringLiteral("Họ và tên: Nguyễn Văn Ất")
             << QStringLiteral("Số quyết định trưng cầu: 123/QĐ-CSĐT")
             << QStringLiteral("Giám định trên hồ sơ: Có")
             << QStringLiteral("Tổng tỷ lệ tổn thương cơ thể: 34% (bằng chữ: ba mươi tư phần trăm)")
             << QStringLiteral("Ngày 21 tháng 12 năm 2026") << QStringLiteral("GIÁM ĐỊNH VIÊN")
             << QStringLiteral("Trần Thị Bình");
    for (const QString& line : expected)
        EXPECT_TRUE(text.contains(collapsed(line))) << line.toStdString();
    // Details left empty are not printed.
    EXPECT_FALSE(text.contains(QStringLiteral("Năm sinh")));
}

TEST_F(CaseSheetTest, ThirtyCitedInjuriesStillFitOnePage) {
    report::SheetContent content;
    // Thirty equal rates, one for each citation; with the long notes they fill the sheet, and
    // sheet_text makes the one-page check.
    const std::vector<double> values(30, 3.5);
    content.combination = engine::combine_backward(values);
    for (int i = 1; i <= 30; ++i)
        content.citations.push_back(item(i));
    content.details.notes = QStringLiteral("ghi chú dài ").repeated(40);
    content.date = QDate(2026, 1, 2);
    const QString text = sheet_text(content);
    // Index 29 is the thirtieth step, so the working is printed to its last injury.
    EXPECT_TRUE(text.contains(collapsed(report::working_lines(content.combination).at(29))));
    EXPECT_TRUE(text.contains(QStringLiteral("Ngày 2 tháng 1 năm 2026")));
}

TEST_F(CaseSheetTest, ATotalRoundingToAHundredIsPrintedAsAConflictNotAResult) {
    // One value reaches 100 only by rounding, the other exactly; both must give the conflict
    // message, which quotes the total before rounding.
    for (const double value : {99.99, 100.0}) {
        SCOPED_TRACE(value);
        report::SheetContent content;
        content.combination = engine::combine_backward(std::vector<double>{value});
        content.date = QDate(2026, 1, 2);
        const QString text = sheet_text(content);
        EXPECT_FALSE(text.contains(QStringLiteral("Tổng tỷ lệ tổn thương cơ thể: 100%")));
        EXPECT_TRUE(text.contains(collapsed(
            QStringLiteral("Tổng %1% làm tròn thành 100%: trái với Điều 3.1 (tổng tỷ lệ % TTCT "
                           "phải nhỏ hơn 100%). Giám định viên quyết định kết quả.")
                .arg(QString::fromStdString(content.combination.total.text())))))
            << text.toStdString();
    }
}

// The parent directories do not exist, so the write fails; the reason names the file alone,
// without its path.
TEST_F(CaseSheetTest, UnwritablePathIsAnError) {
    report::SheetContent content;
    const files::Status written =
        report::write_sheet_pdf(dir.filePath(QStringLiteral("no/such/dir/a.pdf")), content);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason(), QStringLiteral("Không ghi được tệp PDF \"a.pdf\"."));
}

} // namespace
