#pragma once
// A combo box that can be sized from a number of characters, as
// QComboBox::AdjustToMinimumContentsLengthWithIcon sizes it, without that policy: setting
// it makes the box build its popup list (a list view, scrollers, scroll bars) at once,
// which a box the user never opens does not need.

#include <QComboBox>

namespace rate_cards {

class SizedCombo : public QComboBox {
    Q_OBJECT
public:
    explicit SizedCombo(QWidget* parent = nullptr)
        : QComboBox(parent) {}

    // From now on the box asks for the room of `characters` characters and an icon,
    // whatever its items; the popup is made only when it is first opened.
    void size_to_characters(int characters);
    bool sized_to_characters() const { return sized_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool sized_ = false;
};

} // namespace rate_cards
