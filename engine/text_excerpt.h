#pragma once
// A user's text quoted in a message, cut to a readable length.

#include <QString>
#include <QStringView>

namespace engine {

// Longest user or file text quoted whole in a message; a box must stay on the screen.
inline constexpr qsizetype QUOTE_MAX_CHARS = 200;

// The text to quote: as it is when short, else its first `max_chars` characters and "…".
QString quoted_excerpt(QStringView text, qsizetype max_chars = QUOTE_MAX_CHARS);

} // namespace engine
