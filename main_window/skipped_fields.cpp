/*
 * Picks out, by index, the grid texts that hold something but do not read as a number, and words
 * their count for display.
 */
#include "main_window/skipped_fields.h"

#include <cmath>

#include "engine/typed_number.h"

namespace main_window {

std::vector<int> unreadable_fields(const QStringList& texts) {
    std::vector<int> fields;
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].trimmed().isEmpty())
            continue;
        const std::optional<double> number = engine::read_typed_number(texts[i]);
        // A NaN reading counts as unreadable too.
        if (!number || std::isnan(*number))
            fields.push_back(i);
    }
    return fields;
}

QString skipped_summary(int count) {
    if (count <= 0)
        return {};
    return QStringLiteral("(bỏ qua %1 ô không đọc được)").arg(count);
}

} // namespace main_window
