#pragma once
// The icon and logo every window carries, read once and shared.

#include <QStringList>

#include "files/resource_paths.h"

class QIcon;
class QPixmap;
class QWidget;

namespace ui_kit {

// Largest logo side read at all, and the side it is scaled down to once: no window shows
// a bigger icon, and a huge picture would cost its full size in every window.
inline constexpr int LOGO_MAX_SIDE = 2048;
inline constexpr int LOGO_KEPT_SIDE = 256;
// Images read from an .ico file; one holds a handful of sizes.
inline constexpr int ICON_MAX_IMAGES = 16;

// The window property that keeps the logo with the window (a QPixmap).
inline constexpr const char* LOGO_PROPERTY = "window_logo";

// The readers apply_window_icon uses. The icon: up to ICON_MAX_IMAGES images of an .ico
// file, each at most LOGO_KEPT_SIDE; null when nothing can be read. The logo: scaled down
// to LOGO_KEPT_SIDE once; null when missing, unreadable or above LOGO_MAX_SIDE.
QIcon read_icon_file(const QString& path);
QPixmap read_logo_file(const QString& path);

// Gives the window the program's icon and logo; a missing or unreadable file is ignored.
// `dirs` is the lookup's folder list (tests pass their own). The files are read once and
// the result shared by every window, until a file changes.
void apply_window_icon(QWidget* window, const QStringList& dirs = files::resource_dirs());

} // namespace ui_kit
