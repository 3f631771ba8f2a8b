#pragma once
// The case file (.ctt): UTF-8 JSON with a format version. Reading refuses anything that
// is not exactly a case file this program can restore, with a message saying why.

#include <QByteArray>
#include <QString>

#include <functional>

#include "case_model/case_data.h"
#include "files/result.h"

namespace case_model {

inline constexpr int FORMAT_VERSION = 2;
inline constexpr qint64 MAX_FILE_BYTES = qint64{1024} * 1024;
inline const QString FILE_SUFFIX = QStringLiteral("ctt");

QByteArray encode_case(const CaseData& data);

// The case, or why the bytes are not one (in Vietnamese).
files::Result<CaseData> decode_case(const QByteArray& bytes);
// Refuses a file larger than MAX_FILE_BYTES before reading it.
files::Result<CaseData> read_case_file(const QString& path);

// Writes through a temporary file renamed over `path` only once it is complete, so a
// failure at any point leaves the earlier file as it was.
// `before_commit` is for tests: returning false stops the save just before the rename.
files::Status write_case_file(const QString& path, const CaseData& data,
                                       const std::function<bool()>& before_commit = {});

} // namespace case_model
