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

namespace {

QString run_tool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Any run of white space, the no-break space between a rate and its figure included, as one.
QString collapsed(QString text) {
    return text
        .replace(QRegularExpression(QStringLiteral("\\s+"),
                                    QRegularExpression::UseUnicodePropertiesOption),
                 QStringLiteral(" "))
        .trimmed();
}

annex::Citation item(int n) {
    annex::Citation c;
    c.item_id = QStringLiteral("7.VII.%1").arg(n);
    c.chapter = 7;
    c.code = QStringLiteral("VII.10.%1").arg(n);
    c.text = QStringLiteral("Tổn thương mẫu số %1 của chương").arg(n);
    c.rate_text = QStringLiteral("1 - 40");
    return c;
}

// Every field of the case filled, each value unique so its section can be checked.
case_model::CaseData full_case() {
    case_model::CaseData data;
    case_model::CaseDetails& d = data.details;
    d.managing_body = QStringLiteral("Sở Y tế Hà Nội");
    d.organisation = QStringLiteral("Trung tâm Pháp y Hà Nội");
    d.organisation_address = QStringLiteral("35 Trần Bình, Cầu Giấy");
    d.conclusion_number = QStringLiteral("125/25/TgT");
    d.conclusion_place = QStringLiteral("Hà Nội");
    d.conclusion_date = QStringLiteral("15/3/2025");
    d.kind = case_model::AssessmentKind::Additional;
    d.requesting_agency = QStringLiteral("Cơ quan CSĐT Công an quận Đống Đa");
    d.decision_number = QStringLiteral("88/QĐ-CSĐT");
    d.decision_date = QStringLiteral("02/03/2025");
    d.full_name = QStringLiteral("Nguyễn Văn Ất");
    d.birth_year = QStringLiteral("1990");
    d.sex = QStringLiteral("Nam");
    d.ethnicity = QStringLiteral("Kinh");
    d.occupation = QStringLiteral("Thợ mộc");
    d.address = QStringLiteral("12 ngõ Văn Chương, Đống Đa");
    d.id_paper = QStringLiteral("Căn cước");
    d.id_number = QStringLiteral("001090012345");
    d.injury_date = QStringLiteral("2025-02-20");
    d.injury_place = QStringLiteral("trước nhà số 5 phố Huế");
    d.circumstances = QStringLiteral("Bị người khác dùng gậy gỗ đánh vào đầu và tay trái.");
    d.records_studied = QStringLiteral("Giấy chứng nhận thương tích của Bệnh viện Xanh Pôn.");
    d.examination_date = QStringLiteral("10.3.2025");
    d.examination_place = QStringLiteral("phòng khám của Trung tâm");
    d.assessor = QStringLiteral("Trần Thị Bình");
    d.assessor_title = QStringLiteral("bác sĩ pháp y");
    d.second_assessor = QStringLiteral("Lê Văn Cường");
    d.second_assessor_title = QStringLiteral("thạc sĩ, bác sĩ");
    d.helpers = QStringLiteral("Phạm Thị Dung, điều dưỡng");
    d.head_name = QStringLiteral("Hoàng Văn Em");
    d.head_title = QStringLiteral("Giám đốc");
    d.notes = QStringLiteral("Đề nghị chụp phim lại sau ba tháng.");
    data.fields[0] = QStringLiteral("18");
    data.fields[2] = QStringLiteral("12");
    data.fields[3] = QStringLiteral("3");
    data.fields[5] = QStringLiteral("5");
    data.citations[0] = item(1);
    data.citations[2] = item(2);
    data.citations[2]->factor_text = QStringLiteral("× 3 (vùng mặt)");
    data.citations[2]->base_value = QStringLiteral("4");
    data.notes[0].description = QStringLiteral("Sẹo vùng đỉnh trái dài 5 cm");
    data.notes[0].note = QStringLiteral("sẹo lồi nhẹ");
    data.notes[2].description = QStringLiteral("Sẹo gò má phải");
    data.notes[2].measurements = QStringLiteral("dài 4 cm, rộng 0,4 cm, vùng mặt");
    data.notes[3].description = QStringLiteral("Gãy xương bàn 5 tay trái");
    data.notes[5].description = QStringLiteral("Tổn thương theo kết luận trước");
    data.notes[5].other_conclusion =
        case_model::OtherConclusion{QStringLiteral("Trung tâm Pháp y Bắc Ninh"),
                                    QStringLiteral("17/KL"), QStringLiteral("1/2/2025")};
    return data;
}

// The text between one heading and the next, in the order the document has them.
QString section(const QString& text, const QString& heading, const QString& next) {
    const qsizetype from = text.indexOf(heading);
    const qsizetype to = next.isEmpty() ? text.size() : text.indexOf(next, from + 1);
    if (from < 0 || to < 0)
        return {};
    return text.mid(from, to - from);
}

const QStringList SECTIONS{
    report::CONCLUSION_TITLE,          QStringLiteral("Chúng tôi:"),
    QStringLiteral("I. THÔNG TIN NGƯỜI ĐƯỢC GIÁM ĐỊNH"), QStringLiteral("II. TÌNH HÌNH SỰ VIỆC"),
    QStringLiteral("III. NGHIÊN CỨU HỒ SƠ, TÀI LIỆU"), QStringLiteral("IV. KẾT QUẢ GIÁM ĐỊNH"),
    QStringLiteral("V. KẾT LUẬN"),      QStringLiteral("GIÁM ĐỊNH VIÊN")};

// What the full case must show in each section (the part before the title: the headings).
std::vector<std::pair<int, QString>> expected_fields() {
    return {
        {-1, QStringLiteral("SỞ Y TẾ HÀ NỘI")},
        {-1, QStringLiteral("TRUNG TÂM PHÁP Y HÀ NỘI")},
        {-1, QStringLiteral("Số: 125/25/TgT")},
        {-1, QStringLiteral("CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM")},
        {-1, QStringLiteral("Độc lập - Tự do - Hạnh phúc")},
        {-1, QStringLiteral("Hà Nội, ngày 15 tháng 3 năm 2025")},
        {0, QStringLiteral("(Giám định bổ sung)")},
        {0, QStringLiteral("35 Trần Bình, Cầu Giấy")},
        {0, QStringLiteral("Căn cứ Quyết định trưng cầu giám định số 88/QĐ-CSĐT ngày 2 tháng 3 "
                           "năm 2025 của Cơ quan CSĐT Công an quận Đống Đa")},
        {1, QStringLiteral("Giám định viên Trần Thị Bình, bác sĩ pháp y")},
        {1, QStringLiteral("Giám định viên Lê Văn Cường, thạc sĩ, bác sĩ")},
        {1, QStringLiteral("Người giúp việc: Phạm Thị Dung, điều dưỡng")},
        {2, QStringLiteral("Họ và tên: Nguyễn Văn Ất")},
        {2, QStringLiteral("Năm sinh: 1990")},
        {2, QStringLiteral("Giới tính: Nam")},
        {2, QStringLiteral("Dân tộc: Kinh")},
        {2, QStringLiteral("Nghề nghiệp: Thợ mộc")},
        {2, QStringLiteral("Địa chỉ: 12 ngõ Văn Chương, Đống Đa")},
        {2, QStringLiteral("Giấy tờ tùy thân: Căn cước, số 001090012345")},
        {3, QStringLiteral("Thời gian bị thương: ngày 20 tháng 2 năm 2025")},
        {3, QStringLiteral("Nơi bị thương: trước nhà số 5 phố Huế")},
        {3, QStringLiteral("Bị người khác dùng gậy gỗ đánh vào đầu và tay trái.")},
        {4, QStringLiteral("Giấy chứng nhận thương tích của Bệnh viện Xanh Pôn.")},
        {5, QStringLiteral("Thời gian khám: ngày 10 tháng 3 năm 2025")},
        {5, QStringLiteral("Địa điểm khám: phòng khám của Trung tâm")},
        {5, QStringLiteral("Thương tích 1: Sẹo vùng đỉnh trái dài 5 cm")},
        {5, QStringLiteral("Ghi chú: sẹo lồi nhẹ")},
        {5, QStringLiteral("Thương tích 2: Sẹo gò má phải")},
        {5, QStringLiteral("Đo đạc: dài 4 cm, rộng 0,4 cm, vùng mặt")},
        {5, QStringLiteral("Thương tích 3: Gãy xương bàn 5 tay trái")},
        {6, QStringLiteral("1. Sẹo vùng đỉnh trái dài 5 cm — Chương 7, mục VII.10.1: Tổn thương "
                           "mẫu số 1 của chương (1 – 40%): Tỷ lệ 18%")},
        {6, QStringLiteral("2. Sẹo gò má phải — Chương 7, mục VII.10.2 × 3 (vùng mặt): Tổn thương "
                           "mẫu số 2 của chương (1 – 40%): 4 × 3 = 12: Tỷ lệ 12%")},
        {6, QStringLiteral("3. Gãy xương bàn 5 tay trái — Căn cứ: ") + report::FILL_LINE +
                QStringLiteral(": Tỷ lệ 3%")},
        {6, QStringLiteral("4. Tổn thương theo kết luận trước — Kết luận của tổ chức giám định "
                           "khác: Trung tâm Pháp y Bắc Ninh, số 17/KL, ngày 1 tháng 2 năm 2025: "
                           "Tỷ lệ 5%")},
        {6, QStringLiteral("phương pháp cộng tại Điều 4 Thông tư 22/2019/TT-BYT, theo thứ tự các "
                           "thương tích như trên")},
        {6, QStringLiteral("T1 = 18%")},
        {6, QStringLiteral("T2 = (100 − 18) × 12/100 = 9,84%")},
        {6, QStringLiteral("Tổng tỷ lệ % TTCT = 18 + 9,84 + 2,16 + 3,50 = 33,50%")},
        {6, QStringLiteral("Làm tròn: 34% (bằng chữ: ba mươi tư phần trăm)")},
        {6, QStringLiteral("hiện tại là: 34% (bằng chữ: ba mươi tư phần trăm).")},
        {6, QStringLiteral("Ghi chú: Đề nghị chụp phim lại sau ba tháng.")},
        {7, QStringLiteral("(Ký, ghi rõ họ tên)")},
        {7, QStringLiteral("Trần Thị Bình")},
        {7, QStringLiteral("Lê Văn Cường")},
        {7, QStringLiteral("GIÁM ĐỐC")},
        {7, QStringLiteral("(Ký, ghi rõ họ tên, đóng dấu)")},
        {7, QStringLiteral("Hoàng Văn Em")},
    };
}

void expect_every_field_in_its_section(const QString& text) {
    qsizetype at = 0;
    for (const QString& heading : SECTIONS) {
        const qsizetype found = text.indexOf(heading, at);
        ASSERT_GE(found, at) << "section out of place: " << heading.toStdString();
        at = found;
    }
    for (const auto& [index, field] : expected_fields()) {
        const QString part =
            index < 0 ? text.left(text.indexOf(SECTIONS[0]))
                      : section(text, SECTIONS[index],
                                index + 1 < SECTIONS.size() ? SECTIONS[index + 1] : QString());
        EXPECT_TRUE(part.contains(field)) << "missing in section " << index << ": "
                                          << field.toStdString();
    }
}

class ConclusionTest : public ::testing::Test {
protected:
    void SetUp() override {
        pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
        if (pdftotext.isEmpty() || pdfinfo.isEmpty() || pdffonts.isEmpty())
            GTEST_SKIP() << "poppler-utils (scripts/install-deps.sh) is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    QString pdf(const case_model::CaseData& data, const report::ConclusionOptions& options = {}) {
        const QString path = dir.filePath(QStringLiteral("ket-luan.pdf"));
        const files::Status written = report::write_conclusion(path, data, options);
        EXPECT_TRUE(written) << written.reason().toStdString();
        return path;
    }

