#pragma once
// The forensic conclusion on injuries as the assessor signs it: the headings, the grounds,
// the person, the events, the records, the findings injury by injury, the conclusion with
// its working and total, and the signature blocks. Built from the case as one rich-text
// document, then paginated on A4 for print and PDF, or written as OpenDocument text.

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

#include "case_model/case_data.h"
#include "files/result.h"

class QPagedPaintDevice;
class QTextDocument;

namespace report {

inline const QString CONCLUSION_TITLE =
    QStringLiteral("KẾT LUẬN GIÁM ĐỊNH PHÁP Y VỀ THƯƠNG TÍCH");
// What an empty field prints as: a line to fill in by hand.
inline const QString FILL_LINE = QStringLiteral("………………………………");

struct ConclusionOptions {
    // The conclusion's date when the case enters none.
    QDate printing_date = QDate::currentDate();
    // The results another order or rounding each step would give, for reference.
    bool include_alternatives = false;
};

// "ngày 15 tháng 3 năm 2025".
QString written_date(const QDate& date);
// A date as an assessor types it: "15/3/2025", "15-03-2025", "15.3.2025" or "2025-03-15".
std::optional<QDate> read_entered_date(const QString& text);
// The entered date written out; a text that is no date as it was typed; FILL_LINE when empty.
QString entered_date_text(const QString& text);

// The document; its body text is never smaller than 10 pt.
std::unique_ptr<QTextDocument> conclusion_document(const case_model::CaseData& data,
                                                   const ConclusionOptions& options = {});

// Lays the document out on A4 pages of `device` ("Trang 1/2" at each foot), a heading never
// alone at the foot of a page and the signature blocks on one page. The number of pages, or
// nothing when the device cannot be painted on.
std::optional<int> print_conclusion(QPagedPaintDevice& device, const case_model::CaseData& data,
                                    const ConclusionOptions& options = {});

// Written through a temporary file: a failure leaves nothing at `path`.
files::Status write_conclusion_pdf(const QString& path, const case_model::CaseData& data,
                                   const ConclusionOptions& options = {});
files::Status write_conclusion_odt(const QString& path, const case_model::CaseData& data,
                                   const ConclusionOptions& options = {});
// PDF or ODT by the suffix of `path`; any other suffix is refused.
files::Status write_conclusion(const QString& path, const case_model::CaseData& data,
                               const ConclusionOptions& options = {});

} // namespace report
