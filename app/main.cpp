#include <QApplication>
#include <QTimer>

#include <cstdio>

#include "viewer/tt22_window.h"
#include "main_window/main_window.h"
#include "app/command_line.h"
#include "imaging/image_threads.h"
#include "imaging/fonts.h"
#include "files/resource_paths.h"
#include "app/app_identity.h"
#include "app/console.h"

namespace {

int print(std::FILE* stream, const QString& text, int status) {
    app::write_console(stream, text);
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    // Read before QApplication exists: it would need a display for --help too.
    const app::CommandLine command = app::read_command_line(argc, argv);
    switch (command.action) {
    case app::CommandAction::Help:
        return print(stdout, app::usage_text(), 0);
    case app::CommandAction::Version:
        return print(stdout, app::version_text(), 0);
    case app::CommandAction::Misuse:
        return print(stderr, app::misuse_text(command.offending), app::EXIT_MISUSE);
    case app::CommandAction::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cong-thuong-tich"));
    // No display name: Qt would append it to every window title, and the titles are fixed.
    // The desktop file name lets docks match the windows to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("cong-thuong-tich"));

    imaging::load_shipped_fonts(files::resource_dirs());
    imaging::prepare_image_threads();
    imaging::probe_image_library();
    app::set_windows_app_user_model_id();
    viewer::pdf_facility_available = viewer::probe_pdf_engine();

    // The window deletes itself once the user has confirmed quitting; that ends the loop.
    auto* window = new main_window::MainWindow;
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
    window->show();
    // Once the window is on screen: the work a crashed session left behind.
    QTimer::singleShot(0, window, [window] { window->offer_recovery(); });
    return QApplication::exec();
}
