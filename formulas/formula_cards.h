#pragma once
// The five calculator cards of the formulas window, apart from their widgets: one
// description per card (its texts, its fields and what it computes from them) and the one
// calculation that reads a card's field texts and writes its result text.

#include <QString>
#include <QStringList>

#include <array>
#include <span>
#include <vector>

#include "files/result.h"

namespace formulas {

// Fixed point with six decimals, rounded half to even on the double's exact value, no
// exponent; NaN is "nan" whatever its sign bit, infinity "inf".
QString format_fixed6(double value);

struct CardField {
    const char* label;   // in front of the entry: "a:"
    const char* key;     // the entry's object name is "card<n><key>": "card1A"
    const char* initial; // the default text
    int width_chars;
};

struct FormulaCard {
    const char* title;
    const char* subtitle;
    const char* initial; // the result box before the first calculation
    const char* prompt;  // the result box after "Xóa"
    // The card's rows of fields; the numbers reach `compute` in this order.
    std::vector<std::vector<CardField>> rows;
    // "Hoán đổi" swaps the first two fields.
    bool swaps;
    // The result text from the numbers read; throws engine::FormulaError.
    QString (*compute)(std::span<const double> values);
};

inline constexpr int FORMULA_CARD_COUNT = 5;
const std::array<FormulaCard, FORMULA_CARD_COUNT>& formula_cards();

// The card's fields in their order.
std::vector<CardField> card_fields(const FormulaCard& card);

// Reads every field text in order (the first unreadable one is the failure), then computes:
// the result text, or the reason to show in the "Lỗi" box.
files::Result<QString> calculate_card(const FormulaCard& card, const QStringList& texts);

} // namespace formulas
