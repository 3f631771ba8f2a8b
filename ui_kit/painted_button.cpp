/*
 * A base for buttons that draw themselves: it acts on the mouse press instead of the release,
 * tracks hovering and draws a dotted focus outline. Keys it does not use are ignored, so they
 * travel on to the parent widgets. Painting is left to subclasses, which call draw_focus_mark()
 * with their own outline.
 */
#include "ui_kit/painted_button.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace ui_kit {

namespace {

void set_focus_pen(QPainter& painter, const QColor& colour) {
    painter.setPen(QPen(colour, 1.0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

PaintedButton::PaintedButton(QWidget* parent)
    : QAbstractButton(parent) {}

// Qt sets this attribute on the window when the keyboard last moved the focus, so a mouse click
// leaves no mark.
bool PaintedButton::shows_focus_mark() const {
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void PaintedButton::draw_focus_mark(QPainter& painter, const QPolygonF& outline,
                                    const QColor& colour) const {
    if (!shows_focus_mark())
        return;
    set_focus_pen(painter, colour);
    painter.drawPolygon(outline);
}

void PaintedButton::draw_focus_mark(QPainter& painter, const QRect& outline,
                                    const QColor& colour) const {
    if (!shows_focus_mark())
        return;
    set_focus_pen(painter, colour);
    painter.drawRect(outline);
}

void PaintedButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    event->accept();
    // click() emits the signals at once. Qt delivers a double click's second press here too, so it
    // acts twice.
    click();
}

void PaintedButton::mouseReleaseEvent(QMouseEvent* event) {
    // The press has acted already.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QAbstractButton::mouseReleaseEvent(event);
}

void PaintedButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Enter and the
        // like are passed on.
        if (event->modifiers() & ~Qt::KeypadModifier) {
            event->ignore();
            return;
        }
        event->accept();
        click();
        return;
    case Qt::Key_Space:
    case Qt::Key_Select:
        // The base class shows the button held down and clicks when the key is released.
        QAbstractButton::keyPressEvent(event);
        return;
    default:
        // Arrows and the rest go to the window (the viewers move by them).
        event->ignore();
        return;
    }
}

void PaintedButton::enterEvent(QEnterEvent* event) {
    set_hovered(true);
    QAbstractButton::enterEvent(event);
}

void PaintedButton::leaveEvent(QEvent* event) {
    set_hovered(false);
    QAbstractButton::leaveEvent(event);
}

void PaintedButton::set_hovered(bool hovered) {
    // Repaints only on a real change.
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    update();
}

} // namespace ui_kit
