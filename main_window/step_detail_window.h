#pragma once
// The window listing every step of one combination: a snapshot of the grid taken when
// "Chi Tiết" was pressed, never updated afterwards.

#include <QStringList>
#include <QWidget>

#include "engine/backward_addition.h"
#include "main_window/step_rows.h"
#include "imaging/wheel_accumulator.h"
#include "ui_kit/theme.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace main_window {

class StepDetailWindow : public QWidget {
    Q_OBJECT
public:
    // `on_records`: the case is assessed on records, which the notes say.
    StepDetailWindow(QWidget* owner, const engine::Combination& combination,
                     const StepCitations& citations = {}, bool on_records = false);

    // The texts of the list's rows, read from the labels on screen.
    QStringList row_texts() const;
    QScrollArea* scroll_area() const { return scroll_; }
    QPushButton* close_button() const { return close_button_; }
    // "Sao chép" (also Ctrl+C): the working as plain text and as an HTML table.
    QPushButton* copy_button() const { return copy_button_; }
    void copy_working() const;
    // The notes on the rules that apply to this combination; hidden when none does.
    QLabel* notes_label() const { return notes_label_; }
    // Pixels of one wheel unit: a tenth of the visible height of the list.
    int scroll_unit() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add_row(QWidget* list_frame, const QString& text, bool bold = false,
                  const QString& fg = QLatin1String(ui_kit::theme::STEP_ROW_FG),
                  const QString& bg = QLatin1String(ui_kit::theme::STEP_ROW_BG));
    void add_divider(QWidget* list_frame);
    void install_wheel_filter();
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
    QList<QLabel*> row_labels_;
    imaging::WheelAccumulator wheel_;
};

} // namespace main_window
