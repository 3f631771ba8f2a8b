#pragma once
// Icon files built in memory for the tests and benchmarks of the window art.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace korv_test {

// An .ico whose `count` entries all point at one PNG of `png_side` pixels; entry i claims
// side 1 + i % 255.
inline QByteArray ico_with_entries(int count, int png_side) {
    QImage img(png_side, png_side, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    QByteArray ico;
    const auto u16 = [&](int v) {
        ico.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
    };
    const auto u32 = [&](qint64 v) {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>((v >> 16) & 0xFFFF));
    };
    u16(0);
    u16(1);
    u16(count);
    const qint64 data_at = 6 + 16LL * count;
    for (int i = 0; i < count; ++i) {
        const int side = 1 + i % 255;
        ico.append(static_cast<char>(side)).append(static_cast<char>(side));
        ico.append('\0').append('\0');
        u16(1);
        u16(32);
        u32(png.size());
        u32(data_at);
    }
    return ico + png;
}

} // namespace korv_test
