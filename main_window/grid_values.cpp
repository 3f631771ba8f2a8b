#include "main_window/grid_values.h"

#include "engine/typed_number.h"

namespace main_window {

std::vector<double> read_grid_values(const QStringList& texts) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        const std::optional<double> number = engine::read_typed_number(text);
        if (!number)
            continue;
        double value = *number;
        // Written as two comparisons so that a not-a-number passes both and is dropped below.
        if (value < 0.0)
            value = 0.0;
        if (value > 100.0)
            value = 100.0;
        if (value > 0.0)
            values.push_back(value);
    }
    return values;
}

} // namespace main_window
