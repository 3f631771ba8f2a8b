// The conclusion's ODT as a word processor reads it: LibreOffice converts it headless and the
// result is read back. Skipped where LibreOffice is not installed.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

#include <gtest/gtest.h>

#include "pdf/pdf_document.h"
#include "report/conclusion.h"
#include "support/conclusion_cases.h"
#include "support/must_hold.h"

namespace {

using namespace conclusion_cases;

class ConclusionOdt : public ::testing::Test {
protected:
    void SetUp() override {
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty())
            GTEST_SKIP() << "LibreOffice (Debian's libreoffice-writer-nogui) is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    // The conclusion of each case written as ODT, all converted by one run of LibreOffice
    // with `filter`; the converted files' bytes, each empty on failure.
    std::vector<QByteArray> converted(const std::vector<case_model::CaseData>& cases,
                                      const QString& filter, const QString& suffix) {
        QStringList args{
            // A profile of its own, so that parallel runs and a user's open office do not meet.
            QStringLiteral("-env:UserInstallation=") +
                QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
            QStringLiteral("--headless"),
            QStringLiteral("--convert-to"),
            filter,
            QStringLiteral("--outdir"),
            dir.path()};
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const QString path = dir.filePath(QStringLiteral("ket-luan-%1.odt").arg(i));
            const files::Status written = report::write_conclusion(path, cases[i]);
            EXPECT_TRUE(written) << written.reason().toStdString();
            args << path;
        }
        QProcess process;
        process.start(office, args);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "LibreOffice did not finish within a minute";
            return std::vector<QByteArray>(cases.size());
        }
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        std::vector<QByteArray> out;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            QFile file(dir.filePath(QStringLiteral("ket-luan-%1.").arg(i) + suffix));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "LibreOffice wrote no " << i;
            out.push_back(file.readAll());
        }
        return out;
    }

    QString office;
    QTemporaryDir dir;
};

TEST_F(ConclusionOdt, AWordProcessorReadsTheSameText) {
    const QString text = collapsed(QString::fromUtf8(
        converted({full_case()}, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"))
            .front()));
    expect_every_field_in_its_section(text);
    EXPECT_EQ(text.count(QStringLiteral("Thương tích 1:")), 1);
}

// One line of a page, where it stands.
struct PageLine {
    QString text;
    double top = 0;
    double left = 0;
};

// The page's lines top to bottom, each cell of a table's row a line of its own. A word
// processor that takes a letter from a fallback font sets it as a run of its own, which
// MuPDF reads as a line of its own: the letters are put back on their line by their height.
std::vector<PageLine> lines_of(const pdf::PdfDocument& doc, int page) {
    std::vector<pdf::TextChar> chars;
    for (const pdf::TextLine& line : doc.page_text(page))
        chars.insert(chars.end(), line.chars.begin(), line.chars.end());
    std::stable_sort(chars.begin(), chars.end(),
                     [](const pdf::TextChar& a, const pdf::TextChar& b) {
                         return a.box.center().y() < b.box.center().y();
                     });
    std::vector<std::vector<pdf::TextChar>> rows;
    double row_y = 0;
    for (const pdf::TextChar& c : chars) {
        // Lines of the conclusion stand more than 12 pt apart; runs of one line, 3 at most.
        if (rows.empty() || c.box.center().y() - row_y > 5) {
            rows.emplace_back();
            row_y = c.box.center().y();
        }
        rows.back().push_back(c);
    }
    std::vector<PageLine> lines;
    for (std::vector<pdf::TextChar>& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const pdf::TextChar& a, const pdf::TextChar& b) {
                             return a.box.left() < b.box.left();
                         });
        PageLine line;
        double right = 0;
        const auto flush = [&] {
            line.text = collapsed(line.text);
            if (!line.text.isEmpty())
                lines.push_back(line);
            line = PageLine{};
        };
        for (const pdf::TextChar& c : row) {
            // MuPDF's spaces stand where the runs left gaps: the gaps themselves tell.
            if (QChar::isSpace(c.c))
                continue;
            const double gap = c.box.left() - right;
            if (!line.text.isEmpty() && gap > 20)
                flush(); // the next cell of the row
            if (line.text.isEmpty()) {
                line.top = c.box.top();
                line.left = c.box.left();
            } else if (gap > c.box.height() * 0.15) {
                line.text += QLatin1Char(' ');
            }
            line.text += QString::fromUcs4(&c.c, 1);
            right = std::max(right, c.box.right());
        }
        flush();
    }
    return lines;
}