    int pages(const QString& path) {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                           .match(run_tool(pdfinfo, {path}));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    QString page_text(const QString& path, int page = 0) {
        QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
        if (page > 0)
            args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                 << QString::number(page);
        return run_tool(pdftotext, args << path << QStringLiteral("-"));
    }

    QString pdftotext, pdfinfo, pdffonts;
    QTemporaryDir dir;
};

TEST_F(ConclusionTest, PdfHoldsEveryFieldInItsSectionWithEmbeddedFonts) {
    const QString path = pdf(full_case());
    const QString text = collapsed(page_text(path));
    expect_every_field_in_its_section(text);
    // A paragraph that runs over a page foot is printed once.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(text.count(QStringLiteral("Thương tích %1:").arg(i)), 1) << i;
    const QStringList fonts =
        run_tool(pdffonts, {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        const QStringList cols = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 7);
        EXPECT_EQ(cols.value(cols.size() - 5), QStringLiteral("yes")) << font.toStdString();
    }
}

TEST_F(ConclusionTest, EmptyFieldsPrintALineToFillAndTheDateIsThePrintingDate) {
    case_model::CaseData data;
    data.fields[0] = QStringLiteral("10");
    report::ConclusionOptions options;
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
    EXPECT_FALSE(plain.contains(QStringLiteral("33%")));
    report::ConclusionOptions with;
    with.include_alternatives = true;
    const QString chosen = collapsed(page_text(pdf(data, with)));
    EXPECT_TRUE(chosen.contains(QStringLiteral("Nếu sắp xếp giảm dần: 33%")));
    EXPECT_TRUE(chosen.contains(QStringLiteral("hiện tại là: 34%")));
}

TEST_F(ConclusionTest, ManyLongInjuriesPaginateWithHeadingsAndSignaturesKept) {
    case_model::CaseData data = full_case();
    for (int i = 0; i < case_model::FIELD_COUNT; ++i) {
        data.fields[i] = QStringLiteral("3,5");
        data.citations[i] = item(i + 1);
        data.notes[i].description =
            QStringLiteral("Thương tích mô tả dài số %1: ").arg(i + 1) +
            QStringLiteral("vết sẹo phần mềm kéo dài qua nhiều vùng, bờ mép nham nhở. ")
                .repeated(3);
        data.notes[i].other_conclusion.reset();
    }
    const QString path = pdf(data);
    const int count = pages(path);
    ASSERT_GE(count, 3);
    const QStringList headings{QStringLiteral("I. THÔNG TIN NGƯỜI ĐƯỢC GIÁM ĐỊNH"),
                               QStringLiteral("II. TÌNH HÌNH SỰ VIỆC"),
                               QStringLiteral("III. NGHIÊN CỨU HỒ SƠ, TÀI LIỆU"),
                               QStringLiteral("IV. KẾT QUẢ GIÁM ĐỊNH"),
                               QStringLiteral("V. KẾT LUẬN"), QStringLiteral("Chúng tôi:")};
    int signature_pages = 0;
    for (int page = 1; page <= count; ++page) {
        QStringList lines = page_text(path, page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString& l) { return l.trimmed().isEmpty(); }),
                    lines.end());
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.last().trimmed(), QStringLiteral("Trang %1/%2").arg(page).arg(count));
        const QString foot = lines[lines.size() - 2].trimmed();
        for (const QString& heading : headings)
            EXPECT_NE(foot, heading) << "heading alone at the foot of page " << page;
        const QString text = collapsed(lines.join(QLatin1Char(' ')));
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
    const QString all = collapsed(page_text(path));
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
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            ++fragments;
            EXPECT_GE(fragment.charFormat().fontPointSize(), 10.0) << fragment.text().toStdString();
        }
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
            if (zip_fread(file, xml.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
                xml.clear();
            zip_fclose(file);
        }
    }
    zip_close(za);
    QString text = QString::fromUtf8(xml);
    text.replace(QRegularExpression(QStringLiteral("<text:s[^>]*/>")), QStringLiteral(" "));
    text.replace(QRegularExpression(QStringLiteral("</text:p>|<text:line-break/>")),
                 QStringLiteral(" "));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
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

