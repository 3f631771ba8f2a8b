#include "case_model/case_data.h"

namespace case_model {

const std::vector<DetailField>& detail_fields() {
    static const std::vector<DetailField> fields{
        {"Họ và tên", &CaseDetails::full_name},
        {"Năm sinh", &CaseDetails::birth_year},
        {"Giới tính", &CaseDetails::sex},
        {"Số quyết định trưng cầu", &CaseDetails::decision_number},
        {"Ngày giám định", &CaseDetails::assessment_date},
        {"Giám định viên", &CaseDetails::assessor},
        {"Ghi chú", &CaseDetails::notes},
    };
    return fields;
}

std::vector<std::pair<QString, QString>> filled_details(const CaseDetails& details) {
    std::vector<std::pair<QString, QString>> filled;
    for (const DetailField& field : detail_fields()) {
        const QString& value = details.*field.member;
        if (!value.trimmed().isEmpty())
            filled.emplace_back(QString::fromUtf8(field.label), value);
    }
    return filled;
}

} // namespace case_model
