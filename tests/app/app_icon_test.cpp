/*
 * Checks the icon encoder and the icon files shipped with the program. Solid-colour images are
 * encoded to .ico bytes, whose directory is read field by field and which Qt's own reader then
 * decodes, so a mistake in the layout shows by two separate routes. Input that cannot be encoded
 * must give empty bytes. The last test finds the shipped icon and logo beside the executable and
 * compares the logo pixel by pixel with what the drawing code gives now.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "files/resource_paths.h"
#include "tools/app_icon/ico_file.h"
#include "tools/app_icon/icon_art.h"

namespace {

QImage filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Every image Qt's own .ico reader finds in the bytes.
QList<QImage> read_ico(const QByteArray& bytes) {
    // Declared before the reader, which only points to it, and opened before the first read.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QList<QImage> images;
    // Reads before it jumps, as the reader starts on the first image. A failed read ends the loop
    // with the images found so far, so a damaged entry shows as a list that is too short.
    do {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        images << image;
    } while (reader.jumpToNextImage());
    return images;
}

// Any offset will do, aligned or not, but nothing here checks that the bytes lie inside the array:
// callers assert the size first.
quint16 u16_at(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32_at(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

TEST(IcoFile, WritesADirectoryOfPngEntriesThatQtReadsBack) {
    const QList<QImage> images = {filled(16, 16, Qt::red), filled(48, 32, Qt::green),
                                  filled(256, 256, QColor(0, 0, 255, 128))};
    const QByteArray ico = app_icon::encode_ico(images);
    // A 6-byte header and three 16-byte entries make 54 bytes. Asserted, because the reads below
    // are unchecked.
    ASSERT_GE(ico.size(), 6 + 3 * 16);

    // The header holds a reserved 0, the type (1 is an icon, 2 a cursor) and the number of images.
    EXPECT_EQ(u16_at(ico, 0), 0);
    EXPECT_EQ(u16_at(ico, 2), 1);
    EXPECT_EQ(u16_at(ico, 4), 3);
    // The images must lie back to back in directory order: the first at byte 54, each next one
    // where the last ended, the final one ending the file.
    quint32 expected_offset = 6 + 3 * 16;
    for (int i = 0; i < 3; ++i) {
        const qsizetype entry = 6 + 16 * i;
        // A side of 256 is stored as 0.
        EXPECT_EQ(static_cast<quint8>(ico[entry]), images[i].width() % 256) << i;
        EXPECT_EQ(static_cast<quint8>(ico[entry + 1]), images[i].height() % 256) << i;
        EXPECT_EQ(u16_at(ico, entry + 6), 32) << i;
        const quint32 size = u32_at(ico, entry + 8);
        const quint32 offset = u32_at(ico, entry + 12);
        EXPECT_EQ(offset, expected_offset) << i;
        // Widened before adding, since the sum of two 32-bit values could wrap.
        ASSERT_LE(qsizetype(offset) + qsizetype(size), ico.size()) << i;
        EXPECT_TRUE(ico.mid(offset, 8).startsWith("\x89PNG\r\n\x1a\n")) << i;
        expected_offset += size;
    }
    EXPECT_EQ(qsizetype(expected_offset), ico.size());

    const QList<QImage> back = read_ico(ico);
    ASSERT_EQ(back.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].size(), images[i].size()) << i;
        // The third image is half transparent, so this also proves that alpha survives the round
        // trip.
        EXPECT_EQ(back[i].pixelColor(5, 5), images[i].pixelColor(5, 5)) << i;
    }
}

// One bad image refuses the whole list: a good one beside a null one still gives no bytes. 257 is
// the first side too long.
TEST(IcoFile, RefusesWhatAnIcoCannotHold) {
    const std::vector<std::pair<const char*, QList<QImage>>> cases = {
        {"no image", {}},
        {"a null image", {filled(16, 16, Qt::red), QImage()}},
        {"wider than 256", {filled(257, 16, Qt::red)}},
        {"taller than 256", {filled(16, 300, Qt::red)}},
    };
    for (const auto& [name, images] : cases)
        EXPECT_TRUE(app_icon::encode_ico(images).isEmpty()) << name;
}

// The files committed under resources/runtime, as copied beside the test binary.
TEST(ShippedIcon, IcoHoldsEverySizeAndLogoIsTheCurrentArt) {
    const QStringList beside_exe = {files::app_base_dir()};
    const QString ico_path = files::find_first_resource(files::ICON_FILE_NAMES, beside_exe);
    const QString logo_path = files::find_first_resource(files::LOGO_FILE_NAMES, beside_exe);
    ASSERT_TRUE(ico_path.endsWith(QStringLiteral("/icon.ico"))) << ico_path.toStdString();
    ASSERT_TRUE(logo_path.endsWith(QStringLiteral("/logo.png"))) << logo_path.toStdString();

    QFile ico_file(ico_path);
    ASSERT_TRUE(ico_file.open(QIODevice::ReadOnly));
    QList<int> sides;
    for (const QImage& image : read_ico(ico_file.readAll())) {
        EXPECT_EQ(image.width(), image.height());
        sides << image.width();
    }
    // The order counts as well as the sizes.
    EXPECT_EQ(sides, app_icon::ICON_SIZES);

    // A drawing change without regenerating the committed files shows up here.
    const QImage logo = QImage(logo_path).convertToFormat(QImage::Format_ARGB32);
    const QImage art = app_icon::draw_app_icon(256);
    ASSERT_EQ(logo.size(), QSize(256, 256));
    EXPECT_TRUE(logo.hasAlphaChannel());
    // The largest difference in any single channel. A red of 200 against 203 makes it 3, which
    // fails; up to 2 passes.
    int worst = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb a = logo.pixel(x, y);
            const QRgb b = art.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    EXPECT_LE(worst, 2) << "regenerate with: app_icon resources/runtime";
}

} // namespace
