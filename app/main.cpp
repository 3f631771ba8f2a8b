#include <QApplication>
#include <QTimer>

#include <cstdio>

#include "document_viewer/tt22_window.h"
#include "main_window/main_window.h"
#include "shell/command_line.h"
#include "shell/startup.h"

namespace {

int print(std::FILE* stream, const QString& text, int status) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    // Read before QApplication exists: it would need a display for --help too.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const shell::CommandLine command = shell::read_command_line(args);
    switch (command.action) {
    case shell::CommandAction::Help:
        return print(stdout, shell::usage_text(), 0);
    case shell::CommandAction::Version:
        return print(stdout, shell::version_text(), 0);
    case shell::CommandAction::Misuse:
        return print(stderr, shell::misuse_text(command.offending), shell::EXIT_MISUSE);
    case shell::CommandAction::Run:
        break;
    }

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
    // Once the window is on screen: the work a crashed session left behind.
    QTimer::singleShot(0, window, [window] { window->de_nghi_khoi_phuc(); });
    return QApplication::exec();
}
