#pragma once
// "Mô tả thương tích": what the assessor says of one injury besides its value, or that the
// value is another organisation's conclusion (Điều 3.8).

#include <QDialog>

#include "case_model/case_data.h"

namespace case_model {
class CaseModel;
}

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace main_window {

class InjuryNotesDialog : public QDialog {
    Q_OBJECT
public:
    // `title` names the injury: its field and value.
    InjuryNotesDialog(const case_model::InjuryNotes& notes, const QString& title,
                      QWidget* parent = nullptr);

    case_model::InjuryNotes notes() const;
    QPlainTextEdit* description_edit() const { return description_; }
    QLineEdit* measurements_edit() const { return measurements_; }
    QLineEdit* note_edit() const { return note_; }
    QCheckBox* other_box() const { return other_; }
    QLineEdit* other_organisation_edit() const { return organisation_; }
    QLineEdit* other_number_edit() const { return number_; }
    QLineEdit* other_date_edit() const { return date_; }
    QPushButton* ok_button() const { return ok_; }

private:
    void follow_other(bool on);

    QPlainTextEdit* description_ = nullptr;
    QLineEdit* measurements_ = nullptr;
    QLineEdit* note_ = nullptr;
    QCheckBox* other_ = nullptr;
    QLineEdit* organisation_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* date_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Opens the dialog, non-modal over `parent`, for the injury in field `field` (from 0) of the
// case; the notes change when it is accepted. Null for a field outside the grid.
InjuryNotesDialog* open_injury_notes(case_model::CaseModel& model, int field, QWidget* parent);

} // namespace main_window
