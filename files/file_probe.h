#pragma once
// What stands at a path, and why it cannot be read, in Vietnamese.

#include <QString>

namespace files {

// What stands at a path, found with stat and a non-blocking open: a FIFO, a device or a
// symlink loop is never opened for reading, so looking can never hang.
enum class FileKind { Regular, Missing, NotRegular, NoPermission, SymlinkLoop, Unreadable };
[[nodiscard]] FileKind probe_file(const QString& path);
// Why a file of that kind cannot be read, in Vietnamese; empty for a regular file.
[[nodiscard]] QString file_kind_reason(FileKind kind);
} // namespace files
