#include "ui_kit/window_icon.h"
#include "files/file_probe.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

namespace ui_kit {

// Every image of an .ico file as one icon; a folder, a FIFO or a damaged file gives none.
QIcon read_icon_file(const QString& path) {
    QIcon icon;
    if (files::probe_file(path) != files::FileKind::Regular)
        return icon;
    QImageReader reader(path);
    int read = 0;
    do {
        const QSize size = reader.size();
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
    if (files::probe_file(path) != files::FileKind::Regular)
        return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > LOGO_MAX_SIDE ||
        size.height() > LOGO_MAX_SIDE)
        return {};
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
    const QString icon_path = files::find_first_resource(files::ICON_FILE_NAMES, dirs);
    const QString logo_path = files::find_first_resource(files::LOGO_FILE_NAMES, dirs);
    const FileStamp icon_file = stamp_of(icon_path);
    const FileStamp logo_file = stamp_of(logo_path);
    if (loaded && art.dirs == dirs && art.icon_file == icon_file && art.logo_file == logo_file)
        return art;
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

void apply_window_icon(QWidget* window, const QStringList& dirs) {
    if (window == nullptr)
        return;
    const LoadedArt& art = loaded_art(dirs);
    if (!art.icon.isNull()) {
        if (qApp != nullptr)
            QApplication::setWindowIcon(art.icon);
        else
            window->setWindowIcon(art.icon);
    }
    if (!art.logo.isNull()) {
        window->setWindowIcon(art.logo_icon);
        if (qApp != nullptr)
            QApplication::setWindowIcon(art.logo_icon);
        // Kept with the window for its whole life; shared, not copied.
        window->setProperty(LOGO_PROPERTY, QVariant::fromValue(art.logo));
    }
}

} // namespace ui_kit
