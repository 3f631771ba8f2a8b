/*
 * Sets the look at two levels: one base style for the application, changed only when its name
 * differs, and a sheet handed to a window's direct children.
 */
#include "ui_kit/app_style.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace ui_kit {

void select_fusion_style() {
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
}

void set_children_style_sheet(QWidget* window, const QString& sheet) {
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            child->setStyleSheet(sheet);
}

} // namespace ui_kit
