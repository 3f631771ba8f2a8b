#include "ui_kit/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace ui_kit {

namespace {

constexpr const char* FRAME_PROPERTY = "korv_accessible_frame";

QAccessibleInterface* frame_interface(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Only for the most derived class's key, so that nothing else is asked twice.
    if (widget == nullptr || key != QLatin1String(widget->metaObject()->className()) ||
        !widget->property(FRAME_PROPERTY).toBool())
        return nullptr;
    // QAccessibleWidget names a window by its title.
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void expose_as_frame(QWidget* window) {
    static const bool installed = [] {
        QAccessible::installFactory(frame_interface);
        return true;
    }();
    (void)installed;
    window->setProperty(FRAME_PROPERTY, true);
}

void name_by_text(QLabel* label, const QString& what) {
    // Qt names a label by its text unless an accessible name is set.
    label->setAccessibleName(QString());
    label->setAccessibleDescription(what);
}

} // namespace ui_kit
