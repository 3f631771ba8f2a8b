/*
 * Replaces a file's content so that a failure before the final step leaves the old file in place.
 * The bytes go to a temporary file, before_commit gets a last say, and then the temporary file
 * takes the target's name. Windows leaves this to QSaveFile; elsewhere it is done with POSIX
 * calls, and devices are written directly. Each failure comes back as a Status with a Vietnamese
 * message, while exceptions pass through to the caller.
 */
#include "files/file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "files/low_memory.h"

#include <cerrno>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace files {

namespace {

// Shows the file name without its folder; the cause completes the sentence after the colon.
QString cannot_write(const QString& path, const QString& cause) {
    return QStringLiteral("Không ghi được tệp \"%1\": %2").arg(QFileInfo(path).fileName(), cause);
}

// A whole sentence, returned alone; the texts below it are causes that cannot_write puts after the
// file name.
const QString INTERRUPTED = QStringLiteral("Việc lưu bị ngắt giữa chừng; tệp cũ vẫn giữ nguyên.");
const QString IS_FOLDER = QStringLiteral("đây là một thư mục, không phải tệp.");
const QString DANGLING =
    QStringLiteral("đây là liên kết tượng trưng (symlink) trỏ tới tệp không còn tồn tại.");
const QString READ_ONLY = QStringLiteral("tệp chỉ cho đọc (không có quyền ghi).");
const QString NOT_REGULAR =
    QStringLiteral("đây không phải là tệp thông thường (FIFO, socket hoặc thiết bị).");

QString cause_of(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("ổ đĩa đã đầy, không còn chỗ trống.");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("đã dùng hết dung lượng ổ đĩa được cấp.");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("không có quyền ghi vào đây.");
    case EROFS:
        return QStringLiteral("ổ đĩa hoặc thư mục này chỉ cho đọc.");
    case EISDIR:
        return IS_FOLDER;
    case ENOENT:
        return QStringLiteral("thư mục chứa tệp không tồn tại.");
    case ENOTDIR:
        return QStringLiteral("một phần của đường dẫn không phải là thư mục.");
    case ENAMETOOLONG:
        return QStringLiteral("tên tệp hoặc đường dẫn quá dài.");
#ifdef ELOOP
    case ELOOP:
        return QStringLiteral("đường dẫn là liên kết tượng trưng (symlink) lặp vòng.");
#endif
    case EIO:
        return QStringLiteral("ổ đĩa báo lỗi đọc ghi.");
    default:
        break;
    }
    // An unlisted error keeps its number, so the message still tells cases apart.
    return QStringLiteral("hệ thống không cho ghi (mã lỗi %1).").arg(error);
}

#ifdef Q_OS_WIN

Status write_with_qt(const QString& path, const QByteArray& bytes,
                     const std::function<bool()>& before_commit) {
    const QFileInfo info(path);
    // exists() follows the link while isSymLink() looks at the link itself, so both together mean
    // a missing target.
    if (info.isSymLink() && !info.exists())
        return fail(cannot_write(path, DANGLING));
    if (info.isDir())
        return fail(cannot_write(path, IS_FOLDER));
    if (info.exists() && !info.isWritable())
        return fail(cannot_write(path, READ_ONLY));
    if (!QFileInfo(info.absolutePath()).isDir())
        return fail(cannot_write(path, cause_of(ENOENT)));
    QSaveFile file(path);
    const QString refused = QStringLiteral("hệ thống không cho ghi tệp vào đây (ổ đĩa đầy, "
                                           "không có quyền, hoặc tệp đang được mở ở nơi khác).");
    // A short write counts as a failure too, not only an error.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return fail(cannot_write(path, refused));
    }
    memory_fault_point(HeavyWork::SaveCase); // QSaveFile drops the temporary file itself
    // Asked once the bytes are written but before the old file is replaced; an empty function
    // means no check.
    if (before_commit && !before_commit()) {
        file.cancelWriting();
        return fail(INTERRUPTED);
    }
    if (!file.commit())
        return fail(cannot_write(path, refused));
    return {};
}

#else

// Every byte, or the error number of the write that stopped.
int write_all(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    // write may take only part of the bytes, so the loop moves on by what was accepted.
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        if (n < 0) {
            // A signal came before any byte was written; the same write is tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        at += n;
        left -= n;
    }
    return 0;
}

// Writes in place, with no temporary file and without asking before_commit.
Status write_device(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(write_error_reason(path, errno));
    const int error = write_all(fd, bytes);
    // close can report a late write error, so its result counts, but an error from the writing
    // itself goes first.
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (error != 0 || closed != 0)
        return fail(write_error_reason(path, error != 0 ? error : closed));
    return {};
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
// gives new files 0644.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

Status write_posix(const QString& given, const QByteArray& bytes,
                   const std::function<bool()>& before_commit) {
    QString path = QFileInfo(given).absoluteFilePath();
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    // lstat describes a link itself, where stat would already describe its target.
    const bool exists = ::lstat(native.constData(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        const QString target = QFileInfo(path).canonicalFilePath();
        if (target.isEmpty())
            return fail(cannot_write(given, DANGLING));
        // Renaming over the link would replace the link with a file; with the target's path the
        // link survives. Messages keep using the given path, the name the user knows.
        path = target;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return fail(write_error_reason(given, errno));
    }
    mode_t mode = new_file_mode();
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return fail(cannot_write(given, IS_FOLDER));
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            return write_device(path, bytes); // no file to rename over a device
        if (!S_ISREG(st.st_mode))
            return fail(cannot_write(given, NOT_REGULAR)); // opening a FIFO would wait
        // Renaming would replace a read-only file; its owner made it so on purpose.
        if ((st.st_mode & 0222) == 0 || ::access(QFile::encodeName(path).constData(), W_OK) != 0)
            return fail(cannot_write(given, READ_ONLY));
        // mkstemp creates its file for the owner alone, so the old permissions are carried over by
        // fchmod.
        mode = st.st_mode & 07777;
    }

    const QFileInfo target(path);
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    // mkstemp fills in the six X characters, so temp then holds the real name.
    QByteArray temp = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") +
                                        target.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return fail(write_error_reason(given, errno));
    // Each later step runs only while error is 0, so the first failure is the one reported; close
    // runs in any case, to release the descriptor.
    int error = write_all(fd, bytes);
    if (error == 0 && ::fchmod(fd, mode) != 0)
        error = errno;
    // A full disk may show only when the data reach it.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.constData());
        return fail(write_error_reason(given, error));
    }
    try {
        // What runs between the written temporary file and its rename may throw (a test's
        // memory fault, the caller's check).
        memory_fault_point(HeavyWork::SaveCase);
        if (before_commit && !before_commit()) {
            ::unlink(temp.constData());
            return fail(INTERRUPTED);
        }
    } catch (...) {
        // A failed allocation leaves no temporary file beside the old one.
        ::unlink(temp.constData());
        throw;
    }
    // rename swaps the name in one step: another program opening the path finds the old file or
    // the complete new one.
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        // Saved first, because unlink may change errno.
        error = errno;
        ::unlink(temp.constData());
        return fail(write_error_reason(given, error));
    }
    return {};
}

#endif

} // namespace

QString write_error_reason(const QString& path, int error) {
    return cannot_write(path, cause_of(error));
}

Status write_file_atomically(const QString& path, const QByteArray& bytes,
                             const std::function<bool()>& before_commit) {
#ifdef Q_OS_WIN
    return write_with_qt(path, bytes, before_commit);
#else
    return write_posix(path, bytes, before_commit);
#endif
}

} // namespace files
