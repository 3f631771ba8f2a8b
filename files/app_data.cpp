/*
 * Picks the data folder: a non-empty environment variable wins over Qt's per-user location.
 */
#include "files/app_data.h"

#include <QDir>
#include <QStandardPaths>

namespace files {

QString app_data_dir() {
    const QString chosen = qEnvironmentVariable(DATA_DIR_VARIABLE);
    if (!chosen.isEmpty())
        return QDir::cleanPath(chosen);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace files
