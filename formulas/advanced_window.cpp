#include "formulas/advanced_window.h"

#include "shell/resources.h"

namespace formulas {

AdvancedWindow::AdvancedWindow(QWidget* master)
    : QWidget(master, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    shell::apply_tk_icon(this);
    setWindowTitle(QStringLiteral("CÔNG THỨC TỔNG HỢP"));
    resize(1280, 820);
    setMinimumSize(1120, 720);
}

} // namespace formulas
