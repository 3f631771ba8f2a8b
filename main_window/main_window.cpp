#include "main_window/main_window.h"

#include "shell/resources.h"

namespace main_window {

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    shell::apply_tk_icon(this);
    setWindowTitle(QStringLiteral("Cộng Thương Tích"));
    resize(860, 470);
}

} // namespace main_window
