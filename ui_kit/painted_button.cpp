#include "ui_kit/painted_button.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace ui_kit {

bool click_on_left_press(QAbstractButton* button, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    event->accept();
    button->click();
    return true;
}

bool swallow_left_release(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    event->accept();
    return true;
}

bool shows_focus_mark(const QWidget* widget) {
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

namespace {

void set_focus_pen(QPainter& painter, const QColor& colour) {
    painter.setPen(QPen(colour, 1.0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

void draw_focus_mark(QPainter& painter, const QPolygonF& outline, const QColor& colour) {
    set_focus_pen(painter, colour);
    painter.drawPolygon(outline);
}

void draw_focus_mark(QPainter& painter, const QRect& outline, const QColor& colour) {
    set_focus_pen(painter, colour);
    painter.drawRect(outline);
}

} // namespace ui_kit
