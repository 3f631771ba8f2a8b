#pragma once
// The main window's widgets as a user finds them: by their object names and places, not
// through accessors of the window.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <vector>

namespace korv_test {

// The grid's fields in the order they were made, which is reading order.
inline std::vector<QLineEdit*> grid_fields(const QWidget& window) {
    const QList<QLineEdit*> found = window.findChildren<QLineEdit*>(QStringLiteral("gridField"));
    return {found.begin(), found.end()};
}

// The field the grid's layout shows at (row, col); nullptr outside the grid.
inline QLineEdit* field_at(const QWidget& window, int row, int col) {
    const std::vector<QLineEdit*> fields = grid_fields(window);
    if (fields.empty())
        return nullptr;
    auto* grid = qobject_cast<QGridLayout*>(fields.front()->parentWidget()->layout());
    if (grid == nullptr || row < 0 || col < 0 || row >= grid->rowCount() ||
        col >= grid->columnCount())
        return nullptr;
    QLayoutItem* item = grid->itemAtPosition(row, col);
    return item != nullptr ? qobject_cast<QLineEdit*>(item->widget()) : nullptr;
}

inline QLabel* result_label(const QWidget& window) {
    return window.findChild<QLabel*>(QStringLiteral("resultLabel"));
}

// The final whole number, beside the two-decimal total of result_label.
inline QLabel* final_label(const QWidget& window) {
    return window.findChild<QLabel*>(QStringLiteral("finalResultLabel"));
}

// Said in place of a final result when the total rounds to 100.
inline QLabel* conflict_label(const QWidget& window) {
    return window.findChild<QLabel*>(QStringLiteral("conflictLabel"));
}

inline QLabel* skipped_label(const QWidget& window) {
    return window.findChild<QLabel*>(QStringLiteral("skippedLabel"));
}

} // namespace korv_test
