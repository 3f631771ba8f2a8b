#include "case_model/recovery.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "case_model/case_format.h"

namespace case_model {

QString recovery_file_path() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery.") + FILE_SUFFIX;
}

files::Status write_recovery(const CaseData& data) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(dir))
        return files::fail(QStringLiteral("Không tạo được thư mục \"%1\".").arg(dir));
    return write_case_file(recovery_file_path(), data);
}

std::optional<CaseData> read_recovery() {
    if (!QFile::exists(recovery_file_path()))
        return std::nullopt;
    files::Result<CaseData> read = read_case_file(recovery_file_path());
    if (!read)
        return std::nullopt;
    return std::move(read).value();
}

void discard_recovery() {
    QFile::remove(recovery_file_path());
}

} // namespace case_model
