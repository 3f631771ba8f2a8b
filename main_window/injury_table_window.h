#pragma once
// "Bảng thương tích": every filled injury of the case with its value, annex item,
// description and note. The description and note are edited in place (typing, F2 or a
// double click) and go into the case at once; Enter, a double click elsewhere on the row or
// "Mô tả đầy đủ…" opens "Mô tả thương tích" for the injury's whole notes.

#include <QWidget>

namespace case_model {
class CaseModel;
class InjuryTableModel;
} // namespace case_model

class QLabel;
class QPushButton;
class QTableView;

namespace main_window {

class InjuryNotesDialog;

class InjuryTableWindow : public QWidget {
    Q_OBJECT
public:
    InjuryTableWindow(QWidget* owner, case_model::CaseModel& model);

    QTableView* table() const { return table_; }
    case_model::InjuryTableModel* table_model() const { return table_model_; }
    QPushButton* full_notes_button() const { return full_notes_; }
    QPushButton* close_button() const { return close_; }
    // Shown instead of rows when no field holds anything.
    QLabel* empty_label() const { return empty_; }

    // "Mô tả thương tích" for the injury of the current row; null when there is none.
    InjuryNotesDialog* edit_full_notes();

private:
    void follow_rows();

    case_model::CaseModel& model_;
    case_model::InjuryTableModel* table_model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* empty_ = nullptr;
    QPushButton* full_notes_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace main_window
