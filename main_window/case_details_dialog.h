#pragma once
// "Thông tin vụ việc": the optional details of the case, printed on the sheet and kept
// in the case file.

#include <QDialog>

#include <vector>

#include "case_model/case_data.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace main_window {

class CaseDetailsDialog : public QDialog {
    Q_OBJECT
public:
    CaseDetailsDialog(const case_model::CaseDetails& details, QWidget* parent = nullptr);

    // What the form holds now.
    case_model::CaseDetails details() const;
    // The line edits in the order of case_model::detail_fields(), "Ghi chú" excepted.
    const std::vector<QLineEdit*>& line_edits() const { return lines_; }
    QPlainTextEdit* notes_edit() const { return notes_; }
    QCheckBox* records_box() const { return records_; }
    QPushButton* ok_button() const { return ok_; }
    // The case's switch, changed elsewhere while the dialog is open.
    void show_on_records(bool on);

private:
    case_model::CaseDetails original_;
    std::vector<QLineEdit*> lines_;
    QPlainTextEdit* notes_ = nullptr;
    QCheckBox* records_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace main_window
