/*
 * Compares conversion and drawing done piece by piece with QImage and QPainter doing the same work
 * in one call. Both tests take their source from pattern(), so a slip at the edge of a piece shows
 * as a mismatch. The conversion test also covers the null image and the size of a piece.
 */
#include "imaging/serial_image.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Drawn in ARGB32 first, since setPixel() on an indexed image takes a palette index, not a colour.
// Alpha mixes 255 with 90, so premultiplying changes some pixels.
QImage pattern(int w, int h, QImage::Format format) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         qRgba((x * 7) & 0xFF, (y * 13) & 0xFF, (x + y) & 0xFF,
                               (x * y) % 3 == 0 ? 255 : 90));
    return img.convertToFormat(format);
}

// Piece by piece gives what Qt gives in one go, for the pictures the program reads.
TEST(SerialImage, ConversionMatchesQtsOwn) {
    const struct {
        QImage::Format from;
        QImage::Format to;
        int w, h;
    } cases[] = {
        {QImage::Format_ARGB32, QImage::Format_RGBA8888_Premultiplied, 700, 500},
        {QImage::Format_RGB32, QImage::Format_RGBA8888_Premultiplied, 131073, 2},
        {QImage::Format_Indexed8, QImage::Format_RGBA8888_Premultiplied, 601, 333},
        {QImage::Format_Grayscale16, QImage::Format_ARGB32_Premultiplied, 257, 900},
        {QImage::Format_RGB888, QImage::Format_RGBA8888_Premultiplied, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        const QImage src = pattern(c.w, c.h, c.from);
        ASSERT_EQ(src.format(), c.from);
        const QImage got = imaging::convert_serially(src, c.to);
        EXPECT_EQ(got, src.convertToFormat(c.to));
    }
    EXPECT_TRUE(imaging::convert_serially(QImage(), QImage::Format_ARGB32).isNull());
    // For rows of 700 pixels this allows 94 to 187 rows: 93 * 700 = 65100 is too few, 188 * 700 =
    // 131600 too many.
    EXPECT_GE(imaging::serial_conversion_rows(700) * 700, 65536);
    EXPECT_LT(imaging::serial_conversion_rows(700) * 700, 2 * 65536);
}

TEST(SerialImage, DrawingMatchesQtsOwn) {
    const QImage src = pattern(300, 250, QImage::Format_RGB888);
    // The second target is half the source's size, so scaled drawing is compared too.
    for (const QRectF& target : {QRectF(7, 5, 300, 250), QRectF(0, 0, 150, 125)}) {
        QImage whole(320, 270, QImage::Format_ARGB32_Premultiplied);
        QImage banded = whole;
        whole.fill(Qt::white);
        banded.fill(Qt::white);
        {
            QPainter p(&whole);
            p.drawImage(target, src);
        }
        {
            QPainter p(&banded);
            imaging::draw_image_serially(p, target, src);
        }
        EXPECT_EQ(banded, whole) << target.width();
    }
}

} // namespace
