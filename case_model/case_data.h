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

struct CaseDetails {
    QString full_name;       // Họ và tên
    QString birth_year;      // Năm sinh
    QString sex;             // Giới tính
    QString decision_number; // Số quyết định trưng cầu
    QString assessment_date; // Ngày giám định
    QString assessor;        // Giám định viên
    QString notes;           // Ghi chú
    // "Giám định trên hồ sơ": the assessment was made from the records alone, without
    // examining the person.
    bool on_records = false;

    bool operator==(const CaseDetails&) const = default;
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

struct CaseData {
    QStringList fields = QStringList(FIELD_COUNT);
    std::vector<std::optional<annex::Citation>> citations =
        std::vector<std::optional<annex::Citation>>(FIELD_COUNT);
    CaseDetails details;

    bool operator==(const CaseData&) const = default;
};

} // namespace case_model
