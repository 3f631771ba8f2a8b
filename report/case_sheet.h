#pragma once
// The printed sheet of one case: a single A4 page with the case details, the injuries and
// their citations, the working, the result in figures and words, the notes, the date and a
// place to sign. The same drawing goes to the printer and to a PDF file.

#include <QDate>
#include <QString>

#include <optional>

#include "case_model/case_data.h"
#include "engine/backward_addition.h"
#include "files/result.h"
#include "report/working.h"

class QPagedPaintDevice;
class QPainter;

namespace report {

struct SheetContent {
    engine::Combination combination;
    Citations citations;
    case_model::CaseDetails details;
    QDate date;
};

inline const QString SHEET_HEADING = QStringLiteral("KẾT QUẢ TÍNH TỶ LỆ TỔN THƯƠNG CƠ THỂ");

// "Ngày 21 tháng 12 năm 2026".
QString sheet_date_text(const QDate& date);

// Draws the sheet on one page of `device`, which is set to A4 portrait first. Text too long
// for the page is drawn smaller until it fits. False when the device cannot be painted on.
[[nodiscard]] bool render_sheet(QPagedPaintDevice& device, const SheetContent& content);
// A PDF of the sheet with its fonts embedded, or the reason it could not be written.
files::Status write_sheet_pdf(const QString& path, const SheetContent& content);

} // namespace report
