#pragma once
// Finding the files installed beside the program.

#include <QString>
#include <QStringList>

#include "files/file_probe.h"


namespace files {

// The folder of the running executable, absolute.
QString app_base_dir();

// The installed data folder (<prefix>/share/cong-thuong-tich beside <prefix>/bin) when the
// program runs from an installation, otherwise the empty text.
QString package_dir();

// The candidate folders of a lookup, in order: the package folder when there is one,
// the program's folder, the current working directory.
QStringList resource_dirs();

// The pure rule behind resource_path: the first candidate that exists, else the first
// candidate; an absolute rel_path is returned as it is.
QString resolve_resource(const QString& rel_path, const QStringList& dirs);

// Where a resource is to be opened; the path may not exist.
QString resource_path(const QString& rel_path);

inline const QStringList ICON_FILE_NAMES = {QStringLiteral("icon.ico"), QStringLiteral("app.ico"),
                                            QStringLiteral("Vantrelapp.ico")};
inline const QStringList LOGO_FILE_NAMES = {QStringLiteral("logo.png"), QStringLiteral("icon.png"),
                                            QStringLiteral("app.png")};

// The first of the names that resource_path finds, or the empty text.
QString find_first_resource(const QStringList& names, const QStringList& dirs = resource_dirs());
QString find_app_icon();
QString find_app_logo();

} // namespace files
