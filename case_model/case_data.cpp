#include "case_model/case_data.h"

namespace case_model {

const std::vector<DetailField>& detail_fields() {
    static const std::vector<DetailField> fields{
        {"Họ và tên", &CaseDetails::ho_ten},
        {"Năm sinh", &CaseDetails::nam_sinh},
        {"Giới tính", &CaseDetails::gioi_tinh},
        {"Số quyết định trưng cầu", &CaseDetails::so_quyet_dinh},
        {"Ngày giám định", &CaseDetails::ngay_giam_dinh},
        {"Giám định viên", &CaseDetails::giam_dinh_vien},
        {"Ghi chú", &CaseDetails::ghi_chu},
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
