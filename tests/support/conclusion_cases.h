/*
 * Supplies filled-in cases together with the text a conclusion made from them must contain, and
 * the check that compares the two. full_case and expected_fields form a pair: a value changed in
 * one must be changed in the other, including the worked sums. SECTIONS gives the headings in
 * document order, and its positions are the section numbers used by expected_fields. The check
 * first proves that order, then cuts the text at the headings and looks for each field in its own
 * part. long_case starts from full_case and stretches it for page-breaking tests.
 */
#pragma once
// The cases the conclusion's tests write, and what each section of the document must show.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "case_model/case_data.h"
#include "report/conclusion.h"
#include "report/working.h"

namespace conclusion_cases {

// Any run of white space, the no-break space between a rate and its figure included, as one.
inline QString collapsed(QString text) {
    // Without the Unicode option \s matches ASCII white space alone, and a no-break space would
    // stay and defeat comparisons with plain spaces.
    return text
        .replace(QRegularExpression(QStringLiteral("\\s+"),
                                    QRegularExpression::UseUnicodePropertiesOption),
                 QStringLiteral(" "))
        .trimmed();
}

// `n` goes into the id, code and text, so citations with different numbers can be told apart:
// item(2) has id 7.VII.2, code VII.10.2 and a text naming number 2. The rate is written with a
// hyphen here, while the document is expected to show it with a dash and a percent sign.
inline annex::Citation item(int n) {
    annex::Citation c;
    c.item_id = QStringLiteral("7.VII.%1").arg(n);
    c.chapter = 7;
    c.code = QStringLiteral("VII.10.%1").arg(n);
    c.text = QStringLiteral("Tổn thương mẫu số %1 của chương").arg(n);
    c.rate_text = QStringLiteral("1 - 40");
    return c;
}

// Every field of the case filled, each value unique so its section can be checked.
inline case_model::CaseData full_case() {
    case_model::CaseData data;
    case_model::CaseDetails& d = data.details;
    // Given in mixed case, but expected in capitals at the head of the document; the organisation
    // and the head's title are treated likewise.
    d.managing_body = QStringLiteral("Sở Y tế Hà Nội");
    d.organisation = QStringLiteral("Trung tâm Pháp y Hà Nội");
    d.organisation_address = QStringLiteral("35 Trần Bình, Cầu Giấy");
    d.conclusion_number = QStringLiteral("125/25/TgT");
    d.conclusion_place = QStringLiteral("Hà Nội");
    // The dates are deliberately in different forms: 15/3/2025, 02/03/2025 with zeros, 2025-02-20
    // with the year first and 10.3.2025 with dots. All must come out in words, as day, month and
    // year without leading zeros.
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
    // Slots 1 and 4 stay empty, so the document must number injuries by those filled: slots 0, 2,
    // 3 and 5 become 1, 2, 3 and 4. Each rate applies to what the earlier ones leave: 18, then 82
    // × 12% = 9,84, then 72,16 × 3% = 2,16, then about 70 × 5% = 3,50. The sum is 33,50, rounded
    // to 34.
    data.fields[0] = QStringLiteral("18");
    data.fields[2] = QStringLiteral("12");
    data.fields[3] = QStringLiteral("3");
    data.fields[5] = QStringLiteral("5");
    data.citations[0] = item(1);
    data.citations[2] = item(2);
    // The factor and base value must agree with the rate in fields[2], as the document shows the
    // product: 4 × 3 = 12.
    data.citations[2]->factor_text = QStringLiteral("× 3 (vùng mặt)");
    data.citations[2]->base_value = QStringLiteral("4");
    data.notes[0].description = QStringLiteral("Sẹo vùng đỉnh trái dài 5 cm");
    data.notes[0].note = QStringLiteral("sẹo lồi nhẹ");
    data.notes[2].description = QStringLiteral("Sẹo gò má phải");
    data.notes[2].measurements = QStringLiteral("dài 4 cm, rộng 0,4 cm, vùng mặt");
    // This injury has neither a citation nor another body's conclusion, so its basis must appear
    // as the blank line to fill in, report::FILL_LINE.
    data.notes[3].description = QStringLiteral("Gãy xương bàn 5 tay trái");
    data.notes[5].description = QStringLiteral("Tổn thương theo kết luận trước");
    // Slot 5 has no citation; its basis is the conclusion named here, and the document must give
    // the body, number and date.
    data.notes[5].other_conclusion =
        case_model::OtherConclusion{QStringLiteral("Trung tâm Pháp y Bắc Ninh"),
                                    QStringLiteral("17/KL"), QStringLiteral("1/2/2025")};
    return data;
}

// The text between one heading and the next, in the order the document has them.
inline QString section(const QString& text, const QString& heading, const QString& next) {
    // The part starts with its heading and stops just before the next one; an empty `next` means
    // up to the end of the text.
    const qsizetype from = text.indexOf(heading);
    // The search starts one past the heading, so `next` cannot match at the heading's own place.
    const qsizetype to = next.isEmpty() ? text.size() : text.indexOf(next, from + 1);
    // A missing heading gives an empty string, so a later search for a field in it fails instead
    // of matching elsewhere.
    if (from < 0 || to < 0)
        return {};
    return text.mid(from, to - from);
}

// The order matters twice: the check walks the text in it, and the indexes 0 to 7 in
// expected_fields count along it. Matching is case-sensitive, which keeps the last heading, in
// capitals, apart from the assessors' lines under "Chúng tôi:".
inline const QStringList SECTIONS{report::CONCLUSION_TITLE,
                                  QStringLiteral("Chúng tôi:"),
                                  QStringLiteral("I. THÔNG TIN NGƯỜI ĐƯỢC GIÁM ĐỊNH"),
                                  QStringLiteral("II. TÌNH HÌNH SỰ VIỆC"),
                                  QStringLiteral("III. NGHIÊN CỨU HỒ SƠ, TÀI LIỆU"),
                                  QStringLiteral("IV. KẾT QUẢ GIÁM ĐỊNH"),
                                  QStringLiteral("V. KẾT LUẬN"),
                                  QStringLiteral("GIÁM ĐỊNH VIÊN")};

// What the full case must show in each section (the part before the title: the headings).
inline std::vector<std::pair<int, QString>> expected_fields() {
    // Each pair is a position in SECTIONS and a text that must stand in that section, with -1 for
    // what precedes the title. The spaces are plain ones, so a document with no-break spaces has
    // to go through collapsed() first.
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

inline void expect_every_field_in_its_section(const QString& text) {
    qsizetype at = 0;
    for (const QString& heading : SECTIONS) {
        // Searching from the last heading found makes a misplaced heading come back as -1, the
        // same as a missing one; both fail the check below. The failure ends this function, since
        // parts cut at wrong headings would mean nothing.
        const qsizetype found = text.indexOf(heading, at);
        ASSERT_GE(found, at) << "section out of place: " << heading.toStdString();
        at = found;
    }
    // These checks are not fatal, so one run lists all the fields that are missing.
    for (const auto& [index, field] : expected_fields()) {
        // The title is known to be present by now, so left() gets a real position. The last
        // section has no heading after it and is cut with an empty `next`, which takes the rest of
        // the text.
        const QString part =
            index < 0 ? text.left(text.indexOf(SECTIONS[0]))
                      : section(text, SECTIONS[index],
                                index + 1 < SECTIONS.size() ? SECTIONS[index + 1] : QString());
        EXPECT_TRUE(part.contains(field))
            << "missing in section " << index << ": " << field.toStdString();
    }
}

// Every detail of the full case and `injuries` injuries, each described at length (the
// sentence `repeats` times): a conclusion of many pages.
inline case_model::CaseData long_case(int injuries = case_model::FIELD_COUNT, int repeats = 3) {
    // Starting from the full case keeps the personal and other details; the loop then rewrites or
    // empties each injury slot. A count above FIELD_COUNT acts like FIELD_COUNT, and zero leaves
    // no injuries.
    case_model::CaseData data = full_case();
    for (int i = 0; i < case_model::FIELD_COUNT; ++i) {
        // Slots past the count must be emptied, because full_case has already filled some:
        // long_case(2) keeps slots 0 and 1 and clears those left in 2, 3 and 5.
        if (i >= injuries) {
            data.fields[i].clear();
            data.citations[i].reset();
            data.notes[i] = {};
            continue;
        }
        data.fields[i] = QStringLiteral("3,5");
        // Replaces the whole citation, so the factor and base value full_case gave slot 2 don't
        // remain beside the new rate of 3,5.
        data.citations[i] = item(i + 1);
        // The number at the start keeps the descriptions distinct, though the repeated sentence is
        // the same. The note of slot 0 and the measurements of slot 2 remain from full_case.
        data.notes[i].description =
            QStringLiteral("Thương tích mô tả dài số %1: ").arg(i + 1) +
            QStringLiteral("vết sẹo phần mềm kéo dài qua nhiều vùng, bờ mép nham nhở. ")
                .repeated(repeats);
        // full_case gave slot 5 another body's conclusion; without this it would stand beside the
        // citation just set.
        data.notes[i].other_conclusion.reset();
    }
    return data;
}

// The section headings a page must not end with.
inline const QStringList HEADINGS{QStringLiteral("I. THÔNG TIN NGƯỜI ĐƯỢC GIÁM ĐỊNH"),
                                  QStringLiteral("II. TÌNH HÌNH SỰ VIỆC"),
                                  QStringLiteral("III. NGHIÊN CỨU HỒ SƠ, TÀI LIỆU"),
                                  QStringLiteral("IV. KẾT QUẢ GIÁM ĐỊNH"),
                                  QStringLiteral("V. KẾT LUẬN"),
                                  QStringLiteral("Chúng tôi:")};

} // namespace conclusion_cases
