// Prints where a program installed in the same bin folder finds its resources; the install
// test installs it beside the real executable and reads these lines.
#include <QCoreApplication>
#include <QTextStream>

#include "files/resource_paths.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "package=" << files::package_dir() << '\n'
        << "bong=" << files::resource_path(QStringLiteral("bong.png")) << '\n'
        << "icon=" << files::find_app_icon() << '\n'
        << "logo=" << files::find_app_logo() << '\n';
    return 0;
}
