#include "rate_cards/sized_combo.h"

#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace rate_cards {

void SizedCombo::size_to_characters(int characters) {
    sized_ = true;
    setMinimumContentsLength(characters);
    updateGeometry();
}

QSize SizedCombo::sizeHint() const {
    if (!sized_)
        return QComboBox::sizeHint();
    // Qt's own sum for that policy: the characters and an icon, whatever the items say,
    // then the style's frame, arrow and margins.
    const QFontMetrics fm = fontMetrics();
    const QSize icon = iconSize();
    QSize sh(-1, 0); // as Qt starts it: no characters and no placeholder leave it unset
    if (minimumContentsLength() > 0)
        sh.setWidth(minimumContentsLength() * fm.horizontalAdvance(u'X') + icon.width() + 4);
    if (!placeholderText().isEmpty())
        sh.setWidth(std::max(sh.width(), fm.boundingRect(placeholderText()).width()));
    sh.setHeight(std::max(static_cast<int>(std::ceil(QFontMetricsF(fm).height())), 14) + 2);
    sh.setHeight(std::max(sh.height(), icon.height() + 2));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, sh, this);
}

QSize SizedCombo::minimumSizeHint() const {
    // With that policy both hints are the same.
    return sized_ ? sizeHint() : QComboBox::minimumSizeHint();
}

} // namespace rate_cards
