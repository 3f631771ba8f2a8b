// Prints where a program installed in the same bin folder finds its resources; the install
// test installs it beside the real executable and reads these lines.
#include <QCoreApplication>
#include <QTextStream>

#include "shell/resources.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "package=" << shell::package_dir() << '\n'
        << "bong=" << shell::resource_path(QStringLiteral("bong.png")) << '\n'
        << "icon=" << shell::find_app_icon() << '\n'
        << "logo=" << shell::find_app_logo() << '\n';
    return 0;
}