TEST(ConclusionOdt, AWordProcessorReadsTheSameText) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice (Debian's libreoffice-writer-nogui) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ket-luan.odt"));
    ASSERT_TRUE(report::write_conclusion(path, full_case()));
    // A profile of its own, so that parallel runs and a user's open office do not meet.
    QProcess process;
    process.start(office, {QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                           dir.path(), path});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile converted(dir.filePath(QStringLiteral("ket-luan.txt")));
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    const QString text = collapsed(QString::fromUtf8(converted.readAll()));
    expect_every_field_in_its_section(text);
    EXPECT_EQ(text.count(QStringLiteral("Thương tích 1:")), 1);
}

TEST(ConclusionFiles, RefusedTargetsLeaveNothing) {
    QTemporaryDir dir;
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("no/such/dir/a.pdf"), QStringLiteral("Không ghi được tệp PDF \"a.pdf\".")},
        {QStringLiteral("no/such/dir/a.odt"), QStringLiteral("Không ghi được tệp ODT \"a.odt\".")},
        {QStringLiteral("a.docx"), QStringLiteral("Tệp \"a.docx\" không có đuôi .pdf hay .odt: "
                                                  "không biết ghi kết luận theo dạng nào.")},
    };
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
    EXPECT_TRUE(text.contains(QStringLiteral("T2 = (100 − 34) × 20/100 = 13,20%")))
        << text.toStdString();
}

} // namespace
