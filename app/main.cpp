#include <QApplication>

#include "document_viewer/tt22_window.h"
#include "main_window/main_window.h"
#include "shell/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cong-thuong-tich"));
    // No display name: Qt would append it to every window title, and the titles are fixed.
    // The desktop file name lets docks match the windows to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("cong-thuong-tich"));

    shell::prepare_image_threads();
    shell::probe_image_library();
    shell::set_windows_app_user_model_id();
    shell::PDF_FACILITY_AVAILABLE = document_viewer::probe_pdf_engine();

    // The window deletes itself once the user has confirmed quitting; that ends the loop.
    auto* window = new main_window::MainWindow;
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
    window->show();
    return QApplication::exec();
}
