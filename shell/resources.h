#pragma once
// Finding the files installed beside the program, and the icon every window carries.

#include <QString>
#include <QStringList>

class QIcon;
class QImageReader;
class QPixmap;
class QWidget;

namespace shell {

// The folder of the running executable, absolute.
QString app_base_dir();

// The installed data folder (<prefix>/share/cong-thuong-tich beside <prefix>/bin) when the
// program runs from an installation, otherwise the empty text.
QString package_dir();

// The candidate folders of a lookup, in order: the package folder when there is one,
// the program's folder, the current working directory.
QStringList resource_dirs();

// What stands at a path, found with stat and a non-blocking open: a FIFO, a device or a
// symlink loop is never opened for reading, so looking can never hang.
enum class FileKind { Regular, Missing, NotRegular, NoPermission, SymlinkLoop, Unreadable };
FileKind probe_file(const QString& path);
// Why a file of that kind cannot be read, in Vietnamese; empty for a regular file.
QString file_kind_reason(FileKind kind);
// Why the reader failed, in Vietnamese (Qt's own texts are English and vague).
QString image_reader_reason(const QImageReader& reader);

// The pure rule behind resource_path: the first candidate that exists, else the first
// candidate; an absolute rel_path is returned as it is.
QString resolve_resource(const QString& rel_path, const QStringList& dirs);

// Where a resource is to be opened; the path may not exist.
QString resource_path(const QString& rel_path);

inline const QStringList ICON_FILE_NAMES = {QStringLiteral("icon.ico"), QStringLiteral("app.ico"),
                                            QStringLiteral("Vantrelapp.ico")};
inline const QStringList LOGO_FILE_NAMES = {QStringLiteral("logo.png"), QStringLiteral("icon.png"),
                                            QStringLiteral("app.png")};

// The first of the names that resource_path finds, or the empty text.
QString find_first_resource(const QStringList& names, const QStringList& dirs = resource_dirs());
QString find_app_icon();
QString find_app_logo();

// Largest logo side read at all, and the side it is scaled down to once: no window shows
// a bigger icon, and a huge picture would cost its full size in every window.
inline constexpr int LOGO_MAX_SIDE = 2048;
inline constexpr int LOGO_KEPT_SIDE = 256;
// Images read from an .ico file; one holds a handful of sizes.
inline constexpr int ICON_MAX_IMAGES = 16;

// The readers apply_tk_icon uses. The icon: up to ICON_MAX_IMAGES images of an .ico
// file, each at most LOGO_KEPT_SIDE; null when nothing can be read. The logo: scaled down
// to LOGO_KEPT_SIDE once; null when missing, unreadable or above LOGO_MAX_SIDE.
QIcon read_icon_file(const QString& path);
QPixmap read_logo_file(const QString& path);

// Gives the window the program's icon and logo; a missing or unreadable file is ignored.
// `dirs` is the lookup's folder list (tests pass their own). The files are read once and
// the result shared by every window, until a file changes.
void apply_tk_icon(QWidget* window, const QStringList& dirs = resource_dirs());

} // namespace shell
