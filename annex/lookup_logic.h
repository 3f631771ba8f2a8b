#pragma once
// What the lookup window computes, free of widgets: how an item reads in the results and
// the detail, the value typed for it checked against its range, and what "Thêm vào bảng"
// reports.

#include <QString>

#include "annex/item.h"

namespace annex {

// Fields of the main grid, filled in reading order, ten to a row.
inline constexpr int GRID_FIELDS = 30;
inline constexpr int GRID_COLUMNS = 10;

// "Chương 7"
QString chapter_text(const annex::Item& item);
// "61 – 65%", "41%", "0,5 – 1%"; empty for a row without a rate.
QString range_text(const annex::Item& item);
// The section path, outermost first: "III. Chi trên › 1. Cánh tay".
QString path_text(const annex::Item& item);
// The item's text on one line (its line breaks as spaces).
QString one_line(const QString& text);

// Decimals a value of the item may carry: as many as its bounds show ("0,5 - 1" allows
// one, "61 - 65" none), at most two, which is what the grid keeps.
int range_decimals(const annex::Item& item);

// A typed value checked against the item's range: the text the grid reads ("2.5") when
// it is accepted, else the message that says why not. Nothing is clamped.
struct ValueCheck {
    bool ok = false;
    QString grid_text;
    QString message;
};
// `factor_hint`, when the Circular sets factors for the item, follows the message of a value
// outside the range: the value typed is the item's own rate, before its factors.
ValueCheck check_value(const annex::Item& item, const QString& typed,
                       const QString& factor_hint = {});

// What "Thêm vào bảng" says: where the value went (`field` in reading order from 0), or
// that the grid is full (`field` < 0) and nothing changed.
QString add_report(const QString& grid_text, int field);
// Row and column (from 1) of a field in reading order.
int field_row(int field);
int field_column(int field);

} // namespace annex
