#pragma once
// "Thông tin vụ việc": the details of the case, printed on the sheet and kept in the case
// file, in tabs that fit a small screen.

#include <QDialog>

#include <vector>

#include "case_model/case_data.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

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
    QTabWidget* tabs() const { return tabs_; }
    QComboBox* kind_box() const { return kind_; }
    // The editor of one text detail: a QLineEdit or a QPlainTextEdit.
    QWidget* editor(QString case_model::CaseDetails::*member) const;
    // The case's switch, changed elsewhere while the dialog is open.
    void show_on_records(bool on);

private:
    struct Editor {
        QString case_model::CaseDetails::*member;
        QLineEdit* line = nullptr;
        QPlainTextEdit* text = nullptr;
    };
    std::vector<Editor> editors_;
    std::vector<QLineEdit*> lines_;
    QPlainTextEdit* notes_ = nullptr;
    QCheckBox* records_ = nullptr;
    QComboBox* kind_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace main_window
