#pragma once
// The window listing every step of one combination: a snapshot of the grid taken when
// "Chi Tiết" was pressed, never updated afterwards.

#include <QStringList>
#include <QWidget>

#include "engine/backward_addition.h"
#include "main_window/step_rows.h"
#include "imaging/wheel_accumulator.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace main_window {

class StepDetailWindow : public QWidget {
    Q_OBJECT
public:
    // `tren_ho_so`: the case is assessed on records, which the notes say.
    StepDetailWindow(QWidget* owner, const engine::Combination& combination,
                     const StepCitations& citations = {}, bool tren_ho_so = false);

    // The texts of the list's rows, read from the labels on screen.
    QStringList row_texts() const;
    QScrollArea* scroll_area() const { return _scroll; }
    QPushButton* close_button() const { return _close_button; }
    // "Sao chép" (also Ctrl+C): the working as plain text and as an HTML table.
    QPushButton* copy_button() const { return _copy_button; }
    void copy_working() const;
    // The notes on the rules that apply to this combination; hidden when none does.
    QLabel* notes_label() const { return _notes_label; }
    // Pixels of one wheel unit: a tenth of the visible height of the list.
    int scroll_unit() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _add_row(QWidget* list_frame, const QString& text, bool bold = false,
                  const QString& fg = QStringLiteral("#0f172a"),
                  const QString& bg = QStringLiteral("white"));
    void _add_divider(QWidget* list_frame);
    void _install_wheel_filter();
    void _scroll_units(int units);
    // Up/Down by a wheel unit, PgUp/PgDown by the visible height, Home/End to the ends,
    // wherever the focus is; false for other keys.
    bool _scroll_by_key(const QKeyEvent* key);

    QScrollArea* _scroll = nullptr;
    QWidget* _list_frame = nullptr;
    QVBoxLayout* _list_layout = nullptr;
    QPushButton* _close_button = nullptr;
    QPushButton* _copy_button = nullptr;
    QLabel* _notes_label = nullptr;
    engine::Combination _combination;
    StepCitations _citations;
    bool _tren_ho_so = false;
    QList<QLabel*> _row_labels;
    imaging::WheelAccumulator _wheel;
};

} // namespace main_window
