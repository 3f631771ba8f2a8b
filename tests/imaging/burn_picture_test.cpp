/*
 * Checks how a burn picture is read from disk and how it is refused. Real files are made in a
 * temporary folder and read through load_burn_picture and shared_burn_picture, which must agree on
 * whether a refused file counts as missing and on the reason given. A second test compares the
 * form kept for resampling with the plain read of the same file.
 */
#include "imaging/burn_picture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include "files/file_probe.h"

namespace {

// Only a file that is not there counts as missing: the card says so in its own words,
// every other refusal shows the reason.
TEST(BurnPicture, OnlyAnAbsentFileIsMissing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("bong.png"));
    QImage picture(40, 30, QImage::Format_ARGB32);
    // Half transparent, so the saved PNG has an alpha channel and the resampling read further down
    // yields the four-byte format.
    picture.fill(qRgba(200, 100, 50, 128));
    ASSERT_TRUE(picture.save(png));
    const QString folder = dir.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkdir(folder));
#ifndef _WIN32
    // Opening a named pipe for reading can block until something opens it for writing, so it has
    // to be refused by its kind before it is opened; otherwise the test would hang.
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
#endif
    const QString junk = dir.filePath(QStringLiteral("junk.png"));
    {
        // The inner scope closes the file, so its bytes are written out before anything loads it.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }

    const struct {
        QString path;
        bool missing;
        QString reason; // empty: any reason will do, but one must be given
    } refused[] = {
        {dir.filePath(QStringLiteral("none.png")), true,
         files::file_kind_reason(files::FileKind::Missing)},
        {folder, false, files::file_kind_reason(files::FileKind::NotRegular)},
#ifndef _WIN32
        {fifo, false, files::file_kind_reason(files::FileKind::NotRegular)},
#endif
        {junk, false, QString()},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        // The verdict must not depend on the form asked for, so a refused path is read both ways.
        for (const bool resampled : {false, true}) {
            const imaging::BurnPicture loaded = imaging::load_burn_picture(c.path, resampled);
            EXPECT_FALSE(loaded);
            EXPECT_EQ(loaded.missing(), c.missing);
            EXPECT_FALSE(loaded.reason().isEmpty());
            if (!c.reason.isEmpty()) {
                EXPECT_EQ(loaded.reason(), c.reason);
            }
            // The shared loader has to pass on the same verdict and the same wording as the direct
            // one.
            const imaging::SharedBurnPicture shared =
                imaging::shared_burn_picture(c.path, resampled);
            EXPECT_FALSE(shared);
            EXPECT_EQ(shared.missing(), c.missing);
            EXPECT_EQ(shared.reason(), loaded.reason());
        }
    }

    const imaging::BurnPicture plain = imaging::load_burn_picture(png, false);
    ASSERT_TRUE(plain) << plain.reason().toStdString();
    EXPECT_FALSE(plain.missing());
    EXPECT_EQ(plain->size(), QSize(40, 30));
    const imaging::BurnPicture resampled = imaging::load_burn_picture(png, true);
    ASSERT_TRUE(resampled) << resampled.reason().toStdString();
    EXPECT_EQ(resampled->format(), QImage::Format_RGBA8888_Premultiplied);
    const imaging::SharedBurnPicture shared = imaging::shared_burn_picture(png, true);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared.value()->size(), QSize(40, 30));
}

// Read for resampling, an opaque picture takes three bytes a pixel and one with an alpha
// channel four, premultiplied; both hold the pixels the decoder gave.
TEST(BurnPicture, ResamplingFormKeepsOpaquePicturesInThreeBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QImage::Format saved;
        QImage::Format kept;
    } cases[] = {
        {QImage::Format_RGB32, QImage::Format_RGB888},
        {QImage::Format_ARGB32, QImage::Format_RGBA8888_Premultiplied},
    };
    for (const Case& c : cases) {
        // The format number in the name keeps the two cases in separate files.
        const QString png = dir.filePath(QStringLiteral("bong%1.png").arg(int(c.saved)));
        // At 23 × 17 red reaches 22 · 11 = 242 and green 16 · 15 = 240, both within a byte; blue
        // would reach 352 and is wrapped. Alpha runs from 40 to 62 in the translucent case.
        QImage picture(23, 17, c.saved);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgba(x * 11, y * 15, (x * y) % 256,
                                             c.saved == QImage::Format_RGB32 ? 255 : 40 + x));
        ASSERT_TRUE(picture.save(png));
        const imaging::BurnPicture plain = imaging::load_burn_picture(png, false);
        const imaging::BurnPicture resampled = imaging::load_burn_picture(png, true);
        ASSERT_TRUE(plain && resampled);
        EXPECT_EQ(resampled->format(), c.kept);
        // Both are brought to one common format, since images in different formats do not compare
        // equal.
        EXPECT_EQ(resampled->convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  plain->convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

} // namespace
