#include "shell/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace shell {

namespace {

QAccessibleInterface* window_interface(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow())
        return nullptr;
    const QMetaObject* meta = widget->metaObject();
    // Only the most derived class's key, and only plain QWidget windows: dialogs, menus
    // and tooltips keep the interfaces Qt gives them.
    if (key != QLatin1String(meta->className()) || meta->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    // QAccessibleWidget names a window by its title.
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void install_window_roles() {
    static const bool installed = [] {
        QAccessible::installFactory(window_interface);
        return true;
    }();
    (void)installed;
}

} // namespace shell
