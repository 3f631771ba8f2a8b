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
    QString ho_ten;
    QString nam_sinh;
    QString gioi_tinh;
    QString so_quyet_dinh;
    QString ngay_giam_dinh;
    QString giam_dinh_vien;
    QString ghi_chu;
    // The assessment was made from the records alone, without examining the person.
    bool tren_ho_so = false;

    bool operator==(const CaseDetails&) const = default;
};

inline const QString TREN_HO_SO_LABEL = QStringLiteral("Giám định trên hồ sơ");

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
