#include "ui_kit/wrap_label.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace ui_kit {

WrapLabel::WrapLabel(const QString& text, int wrap_width, QWidget* parent)
    : QLabel(text, parent)
    , wrap_width_(wrap_width) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QSize WrapLabel::sizeHint() const {
    ensurePolished();
    // QLabel's own hint for wrapped text guesses a width; ours is the widest line's natural
    // width up to the wrap width, with a couple of pixels spare so rounding never breaks a
    // line that fits.
    const QFontMetrics metrics(font());
    int natural = 0;
    for (const QString& line : text().split(QLatin1Char('\n')))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    const QMargins m = contentsMargins();
    const int width = std::min(natural + 2 * margin() + 2, wrap_width_) + m.left() + m.right();
    return {width, heightForWidth(width)};
}

} // namespace ui_kit
