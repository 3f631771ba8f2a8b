// Fuzzes the readers of the window icon (icon.ico) and the logo (logo.png): the same bytes
// go to both. Neither may keep more, or larger, images than a window needs.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "files/resource_paths.h"
#include "ui_kit/window_icon.h"

namespace {

// Aborting is what makes libFuzzer report the input as a crash and keep it.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "app-icon finding: %s\n", what);
    std::abort();
}

// Puts the fuzzer's bytes in a file, since both readers are given a path. The folder is made once
// and carries the process id, so parallel fuzzing processes do not overwrite each other's files.
QString write(const QString& name, const std::uint8_t* data, std::size_t size) {
    static const QString dir = [] {
        const QString d = QDir::temp().filePath(
            QStringLiteral("korv-fuzz-icon-%1").arg(static_cast<qint64>(getpid())));
        QDir().mkpath(d);
        return d;
    }();
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    // Truncating removes the tail of a longer earlier input. The file is closed when f goes out of
    // scope, before the reader is called.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

bool within(QSize s) {
    return s.width() <= ui_kit::LOGO_KEPT_SIDE && s.height() <= ui_kit::LOGO_KEPT_SIDE;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Must be set before the application object is built, which reads it; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // QPixmap needs one
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QIcon icon = ui_kit::read_icon_file(write(QStringLiteral("icon.ico"), data, size));
    const QList<QSize> sizes = icon.availableSizes();
    if (sizes.size() > ui_kit::ICON_MAX_IMAGES)
        fail("more icon images kept than the limit");
    for (const QSize& s : sizes)
        if (!within(s))
            fail("an icon image larger than a window needs");

    const QPixmap logo = ui_kit::read_logo_file(write(QStringLiteral("logo.png"), data, size));
    // A null logo is an accepted outcome; only a picture that was kept is measured.
    if (!logo.isNull() && !within(logo.size()))
        fail("a logo larger than a window needs");
    return 0;
}
