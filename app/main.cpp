#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

#include "viewer/tt22_window.h"
#include "main_window/main_window.h"
#include "app/command_line.h"
#include "app/export_command.h"
#include "imaging/image_threads.h"
#include "imaging/fonts.h"
#include "files/resource_paths.h"
#include "app/app_identity.h"
#include "translations/qt_translation.h"
#include "app/console.h"
#include "ui_kit/accessibility.h"

namespace {

int print(std::FILE* stream, const QString& text, int status) {
    app::write_console(stream, text);
    return status;
}

QtMessageHandler qt_default_handler = nullptr;

// An export is a command-line tool's run: its stderr carries its own reason, not Qt's notices.
void quiet_notices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && qt_default_handler != nullptr)
        qt_default_handler(type, context, message);
}

} // namespace

int main(int argc, char* argv[]) {
    // Before any thread exists, so that none takes an arena beyond the bound.
    imaging::bound_memory_arenas();
    // Read before QApplication exists: it would need a display for --help too.
    const app::CommandLine command = app::read_command_line(argc, argv);
    switch (command.action) {
    case app::CommandAction::Help:
        return print(stdout, app::usage_text(), 0);
    case app::CommandAction::Version:
        return print(stdout, app::version_text(), 0);
    case app::CommandAction::Misuse:
        return print(stderr, app::misuse_text(command.offending), app::EXIT_MISUSE);
    case app::CommandAction::Export: {
#ifndef Q_OS_WIN
        // The document needs fonts, not a screen: without a platform chosen, none is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
#endif
        qt_default_handler = qInstallMessageHandler(quiet_notices);
        const QGuiApplication gui(argc, argv);
        return app::run_export(command);
    }
    case app::CommandAction::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cong-thuong-tich"));
    // No display name: Qt would append it to every window title, and the titles are fixed.
    // The desktop file name lets docks match the windows to the installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("cong-thuong-tich"));
    // Before any window: Qt's own dialogs and menus read Vietnamese too.
    translations::install_qt_translation(app);
    // Before any window can be asked for by a screen reader.
    ui_kit::install_accessible_interfaces();

    imaging::load_shipped_fonts(files::resource_dirs());
    imaging::prepare_image_threads();
    imaging::probe_image_library();
    app::set_windows_app_user_model_id();
    viewer::pdf_facility_available = viewer::probe_pdf_engine();

    // The window deletes itself once the user has confirmed quitting; that ends the loop.
    auto* window = new main_window::MainWindow;
    QObject::connect(window, &QObject::destroyed, &app, &QCoreApplication::quit);
    window->show();
    // Once the window is on screen: the work a crashed session left behind, then the case
    // the command line names (which asks about that work first).
    QTimer::singleShot(0, window, [window, file = command.case_file] {
        window->offer_recovery();
        if (!file.isEmpty())
            window->open_given_file(file);
    });
    return QApplication::exec();
}
