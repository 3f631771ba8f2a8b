/*
 * Locates the program's files, judges whether they can be read, and turns an icon and a logo file
 * into window art. A lookup tries a list of folders in order and tests each path with probe_file
 * before anything is decoded. apply_tk_icon is the entry for windows: it asks loaded_art, which
 * finds both files, compares them with the last ones read and decodes again only on a change. That
 * cache is one unlocked static slot and the art holds pixmaps, so it belongs to the GUI thread,
 * once the application object exists.
 */
#include "shell/resources.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include <cerrno>

#ifdef Q_OS_WIN
#include <QFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace shell {

QString app_base_dir() {
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

QString package_dir() {
    // The ".." is resolved in the text of the path: an executable in /usr/bin gives
    // /usr/share/cong-thuong-tich.
    const QString candidate =
        QDir::cleanPath(app_base_dir() + QStringLiteral("/../share/cong-thuong-tich"));
    return QFileInfo(candidate).isDir() ? candidate : QString();
}

QStringList resource_dirs() {
    QStringList dirs;
    const QString pkg = package_dir();
    if (!pkg.isEmpty())
        dirs << pkg;
    // The order is the precedence: a file in the package folder hides one of the same name in the
    // working directory.
    dirs << app_base_dir() << QDir::currentPath();
    return dirs;
}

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
    // stat follows symbolic links, so a link to a regular file counts as that file, while a link
    // to nothing gives ENOENT and counts as missing.
    if (::stat(native.constData(), &st) != 0) {
        switch (errno) {
        case ENOENT:
        // Some part of the path before the last is not a folder, so nothing can stand there.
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
        // Leaves the switch for the general text below, which also answers any value outside the
        // enumerators.
        break;
    }
    return QStringLiteral("Hệ thống không cho đọc file.");
}

QString image_reader_reason(const QImageReader& reader) {
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("Không tìm thấy file.");
    case QImageReader::DeviceError:
        return QStringLiteral("Lỗi khi đọc file.");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("File không phải là ảnh ở định dạng được hỗ trợ.");
    case QImageReader::InvalidDataError:
        return QStringLiteral("Dữ liệu ảnh bị hỏng hoặc không đầy đủ.");
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("Không đọc được dữ liệu ảnh.");
}

QString resolve_resource(const QString& rel_path, const QStringList& dirs) {
    // Returning early on an empty list also keeps first() below valid.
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
    // Nothing exists in any folder: the path in the preferred folder is returned, so a caller must
    // still be ready for a missing file.
    return candidates.first();
}

QString resource_path(const QString& rel_path) {
    return resolve_resource(rel_path, resource_dirs());
}

QString find_first_resource(const QStringList& names, const QStringList& dirs) {
    for (const QString& name : names) {
        // Names outrank folders: "icon.ico" in the last folder wins over "app.ico" in the first.
        // The result is probed again because resolve_resource returns a path even when nothing was
        // found.
        QString path = resolve_resource(name, dirs);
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

// Every image of an .ico file as one icon; a folder, a FIFO or a damaged file gives none.
QIcon read_icon_file(const QString& path) {
    QIcon icon;
    if (probe_file(path) != FileKind::Regular)
        return icon;
    QImageReader reader(path);
    int read = 0;
    do {
        const QSize size = reader.size();
        // In a do-while, continue jumps to the condition, so a skipped image still counts towards
        // ICON_MAX_IMAGES and the reader still moves on. An image whose size the header does not
        // give is decoded and judged by its result.
        if (size.isValid() && (size.width() > LOGO_MAX_SIDE || size.height() > LOGO_MAX_SIDE))
            continue;
        QImage image = reader.read();
        if (image.isNull())
            continue;
        if (image.width() > LOGO_KEPT_SIDE || image.height() > LOGO_KEPT_SIDE)
            image = image.scaled(LOGO_KEPT_SIDE, LOGO_KEPT_SIDE, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
        icon.addPixmap(QPixmap::fromImage(image));
    } while (++read < ICON_MAX_IMAGES && reader.jumpToNextImage());
    return icon;
}

// A logo above LOGO_MAX_SIDE is refused from its header, before decoding.
QPixmap read_logo_file(const QString& path) {
    if (probe_file(path) != FileKind::Regular)
        return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    // Stricter than the icon reader: a logo whose size cannot be told before decoding is refused
    // too.
    if (!size.isValid() || size.isEmpty() || size.width() > LOGO_MAX_SIDE ||
        size.height() > LOGO_MAX_SIDE)
        return {};
    // The reader delivers the picture already reduced, with its proportions kept: 1024 × 512
    // becomes 256 × 128.
    if (size.width() > LOGO_KEPT_SIDE || size.height() > LOGO_KEPT_SIDE)
        reader.setScaledSize(size.scaled(LOGO_KEPT_SIDE, LOGO_KEPT_SIDE, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

namespace {

// Which file was read, so that a changed file is read again.
struct FileStamp {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stamp_of(const QString& path) {
    // No file gives the default stamp, so two lookups that both find nothing compare equal.
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    return {path, info.size(), info.lastModified()};
}

struct LoadedArt {
    QStringList dirs;
    FileStamp icon_file;
    FileStamp logo_file;
    QIcon icon;
    QPixmap logo;
    QIcon logo_icon;
};

// The art of the last lookup, shared by every window that asks with the same folders.
const LoadedArt& loaded_art(const QStringList& dirs) {
    static LoadedArt art;
    static bool loaded = false;
    const QString icon_path = find_first_resource(ICON_FILE_NAMES, dirs);
    const QString logo_path = find_first_resource(LOGO_FILE_NAMES, dirs);
    const FileStamp icon_file = stamp_of(icon_path);
    const FileStamp logo_file = stamp_of(logo_path);
    // Folders are searched and files stamped on every call; only the decoding is saved. The stamps
    // hold path, size and time, not content.
    if (loaded && art.dirs == dirs && art.icon_file == icon_file && art.logo_file == logo_file)
        return art;
    // Null results are kept as well, so a damaged file is not decoded again for each window until
    // its stamp changes.
    art = LoadedArt{dirs,
                    icon_file,
                    logo_file,
                    icon_path.isEmpty() ? QIcon() : read_icon_file(icon_path),
                    logo_path.isEmpty() ? QPixmap() : read_logo_file(logo_path),
                    QIcon()};
    if (!art.logo.isNull())
        art.logo_icon = QIcon(art.logo);
    loaded = true;
    return art;
}

} // namespace

void apply_tk_icon(QWidget* window, const QStringList& dirs) {
    if (window == nullptr)
        return;
    const LoadedArt& art = loaded_art(dirs);
    if (!art.icon.isNull()) {
        if (qApp != nullptr)
            QApplication::setWindowIcon(art.icon);
        else
            window->setWindowIcon(art.icon);
    }
    // Runs after the icon so that the logo wins: with both present, window and application end up
    // with the logo, and the .ico stays in use only when no logo could be read.
    if (!art.logo.isNull()) {
        window->setWindowIcon(art.logo_icon);
        if (qApp != nullptr)
            QApplication::setWindowIcon(art.logo_icon);
        // Kept with the window for its whole life; shared, not copied.
        window->setProperty("_app_icon_photo", QVariant::fromValue(art.logo));
    }
}

} // namespace shell
