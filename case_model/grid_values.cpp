/*
 * Turns typed texts into percentages above 0 and up to 100, each paired with the index of its
 * text. The plain list of values is the same reading with the indexes dropped, so the two line up
 * entry by entry.
 */
#include "case_model/grid_values.h"

#include <cmath>

#include "engine/typed_number.h"

namespace case_model {

std::vector<double> read_grid_values(const QStringList& texts) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(texts.size()));
    for (const GridEntry& entry : read_grid_entries(texts))
        values.push_back(entry.value);
    return values;
}

std::vector<GridEntry> read_grid_entries(const QStringList& texts) {
    std::vector<GridEntry> entries;
    entries.reserve(static_cast<std::size_t>(texts.size()));
    for (int field = 0; field < texts.size(); ++field) {
        const std::optional<double> number = engine::read_typed_number(texts[field]);
        if (!number)
            continue;
        double value = *number;
        // Written as two comparisons so that a not-a-number passes both and is dropped below.
        if (value < 0.0)
            value = 0.0;
        if (value > 100.0)
            value = 100.0;
        if (value > 0.0)
            entries.push_back({value, field});
    }
    return entries;
}

// Adding one half and cutting down rounds halves up: 12.5 becomes 13, 12.4 becomes 12.
double value_for_total(double value, bool other_conclusion) {
    return other_conclusion ? std::floor(value + 0.5) : value;
}

} // namespace case_model
