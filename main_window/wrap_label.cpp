#include "main_window/wrap_label.h"

#include <QFontMetrics>
#include <algorithm>

namespace main_window {

WrapLabel::WrapLabel(const QString& text, int wrap_width, QWidget* parent)
    : QLabel(text, parent), wrap_width_(wrap_width)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QSize WrapLabel::sizeHint() const
{
    // QLabel's own hint for wrapped text guesses a width; ours is the text's natural width
    // (one line) up to the wrap width.
    const QMargins m = contentsMargins();
    const int natural = fontMetrics().horizontalAdvance(text()) + 2;
    const int width = std::min(natural, wrap_width_) + m.left() + m.right();
    return {width, heightForWidth(width)};
}

} // namespace main_window
