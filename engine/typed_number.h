#pragma once
// The one reader of numbers typed by the user, shared by the main grid and the
// formula cards.

#include <QString>
#include <QStringView>

#include <optional>

namespace engine {

// White space trimmed at both ends (any Unicode white space) and every comma made a point.
[[nodiscard]] QString normalize_typed_text(QStringView text);

// normalize_typed_text, then the number grammar: optional sign; digits with at most one
// point; optional exponent; single underscores between digits; any Unicode decimal digits;
// or inf / infinity / nan in any case. Nearest double (ties to even), overflow to a
// signed infinity, underflow to a signed zero. Empty when the text is no number.
[[nodiscard]] std::optional<double> read_typed_number(QStringView text);

} // namespace engine
