#pragma once
// A word-wrapping label that wraps at a fixed pixel width, or earlier when it is given
// less room, and asks for no more width than its text needs.

#include <QLabel>

namespace main_window {

class WrapLabel : public QLabel {
    Q_OBJECT
public:
    WrapLabel(const QString& text, int wrap_width, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    int wrap_width_;
};

} // namespace main_window
