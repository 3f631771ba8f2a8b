/*
 * Pairs each case detail's label with a pointer to its CaseDetails member in one table, and walks
 * that table to collect the details that have been filled in. The table alone decides which
 * members are collected, under what label and in what order.
 */
#include "case_model/case_data.h"

namespace case_model {

// Built on the first call and shared by later ones, so the returned reference stays good after the
// call. Moving a row moves that detail in the output of filled_details(), and a member without a
// row is left out there.
const std::vector<DetailField>& detail_fields() {
    static const std::vector<DetailField> fields{
        {"Họ và tên", &CaseDetails::full_name},
        {"Năm sinh", &CaseDetails::birth_year},
        {"Giới tính", &CaseDetails::sex},
        {"Số quyết định trưng cầu", &CaseDetails::decision_number},
        {"Ngày giám định", &CaseDetails::assessment_date},
        {"Giám định viên", &CaseDetails::assessor},
        {"Ghi chú", &CaseDetails::notes},
        {"Cơ quan chủ quản", &CaseDetails::managing_body},
        {"Tổ chức giám định", &CaseDetails::organisation},
        {"Địa chỉ tổ chức giám định", &CaseDetails::organisation_address},
        {"Số kết luận", &CaseDetails::conclusion_number},
        {"Nơi lập kết luận", &CaseDetails::conclusion_place},
        {"Ngày kết luận", &CaseDetails::conclusion_date},
        {"Cơ quan trưng cầu", &CaseDetails::requesting_agency},
        {"Ngày quyết định trưng cầu", &CaseDetails::decision_date},
        {"Địa chỉ", &CaseDetails::address},
        {"Giấy tờ tùy thân", &CaseDetails::id_paper},
        {"Số giấy tờ", &CaseDetails::id_number},
        {"Dân tộc", &CaseDetails::ethnicity},
        {"Nghề nghiệp", &CaseDetails::occupation},
        {"Ngày bị thương", &CaseDetails::injury_date},
        {"Nơi bị thương", &CaseDetails::injury_place},
        {"Tình hình sự việc", &CaseDetails::circumstances},
        {"Nghiên cứu hồ sơ, tài liệu", &CaseDetails::records_studied},
        {"Ngày khám", &CaseDetails::examination_date},
        {"Nơi khám", &CaseDetails::examination_place},
        {"Chức danh giám định viên", &CaseDetails::assessor_title},
        {"Giám định viên thứ hai", &CaseDetails::second_assessor},
        {"Chức danh giám định viên thứ hai", &CaseDetails::second_assessor_title},
        {"Người giúp việc", &CaseDetails::helpers},
        {"Thủ trưởng tổ chức giám định", &CaseDetails::head_name},
        {"Chức vụ thủ trưởng", &CaseDetails::head_title},
    };
    return fields;
}

// Returns label and value pairs in table order, as copies that do not depend on the details passed
// in; the list is empty when nothing is filled in.
std::vector<std::pair<QString, QString>> filled_details(const CaseDetails& details) {
    std::vector<std::pair<QString, QString>> filled;
    for (const DetailField& field : detail_fields()) {
        const QString& value = details.*field.member;
        // Trimming serves the test only: a value of three spaces is skipped, while " A " is kept
        // with its spaces.
        if (!value.trimmed().isEmpty())
            filled.emplace_back(QString::fromUtf8(field.label), value);
    }
    return filled;
}

} // namespace case_model
