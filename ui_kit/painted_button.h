#pragma once
// What the buttons that paint themselves (chapter cards, formula cards) share with one
// another: a left press acts at once, and the focus mark appears as the platform styles
// show it.

#include <QColor>
#include <QPolygonF>
#include <QRect>

class QAbstractButton;
class QMouseEvent;
class QPainter;
class QWidget;

namespace ui_kit {

// A left press clicks `button` and is accepted; true when so handled, false leaves the
// event to the base class.
bool click_on_left_press(QAbstractButton* button, QMouseEvent* event);

// The release of a left press that has acted already is accepted and does nothing; true
// when so handled.
bool swallow_left_release(QMouseEvent* event);

// True once the keyboard has moved the focus to `widget`, as the platform styles do.
bool shows_focus_mark(const QWidget* widget);

// The dotted, unfilled focus outline in `colour`.
void draw_focus_mark(QPainter& painter, const QPolygonF& outline, const QColor& colour);
void draw_focus_mark(QPainter& painter, const QRect& outline, const QColor& colour);

} // namespace ui_kit
