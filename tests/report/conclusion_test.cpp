/*
 * Writes conclusions through report::write_conclusion, or builds them in memory with
 * report::conclusion_document, and checks the text, fonts and page breaks that come out. The PDF
 * tests write a file with pdf() and read it back through Poppler's command-line tools, mostly as
 * text passed through collapsed() before it is searched. The ODT test takes content.xml out of the
 * package with libzip and strips its markup, so that both formats face the same check of fields by
 * section. Further tests cover dates as typed, targets that are refused, and another
 * organisation's result entering the working.
 */
#include "report/conclusion.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>
#include <zip.h>

#include "report/number_words.h"
#include "report/working.h"
#include "support/conclusion_cases.h"
#include "support/poppler_fixture.h"

namespace {

using namespace conclusion_cases;

using test_support::run_tool;

class ConclusionTest : public test_support::PopplerFixture {
protected:
    QString pdf(const case_model::CaseData& data, const report::ConclusionOptions& options = {}) {
        // The name is fixed, so a second call in one test returns the same path. Take the text out
        // of the first PDF before writing the next, as the test of alternative results does.
        const QString path = dir.filePath(QStringLiteral("ket-luan.pdf"));
        const files::Status written = report::write_conclusion(path, data, options);
        // EXPECT and not ASSERT, since a fatal assertion may stand only in a function that returns
        // void. A failed write is recorded here and the caller still gets the path.
        EXPECT_TRUE(written) << written.reason().toStdString();
        return path;
    }

