#pragma once
// The window listing every step of one combination: a snapshot of the grid taken when
// "Chi Tiết" was pressed, never updated afterwards. Closing hides it; the next "Chi Tiết"
// shows a new snapshot in the same widgets.

#include <QStringList>
#include <QWidget>

#include <vector>

#include "engine/backward_addition.h"
#include "main_window/step_rows.h"
#include "imaging/wheel_accumulator.h"
#include "ui_kit/theme.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace case_model {
class CaseModel;
}

namespace main_window {

class StepDetailWindow : public QWidget {
    Q_OBJECT
public:
    // `on_records`: the case is assessed on records, which the notes say.
    StepDetailWindow(QWidget* owner, const engine::Combination& combination,
                     const StepCitations& citations = {}, bool on_records = false);

    // Shows another snapshot in the same window, reusing its rows. `fields` runs parallel
    // to the combined values: the grid field (from 0) each came from.
    void show_combination(const engine::Combination& combination,
                          const StepCitations& citations = {}, bool on_records = false,
                          const std::vector<int>& fields = {});

    // The case the snapshots come from: each step's line then shows its injury's
    // description, kept up to date, and offers "Sửa mô tả…" while the field still holds the
    // value of the snapshot.
    void follow_case(case_model::CaseModel* model);
    // On the line of the step `ordinal` (from 1, as the list numbers them): the description
    // and its button; null when there is no such line.
    QLabel* description_label(int ordinal) const;
    QPushButton* edit_description_button(int ordinal) const;

    // The texts of the list's rows, read from the labels on screen.
    QStringList row_texts() const;
    QScrollArea* scroll_area() const { return scroll_; }
    QPushButton* close_button() const { return close_button_; }
    // "Sao chép" (also Ctrl+C): the working as plain text and as an HTML table.
    QPushButton* copy_button() const { return copy_button_; }
    void copy_working() const;
    // The notes on the rules that apply to this combination; hidden when none does.
    QLabel* notes_label() const { return notes_label_; }
    // The final result above the list, never scrolled away.
    QLabel* result_label() const { return result_label_; }
    // Pixels of one wheel unit: a tenth of the visible height of the list.
    int scroll_unit() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QFrame* frame = nullptr;
        QLabel* label = nullptr;
        QWidget* divider = nullptr;
        QLabel* description = nullptr;
        QPushButton* edit = nullptr;
        // The grid field of the step on this line, and its text when the snapshot was taken;
        // -1 on other lines.
        int field = -1;
        QString text;
    };
    // Row `index` of the list, made when the list first needs it.
    Row& row_at(int index);
    QWidget* make_divider();
    void install_wheel_filter();
    // The descriptions and buttons of the step lines follow the case.
    void show_descriptions();
    const Row* step_line(int ordinal) const;
    void scroll_units(int units);
    // Up/Down by a wheel unit, PgUp/PgDown by the visible height, Home/End to the ends,
    // wherever the focus is; false for other keys.
    bool scroll_by_key(const QKeyEvent* key);

    QScrollArea* scroll_ = nullptr;
    QWidget* list_frame_ = nullptr;
    QVBoxLayout* list_layout_ = nullptr;
    QPushButton* close_button_ = nullptr;
    QPushButton* copy_button_ = nullptr;
    QLabel* notes_label_ = nullptr;
    engine::Combination combination_;
    StepCitations citations_;
    bool on_records_ = false;
    QLabel* result_label_ = nullptr;
    std::vector<Row> rows_;
    int shown_rows_ = 0;
    imaging::WheelAccumulator wheel_;
    case_model::CaseModel* model_ = nullptr;
};

} // namespace main_window
