// Fuzzes the burn chart's loading path: the bytes are written as bong.png and read as the
// card reads it, then resized by the Lanczos resampler. A refusal must carry a reason; a
// picture must be opaque RGB or premultiplied RGBA within the size limits; the resampled
// picture must have the asked size and no colour above its alpha.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "imaging/burn_picture.h"
#include "imaging/lanczos.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "burn-picture finding: %s\n", what);
    std::abort();
}

const QString& picture_path() {
    static const QString path = [] {
        const QString dir = QDir::temp().filePath(
            QStringLiteral("korv-fuzz-burn-%1").arg(static_cast<qint64>(getpid())));
        QDir().mkpath(dir);
        return QDir(dir).filePath(QStringLiteral("bong.png"));
    }();
    return path;
}

void check_premultiplied(const QImage& img) {
    for (int y = 0; y < img.height(); ++y) {
        const std::uint8_t* row = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            const std::uint8_t* px = row + 4 * x;
            if (px[0] > px[3] || px[1] > px[3] || px[2] > px[3])
                fail("a colour above its alpha");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile f(picture_path());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // The size of the render follows from the input, so any file reaches both shrinking
    // and enlarging.
    const int w = 1 + static_cast<int>(size % 97);
    const int h = 1 + static_cast<int>((size / 97) % 89);

    for (const bool resampled : {true, false}) {
        const imaging::BurnPicture picture =
            imaging::load_burn_picture(picture_path(), resampled);
        if (!picture.ok()) {
            if (picture.reason().trimmed().isEmpty())
                fail("refused without a reason");
            if (picture.missing())
                fail("a file that is there counts as missing");
            continue;
        }
        const QImage& img = picture.value();
        if (img.width() > imaging::BURN_MAX_SIDE || img.height() > imaging::BURN_MAX_SIDE)
            fail("a picture above the side limit was read");
        if (qint64{img.width()} * img.height() * 4 > qint64{imaging::BURN_MAX_MIB} << 20)
            fail("a picture above the memory limit was read");
        if (!resampled)
            continue;
        // Three bytes a pixel when opaque, premultiplied RGBA otherwise.
        const QImage::Format expected = img.hasAlphaChannel()
                                            ? QImage::Format_RGBA8888_Premultiplied
                                            : QImage::Format_RGB888;
        if (img.format() != expected)
            fail("neither opaque RGB nor premultiplied RGBA");
        const QImage out = imaging::lanczos_resize(img, w, h, 1);
        if (out.isNull())
            fail("a small render failed");
        if (out.size() != QSize(w, h))
            fail("the render has the wrong size");
        check_premultiplied(out);
    }
    return 0;
}