    int pages(const QString& path) {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                           .match(run_tool(pdfinfo, {path}));
        // With no match the count is 0, which fails the caller's lower bound instead of leaving
        // its loop over the pages with nothing to do.
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    // Page 0 stands for the whole document. Any page above it is passed as both first and last
    // page, so 3 becomes -f 3 -l 3. The final "-" makes pdftotext write to standard output.
    QString page_text(const QString& path, int page = 0) {
        QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
        if (page > 0)
            args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                 << QString::number(page);
        return run_tool(pdftotext, args << path << QStringLiteral("-"));
    }
};

TEST_F(ConclusionTest, PdfHoldsEveryFieldInItsSectionWithEmbeddedFonts) {
    const QString path = pdf(full_case());
    const QString text = collapsed(page_text(path));
    expect_every_field_in_its_section(text);
    // A paragraph that runs over a page foot is printed once.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(text.count(QStringLiteral("Thương tích %1:").arg(i)), 1) << i;
    // pdffonts prints the column names and a row of dashes before the fonts; mid(2) drops both.
    const QStringList fonts =
        run_tool(pdffonts, {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        const QStringList cols = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 7);
        // Columns are counted from the right because a font type may hold a space. In "X CID
        // TrueType Identity-H yes yes yes 12 0" there are 9 parts, and 9 - 5 = 4 is the first
        // "yes", the emb column; the object ID takes the last two parts.
        EXPECT_EQ(cols.value(cols.size() - 5), QStringLiteral("yes")) << font.toStdString();
    }
}

TEST_F(ConclusionTest, EmptyFieldsPrintALineToFillAndTheDateIsThePrintingDate) {
    case_model::CaseData data;
    data.fields[0] = QStringLiteral("10");
    report::ConclusionOptions options;
    // A fixed date keeps the expected text the same on whatever day the test runs. 21 cannot be a
    // month, so a swap of day and month would show.
    options.printing_date = QDate(2026, 12, 21);
    const QString text = collapsed(page_text(pdf(data, options)));
    for (const QString& label :
         {QStringLiteral("Số: "), QStringLiteral("Họ và tên: "), QStringLiteral("Năm sinh: "),
          QStringLiteral("Địa chỉ: "), QStringLiteral("Thời gian bị thương: "),
          QStringLiteral("Nơi bị thương: "), QStringLiteral("Diễn biến: "),
          QStringLiteral("Thời gian khám: "), QStringLiteral("Người giúp việc: "),
          QStringLiteral("Thương tích 1: ")})
        EXPECT_TRUE(text.contains(label + report::FILL_LINE)) << label.toStdString();
    EXPECT_TRUE(text.contains(report::FILL_LINE + QStringLiteral(", ngày 21 tháng 12 năm 2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Giám định viên ") + report::FILL_LINE +
                              QStringLiteral(", ") + report::FILL_LINE));
    // The blocks to sign carry a line where each name goes.
    const QString signatures = section(text, QStringLiteral("(Ký, ghi rõ họ tên)"), QString());
    EXPECT_GE(signatures.count(report::FILL_LINE), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("(Giám định lần đầu)")));
}

TEST_F(ConclusionTest, AlternativeResultsOnlyWhenChosen) {
    // 18, 12, 3, 5 give 34 in the order entered and 33 in descending order.
    const case_model::CaseData data = full_case();
    const QString plain = collapsed(page_text(pdf(data)));
    EXPECT_FALSE(plain.contains(QStringLiteral("giảm dần")));
    // Taking each percentage of what the earlier ones leave, both orders come to 33.50456, so 34
    // and 33 can differ only through rounding on the way. A change to how the steps are rounded
    // would show here.
    EXPECT_FALSE(plain.contains(QStringLiteral("33%")));
    report::ConclusionOptions with;
    with.include_alternatives = true;
    const QString chosen = collapsed(page_text(pdf(data, with)));
    EXPECT_TRUE(chosen.contains(QStringLiteral("Nếu sắp xếp giảm dần: 33%")));
    // Asking for the alternatives adds to the text but leaves the main result at 34.
    EXPECT_TRUE(chosen.contains(QStringLiteral("hiện tại là: 34%")));
}

TEST_F(ConclusionTest, ManyLongInjuriesPaginateWithHeadingsAndSignaturesKept) {
    const QString path = pdf(long_case());
    const int count = pages(path);
    ASSERT_GE(count, 3);
    const QStringList& headings = HEADINGS;
    int signature_pages = 0;
    QString body; // the pages' text without their numbers, which may fall inside a sentence
    for (int page = 1; page <= count; ++page) {
        QStringList lines = page_text(path, page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // pdftotext ends a page with a form feed, which SkipEmptyParts keeps as a line of its own.
        // Unless it is dropped here, lines.last() would not be the page number.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString& l) { return l.trimmed().isEmpty(); }),
                    lines.end());
        // The page number and the line above it are both read below; with fewer than two lines the
        // second index would be negative.
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.last().trimmed(), QStringLiteral("Trang %1/%2").arg(page).arg(count));
        const QString foot = lines[lines.size() - 2].trimmed();
        for (const QString& heading : headings)
            EXPECT_NE(foot, heading) << "heading alone at the foot of page " << page;
        const QString text = collapsed(lines.join(QLatin1Char(' ')));
        // The space added at the end keeps the last word of one page apart from the first word of
        // the next.
        body += lines.mid(0, lines.size() - 1).join(QLatin1Char(' ')) + QLatin1Char(' ');
        if (text.contains(QStringLiteral("GIÁM ĐỊNH VIÊN"))) {
            ++signature_pages;
            // Some of the conclusion's text stands above the signatures.
            EXPECT_FALSE(text.startsWith(QStringLiteral("GIÁM ĐỊNH VIÊN"))) << "page " << page;
            EXPECT_TRUE(text.contains(QStringLiteral("Hoàng Văn Em"))) << "page " << page;
            EXPECT_TRUE(text.contains(QStringLiteral("Lê Văn Cường"))) << "page " << page;
        }
    }
    EXPECT_EQ(signature_pages, 1);
    // Each citation once, in the conclusion; the working cites none.
    const QString all = collapsed(body);
    // The words on both sides close the number in, so looking for 1 does not count 11 or 21.
    for (int i = 1; i <= case_model::FIELD_COUNT; ++i)
        EXPECT_EQ(all.count(QStringLiteral("mẫu số %1 của chương").arg(i)), 1) << i;
    EXPECT_TRUE(all.contains(QStringLiteral("T30 = ")));
}

TEST(ConclusionDocument, NoTextBelowTenPoints) {
    case_model::CaseData data = full_case();
    for (int i = 0; i < case_model::FIELD_COUNT; ++i)
        data.fields[i] = QStringLiteral("2");
    const auto doc = report::conclusion_document(data);
    int fragments = 0;
    // Walking from block to block also passes through the cells of tables, so their text is
    // measured too.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            ++fragments;
            // A fragment whose format sets no point size reports 0 and fails, so the size has to
            // be set on the text itself.
            EXPECT_GE(fragment.charFormat().fontPointSize(), 10.0) << fragment.text().toStdString();
        }
    // Guards the loop above: a document with hardly any text would pass it without proving
    // anything.
    EXPECT_GT(fragments, 50);
}

