#pragma once
// The base of the buttons that paint themselves (formula cards' buttons, chapter cards):
// a left press acts at once and its release does nothing more, the pointer over it is its
// hover, Enter or Return (plain or on the keypad) and Space press it, other keys go on to
// the window, and the focus mark appears as the platform styles show it: once the keyboard
// has moved the focus here.

#include <QAbstractButton>
#include <QColor>
#include <QPolygonF>
#include <QRect>

class QEnterEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace ui_kit {

class PaintedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PaintedButton(QWidget* parent);

    bool is_hovered() const { return hovered_; }
    // True once the keyboard has moved the focus here.
    bool shows_focus_mark() const;

protected:
    // The dotted, unfilled focus outline in `colour`, drawn only while shows_focus_mark().
    void draw_focus_mark(QPainter& painter, const QPolygonF& outline, const QColor& colour) const;
    void draw_focus_mark(QPainter& painter, const QRect& outline, const QColor& colour) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void set_hovered(bool hovered);

    bool hovered_ = false;
};

} // namespace ui_kit
