#include "viewer/viewer_event_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include "viewer/page_view.h"

namespace viewer {

ViewerEventFilter::ViewerEventFilter(QWidget* window, PageView* pages)
    : QObject(window)
    , window_(window)
    , pages_(pages) {
    QCoreApplication::instance()->installEventFilter(this);
    installed_ = true;
}

ViewerEventFilter::~ViewerEventFilter() {
    remove();
}

void ViewerEventFilter::remove() {
    if (installed_ && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
    installed_ = false;
}

bool ViewerEventFilter::eventFilter(QObject* receiver, QEvent* event) {
    return swallow_keypad_zoom(receiver, event) || page_wheel(receiver, event);
}

bool ViewerEventFilter::swallow_keypad_zoom(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->modifiers().testFlag(Qt::KeypadModifier) ||
        !key->modifiers().testFlag(Qt::ControlModifier) ||
        (key->key() != Qt::Key_Plus && key->key() != Qt::Key_Minus && key->key() != Qt::Key_Equal))
        return false;
    auto* target = qobject_cast<QWidget*>(receiver);
    if (target == nullptr || target->window() != window_)
        return false;
    // An accepted override keeps every shortcut from the key; on a real X server the key
    // maps offer Ctrl with the main key too, which a keypad shortcut does not outrank.
    event->accept();
    return true;
}

bool ViewerEventFilter::page_wheel(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::Wheel || redelivering_)
        return false;
    auto* target = qobject_cast<QWidget*>(receiver);
    if (target == nullptr)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);

    // The widgets under the pointer see the event first, as Qt would hand it up to the
    // window; only when none of them takes it do the pages scroll. A synthesised event
    // goes to its receiver only, as in Qt.
    bool taken = false;
    const QPointer<ViewerEventFilter> self(this);
    redelivering_ = true;
    for (QWidget* w = target; w != nullptr; w = w->parentWidget()) {
        QWheelEvent copy(w->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                         wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                         wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                         wheel->pointingDevice());
        copy.setTimestamp(wheel->timestamp());
        copy.setAccepted(true);
        const QPointer<QWidget> guard(w);
        const bool handled = QCoreApplication::sendEvent(w, &copy);
        if (self.isNull())
            return true;
        if (handled && copy.isAccepted()) {
            taken = true;
            break;
        }
        if (guard.isNull() || !wheel->spontaneous() || w->isWindow() ||
            w->testAttribute(Qt::WA_NoMousePropagation))
            break;
    }
    redelivering_ = false;

    if (!taken && !pages_.isNull()) {
        const QPoint delta = wheel->angleDelta();
        const auto scroll = [this](pdf::PageWheel& wheel_steps, int turned, Qt::Orientation o) {
            if (const int units = wheel_steps.feed(turned); units != 0)
                pages_->scroll_by_units(units, o);
        };
        if (wheel->modifiers().testFlag(Qt::ShiftModifier))
            scroll(horizontal_wheel_, delta.y() != 0 ? delta.y() : delta.x(), Qt::Horizontal);
        else if (delta.y() == 0 && delta.x() != 0)
            scroll(horizontal_wheel_, delta.x(), Qt::Horizontal);
        else
            scroll(vertical_wheel_, delta.y(), Qt::Vertical);
    }
    event->accept();
    return true;
}

} // namespace viewer