// Each page numbered "Trang i/n" at its foot, no page ending with a section heading, the
// signatures on one page under some of the conclusion, every field of the case there.
void expect_sound_pages(const QByteArray& bytes, const case_model::CaseData& data, int injuries) {
    ASSERT_FALSE(bytes.isEmpty());
    const auto doc = test_support::must_open(pdf::PdfDocument::open(bytes));
    ASSERT_TRUE(doc);
    const int count = doc->page_count();
    ASSERT_GE(count, 2);
    const QRegularExpression page_number(QStringLiteral("^Trang \\d+/\\d+$"));
    // The signatures' lines, each a line of its own in its cell.
    const QStringList signature_lines{
        QStringLiteral("Trần Thị Bình"), QStringLiteral("Lê Văn Cường"), QStringLiteral("GIÁM ĐỐC"),
        QStringLiteral("(Ký, ghi rõ họ tên, đóng dấu)"), QStringLiteral("Hoàng Văn Em")};
    std::vector<int> signature_pages(static_cast<std::size_t>(signature_lines.size()), 0);
    QString body;
    for (int page = 0; page < count; ++page) {
        const std::vector<PageLine> lines = lines_of(*doc, page);
        ASSERT_GE(lines.size(), 2U) << "page " << page + 1;
        // The foot of every page, and only there, its number of all.
        EXPECT_EQ(lines.back().text, QStringLiteral("Trang %1/%2").arg(page + 1).arg(count));
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [&](const PageLine& l) { return page_number.match(l.text).hasMatch(); }),
            1)
            << "page " << page + 1;
        const QString foot = lines[lines.size() - 2].text;
        for (const QString& heading : HEADINGS)
            EXPECT_NE(foot.toStdString(), heading.toStdString())
                << "heading alone at the foot of page " << page + 1;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            body += lines[i].text + QLatin1Char(' ');
            const qsizetype at = signature_lines.indexOf(lines[i].text);
            if (at >= 0)
                signature_pages[static_cast<std::size_t>(at)] = page + 1;
        }
        if (page + 1 == signature_pages.back()) {
            // Text of the conclusion stands above the signatures on their page.
            EXPECT_EQ(lines.front().text.indexOf(QStringLiteral("GIÁM ĐỊNH VIÊN")), -1)
                << "the signatures alone on page " << page + 1;
        }
    }
    for (std::size_t i = 0; i < signature_pages.size(); ++i)
        EXPECT_EQ(signature_pages[i], signature_pages.back())
            << signature_lines[static_cast<qsizetype>(i)].toStdString() << " on page "
            << signature_pages[i] << ", the head's name on page " << signature_pages.back();

    // Every field of the case, each injury with its description and citation.
    body = collapsed(body);
    for (const auto& [index, field] : expected_fields()) {
        if (index == 5 || index == 6)
            continue; // the injuries of the full case, replaced here
        EXPECT_TRUE(body.contains(field)) << field.toStdString();
    }
    for (int i = 0; i < injuries; ++i) {
        const QString description = collapsed(data.notes[static_cast<std::size_t>(i)].description);
        EXPECT_EQ(body.count(QStringLiteral("Thương tích %1: ").arg(i + 1) + description), 1) << i;
        EXPECT_EQ(body.count(QStringLiteral("mẫu số %1 của chương").arg(i + 1)), 1) << i;
    }
    EXPECT_TRUE(body.contains(QStringLiteral("T%1 = ").arg(injuries)));
}

TEST_F(ConclusionOdt, LongCasesNumberTheirPagesAndKeepHeadingsAndSignatures) {
    // Lengths at which, as LibreOffice lays them out, a page would end with a heading (30),
    // the signatures would be parted (8, 14, 25) or stand alone on a page (4, 8, 14, 25), or
    // the paragraph after them would take a page of its own (19), were the ODT not finished.
    const std::vector<std::pair<int, int>> lengths{// injuries, repeats of the description
                                                   {4, 3},  {8, 3},  {14, 3},
                                                   {19, 3}, {25, 3}, {30, 3}};
    std::vector<case_model::CaseData> cases;
    for (const auto& [injuries, repeats] : lengths)
        cases.push_back(long_case(injuries, repeats));
    const std::vector<QByteArray> pdfs =
        converted(cases, QStringLiteral("pdf:writer_pdf_Export"), QStringLiteral("pdf"));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << lengths[i].first << " injuries, the description "
                                        << lengths[i].second << " times");
        expect_sound_pages(pdfs[i], cases[i], lengths[i].first);
    }
}

} // namespace
