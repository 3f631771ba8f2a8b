/*
 * Classifies a path by whether it can be read as a regular file, and words the reason when it
 * cannot. The type is checked first and the file is opened only if regular, just to test access;
 * no content is read.
 */
#include "files/file_probe.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace files {

FileKind probe_file(const QString& path) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists())
        return FileKind::Missing;
    if (!info.isFile())
        return FileKind::NotRegular;
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? FileKind::Regular : FileKind::NoPermission;
#else
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // stat follows links, so a link is judged by its target, and one whose target is gone counts
    // as Missing.
    if (::stat(native.constData(), &st) != 0) {
        switch (errno) {
        case ENOENT:
        // A parent in the path is not a folder, so nothing can stand there.
        case ENOTDIR:
            return FileKind::Missing;
        case ELOOP:
            return FileKind::SymlinkLoop;
        case EACCES:
            return FileKind::NoPermission;
        default:
            return FileKind::Unreadable;
        }
    }
    if (!S_ISREG(st.st_mode))
        return FileKind::NotRegular;
    // A regular file: the open cannot block, and it tells whether reading is allowed.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // The mode bits alone do not settle access, so the open has the last word.
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? FileKind::NoPermission : FileKind::Unreadable;
    ::close(fd);
    return FileKind::Regular;
#endif
}

QString file_kind_reason(FileKind kind) {
    switch (kind) {
    case FileKind::Regular:
        return {};
    case FileKind::Missing:
        return QStringLiteral("Không tìm thấy file.");
    case FileKind::NotRegular:
        return QStringLiteral("Đây không phải là file thông thường (thư mục, FIFO hoặc thiết bị).");
    case FileKind::NoPermission:
        return QStringLiteral("Không có quyền đọc file.");
    case FileKind::SymlinkLoop:
        return QStringLiteral("Đường dẫn là liên kết tượng trưng (symlink) lặp vòng.");
    case FileKind::Unreadable:
        // Shares the general sentence below, which also answers a value outside the enum.
        break;
    }
    return QStringLiteral("Hệ thống không cho đọc file.");
}

} // namespace files
