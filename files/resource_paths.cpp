/*
 * Looks for installed files in an ordered list of folders. resolve_resource searches the list it
 * is given; resource_path and find_first_resource pass it names and folders, and the icon and logo
 * finders try several names in turn.
 */
#include "files/resource_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>


namespace files {

QString app_base_dir() {
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

QString package_dir() {
    // From <prefix>/bin this gives <prefix>/share/cong-thuong-tich; cleanPath folds the ".." as
    // text, without following links.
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
    // Anything standing there is the one: a FIFO or a symlink loop is then refused with its
    // reason rather than passed over.
    for (const QString& c : candidates) {
        if (probe_file(c) != FileKind::Missing)
            return c;
    }
    // Nothing was found, yet the caller still gets a definite path to open and report on.
    return candidates.first();
}

QString resource_path(const QString& rel_path) {
    return resolve_resource(rel_path, resource_dirs());
}

QString find_first_resource(const QStringList& names, const QStringList& dirs) {
    for (const QString& name : names) {
        QString path = resolve_resource(name, dirs);
        // Probed again because resolve_resource returns a path even when no candidate exists.
        if (probe_file(path) != FileKind::Missing)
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

} // namespace files