TEST(ConclusionDates, EnteredDatesAreWrittenOut) {
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("15/3/2025"), QStringLiteral("ngày 15 tháng 3 năm 2025")},
        {QStringLiteral("05-03-2025"), QStringLiteral("ngày 5 tháng 3 năm 2025")},
        {QStringLiteral(" 1.12.2024 "), QStringLiteral("ngày 1 tháng 12 năm 2024")},
        {QStringLiteral("2025-03-15"), QStringLiteral("ngày 15 tháng 3 năm 2025")},
        // Not a date: printed as typed, never dropped.
        {QStringLiteral("31/2/2025"), QStringLiteral("31/2/2025")},
        {QStringLiteral("đầu tháng 3"), QStringLiteral("đầu tháng 3")},
        {QStringLiteral("  "), report::FILL_LINE},
    };
    for (const auto& [typed, written] : cases)
        EXPECT_EQ(report::entered_date_text(typed), written) << typed.toStdString();
}

QString odt_text(const QString& path) {
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!za)
        return {};
    QByteArray xml;
    zip_stat_t stat;
    if (zip_stat(za, "content.xml", 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(za, "content.xml", 0)) {
            xml.resize(static_cast<qsizetype>(stat.size));
            // A short or failed read clears the buffer, so the caller sees empty text and not half
            // a document.
            if (zip_fread(file, xml.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
                xml.clear();
            zip_fclose(file);
        }
    }
    zip_close(za);
    QString text = QString::fromUtf8(xml);
    // Spaces, paragraph ends and line breaks become blanks before the remaining tags go; removed
    // with the others, they would run neighbouring words together.
    text.replace(QRegularExpression(QStringLiteral("<text:s[^>]*/>")), QStringLiteral(" "));
    text.replace(QRegularExpression(QStringLiteral("</text:p>|<text:line-break/>")),
                 QStringLiteral(" "));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // &amp; must come last. Replaced first, it would turn "&amp;lt;" into "&lt;" and the next step
    // into "<", where the text really says "&lt;".
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return collapsed(text);
}

TEST(ConclusionOdt, ContentHoldsEveryFieldInItsSection) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ket-luan.odt"));
    const files::Status written = report::write_conclusion(path, full_case());
    ASSERT_TRUE(written) << written.reason().toStdString();
    const QString text = odt_text(path);
    ASSERT_FALSE(text.isEmpty());
    expect_every_field_in_its_section(text);
}

TEST(ConclusionFiles, RefusedTargetsLeaveNothing) {
    QTemporaryDir dir;
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("no/such/dir/a.pdf"), QStringLiteral("Không ghi được tệp PDF \"a.pdf\".")},
        {QStringLiteral("no/such/dir/a.odt"),
         QStringLiteral("Không ghi được tệp \"a.odt\": thư mục chứa tệp không tồn tại.")},
        {QStringLiteral("a.docx"), QStringLiteral("Tệp \"a.docx\" không có đuôi .pdf hay .odt: "
                                                  "không biết ghi kết luận theo dạng nào.")},
    };
    // The targets are relative to the temporary directory, while the expected reasons name the
    // file alone, without its directories.
    for (const auto& [target, reason] : cases) {
        const QString path = dir.filePath(target);
        const files::Status written = report::write_conclusion(path, full_case());
        EXPECT_FALSE(written) << target.toStdString();
        EXPECT_EQ(written.reason(), reason);
        EXPECT_FALSE(QFileInfo::exists(path)) << target.toStdString();
    }
}

} // namespace

namespace {

// Điều 3.8: another organisation's conclusion enters the working as its rounded whole
// number, so 33,6 and 20 combine as 34 and 20.
TEST(ConclusionOtherOrganisation, EntersAsItsRoundedWholeNumber) {
    case_model::CaseData data;
    data.fields[0] = QStringLiteral("33.6");
    data.fields[1] = QStringLiteral("20");
    data.notes[0].other_conclusion =
        case_model::OtherConclusion{QStringLiteral("Trung tâm A"), QStringLiteral("12/KL"), {}};
    const auto document = report::conclusion_document(data, {});
    const QString text = document->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("T1 = 34%"))) << text.toStdString();
    // (100 − 34) × 20/100 = 13,20. Had 33,6 gone in unrounded, the line would give 66,4 × 20/100 =
    // 13,28. Input uses a decimal point here, the printed text a comma.
    EXPECT_TRUE(text.contains(QStringLiteral("T2 = (100 − 34) × 20/100 = 13,20%")))
        << text.toStdString();
}

} // namespace
