#include "shell/resources.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

namespace shell {

QString app_base_dir() {
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

QString package_dir() {
    const QString candidate =
        QDir::cleanPath(app_base_dir() + QStringLiteral("/../share/cong-thuong-tich"));
    return QFileInfo(candidate).isDir() ? candidate : QString();
}

QStringList resource_dirs() {
    QStringList dirs;
    const QString pkg = package_dir();
    if (!pkg.isEmpty())
        dirs << pkg;
    dirs << app_base_dir() << QDir::currentPath();
    return dirs;
}

QString resolve_resource(const QString& rel_path, const QStringList& dirs) {
    if (dirs.isEmpty() || QDir::isAbsolutePath(rel_path))
        return rel_path;
    QStringList candidates;
    candidates.reserve(dirs.size());
    for (const QString& dir : dirs)
        candidates << QDir(dir).filePath(rel_path);
    for (const QString& c : candidates) {
        if (QFileInfo::exists(c))
            return c;
    }
    return candidates.first();
}

QString resource_path(const QString& rel_path) {
    return resolve_resource(rel_path, resource_dirs());
}

QString find_first_resource(const QStringList& names, const QStringList& dirs) {
    for (const QString& name : names) {
        QString path = resolve_resource(name, dirs);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString find_app_icon() {
    return find_first_resource(ICON_FILE_NAMES);
}

QString find_app_logo() {
    return find_first_resource(LOGO_FILE_NAMES);
}

namespace {

// Every image of an .ico file as one icon; a null icon when nothing can be read
// (a folder, a damaged file).
QIcon read_icon_file(const QString& path) {
    QIcon icon;
    if (!QFileInfo(path).isFile())
        return icon;
    QImageReader reader(path);
    do {
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return icon;
}

} // namespace

void apply_tk_icon(QWidget* window, const QStringList& dirs) {
    if (window == nullptr)
        return;

    const QString icon_path = find_first_resource(ICON_FILE_NAMES, dirs);
    if (!icon_path.isEmpty()) {
        const QIcon icon = read_icon_file(icon_path);
        if (!icon.isNull()) {
            if (qApp != nullptr)
                QApplication::setWindowIcon(icon);
            else
                window->setWindowIcon(icon);
        }
    }

    const QString logo_path = find_first_resource(LOGO_FILE_NAMES, dirs);
    if (!logo_path.isEmpty()) {
        QPixmap logo;
        if (logo.load(logo_path) && !logo.isNull()) {
            const QIcon icon(logo);
            window->setWindowIcon(icon);
            if (qApp != nullptr)
                QApplication::setWindowIcon(icon);
            // Kept with the window for its whole life.
            window->setProperty("_app_icon_photo", QVariant::fromValue(logo));
        }
    }
}

} // namespace shell
