#pragma once
// A rate ready for the grid: the value, the annex item it comes from and the working
// that led to it.

#include <QString>

#include "annex/citation.h"
#include "engine/decimal.h"

namespace rules {

struct CitedValue {
    engine::Decimal value;
    annex::Citation citation;
    // How the value was reached, e.g. "2 × 3 = 6"; empty when it is the item's rate as written.
    QString working;

    // The value as the grid takes it: "6", "4.9", "0.5".
    QString value_text() const;
};

// The annex data's id of an item: chapter and code, "8.I.2".
QString item_id(int chapter, const QString& code);

// A decimal without trailing zeros: "6", "4.9", "31.5".
QString number_text(const engine::Decimal& value);

// A share of the body surface: "4,75 % diện tích cơ thể" style, with a comma.
QString percent_text(const engine::Decimal& value);

} // namespace rules
