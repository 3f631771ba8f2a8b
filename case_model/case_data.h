#pragma once
// What one case holds: the grid's 30 field texts exactly as typed, the annex item behind
// each, and the optional details of the case.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "annex/citation.h"

namespace case_model {

inline constexpr int FIELD_COUNT = 30;
// What a grid field holds; a longer text could not have been typed into one.
inline constexpr int GRID_FIELD_MAX_CHARS = 1024;
// What a case-details line edit holds (Qt's default).
inline constexpr int FIELD_MAX_CHARS = 32767;

// Which assessment of the person this is.
enum class AssessmentKind { First, Additional, Repeated };

struct CaseDetails {
    QString full_name;       // Họ và tên
    QString birth_year;      // Năm sinh
    QString sex;             // Giới tính
    QString decision_number; // Số quyết định trưng cầu
    QString assessment_date; // Ngày giám định
    QString assessor;        // Giám định viên (the first)
    QString notes;           // Ghi chú
    // "Giám định trên hồ sơ": the assessment was made from the records alone, without
    // examining the person.
    bool on_records = false;

    // What the signed conclusion needs besides the seven above.
    QString managing_body;        // Cơ quan chủ quản (the heading's first line)
    QString organisation;         // Tổ chức giám định
    QString organisation_address; // Địa chỉ của tổ chức
    QString conclusion_number;    // Số kết luận ("Số: …/…")
    QString conclusion_place;     // Nơi lập kết luận
    QString conclusion_date;      // Ngày kết luận
    AssessmentKind kind = AssessmentKind::First;
    QString requesting_agency;    // Cơ quan trưng cầu
    QString decision_date;        // Ngày quyết định trưng cầu
    QString address;              // Địa chỉ của người được giám định
    QString id_paper;             // Giấy tờ tùy thân (loại)
    QString id_number;            // Số giấy tờ
    QString ethnicity;            // Dân tộc
    QString occupation;           // Nghề nghiệp
    QString injury_date;          // Ngày bị thương
    QString injury_place;         // Nơi bị thương
    QString circumstances;        // Tình hình sự việc
    QString records_studied;      // Nghiên cứu hồ sơ, tài liệu
    QString examination_date;     // Ngày khám
    QString examination_place;    // Nơi khám
    QString assessor_title;       // Chức danh của giám định viên thứ nhất
    QString second_assessor;      // Giám định viên thứ hai
    QString second_assessor_title;
    QString helpers;              // Người giúp việc
    QString head_name;            // Thủ trưởng tổ chức giám định
    QString head_title;           // Chức vụ của thủ trưởng

    bool operator==(const CaseDetails&) const = default;
};

// A conclusion of another assessment organisation taken as an injury's value (Điều 3.8):
// "Kết luận của tổ chức giám định khác".
struct OtherConclusion {
    QString organisation;
    QString number;
    QString date;

    bool operator==(const OtherConclusion&) const = default;
};

// What the assessor says of one injury besides its value.
struct InjuryNotes {
    QString description;  // what, where, which side, in the assessor's words
    QString measurements; // what a card measured: a scar's size and region, an area's share
    QString note;
    std::optional<OtherConclusion> other_conclusion;

    bool operator==(const InjuryNotes&) const = default;
};

inline const QString ON_RECORDS_LABEL = QStringLiteral("Giám định trên hồ sơ");

// The text details that are filled in, as (label, value) in the order of the form.
std::vector<std::pair<QString, QString>> filled_details(const CaseDetails& details);
// The labels of the text details in the order of the form, and pointers to their members.
struct DetailField {
    const char* label;
    QString CaseDetails::*member;
};
const std::vector<DetailField>& detail_fields();
// The seven details of the first case form come first in detail_fields().
inline constexpr std::size_t FIRST_FORM_DETAILS = 7;

struct CaseData {
    QStringList fields = QStringList(FIELD_COUNT);
    std::vector<std::optional<annex::Citation>> citations =
        std::vector<std::optional<annex::Citation>>(FIELD_COUNT);
    std::vector<InjuryNotes> notes = std::vector<InjuryNotes>(FIELD_COUNT);
    CaseDetails details;

    bool operator==(const CaseData&) const = default;
};

} // namespace case_model
