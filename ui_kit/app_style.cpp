#include "ui_kit/app_style.h"

#include <QApplication>
#include <QStyle>

namespace ui_kit {

void select_fusion_style() {
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
}

} // namespace ui_kit
