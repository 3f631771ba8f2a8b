#pragma once
// A word-wrapping label that breaks its lines only where the text is wider than its wrap
// width (a plain word-wrapped QLabel breaks much earlier), or earlier when it is given
// less room, and asks for no more width than its text needs.

#include <QLabel>

namespace ui_kit {

class WrapLabel : public QLabel {
    Q_OBJECT
public:
    WrapLabel(const QString& text, int wrap_width, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    int wrap_width_;
};

} // namespace ui_kit
