// Writes icon.ico (every size of the mark) and logo.png (the largest) into a folder, or
// with --hicolor the freedesktop icon theme's tree: <folder>/<N>x<N>/apps/<name>.png.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "tools/app_icon/ico_file.h"
#include "tools/app_icon/icon_art.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    // The flag counts only as the first argument with a folder after it. Removing it leaves the
    // folder at index 1 in both modes.
    const bool hicolor = args.size() == 3 && args.at(1) == QLatin1String("--hicolor");
    if (hicolor)
        args.removeAt(1);
    if (args.size() != 2) {
        err << "usage: app_icon [--hicolor] <output folder>\n";
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        err << "app_icon: cannot create " << out.path() << "\n";
        return 1;
    }

    QList<QImage> images;
    for (int size : app_icon::ICON_SIZES)
        images << app_icon::draw_app_icon(size);

    if (hicolor) {
        for (const QImage& image : images) {
            // One arg() call fills both %1 marks, so a width of 48 gives "48x48/apps".
            const QString dir = QStringLiteral("%1x%1/apps").arg(image.width());
            const QString path = out.filePath(dir + QStringLiteral("/cong-thuong-tich.png"));
            // QImage::save does not create folders, so the size's folder has to exist first.
            if (!QDir().mkpath(out.filePath(dir)) || !image.save(path, "PNG")) {
                err << "app_icon: cannot write " << path << "\n";
                return 1;
            }
        }
        return 0;
    }

    const QByteArray ico = app_icon::encode_ico(images);
    QFile ico_file(out.filePath(QStringLiteral("icon.ico")));
    // An empty result means encoding failed. It is tested before open(), which would truncate an
    // icon.ico already there.
    if (ico.isEmpty() || !ico_file.open(QIODevice::WriteOnly) ||
        ico_file.write(ico) != ico.size()) {
        err << "app_icon: cannot write " << ico_file.fileName() << "\n";
        return 1;
    }
    const QString logo = out.filePath(QStringLiteral("logo.png"));
    // Taking the last image relies on ICON_SIZES ending with its largest size, now 256.
    if (!images.last().save(logo, "PNG")) {
        err << "app_icon: cannot write " << logo << "\n";
        return 1;
    }
    return 0;
}
