#pragma once
// Writing a whole file so that a failure leaves the earlier one as it was, with the cause of
// any failure named in Vietnamese (never the system's English text).

#include <QByteArray>
#include <QString>

#include <functional>

#include "files/result.h"

namespace files {

// Writes through a temporary file beside `path`, renamed over it only once complete. A link
// is followed to the file it names; a device (such as /dev/null) is written directly.
// `before_commit` is for tests: returning false stops just before the rename.
Status write_file_atomically(const QString& path, const QByteArray& bytes,
                             const std::function<bool()>& before_commit = {});

// "Không ghi được tệp "x.ctt": ổ đĩa đã đầy…" for a system error number.
QString write_error_reason(const QString& path, int error);

} // namespace files
