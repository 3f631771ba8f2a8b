#include "case_model/recovery.h"

#include <QDir>
#include <QFile>

#include "case_model/case_format.h"
#include "files/app_data.h"

namespace case_model {

QString recovery_file_path() {
    return files::app_data_dir() + QStringLiteral("/recovery.") + FILE_SUFFIX;
}

files::Status write_recovery(const CaseData& data) {
    const QString dir = files::app_data_dir();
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
