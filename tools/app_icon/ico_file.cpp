/*
 * Packs images into the byte layout of a Windows icon: a 6-byte header, one 16-byte directory
 * entry per image, then the PNG data in the same order. encode_ico compresses every image before
 * writing anything, because each entry must state the length and absolute offset of its data. The
 * helpers append integers low byte first, as the format requires.
 */
#include "tools/app_icon/ico_file.h"

#include <QBuffer>

namespace app_icon {

namespace {

void put_u16(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

void put_u32(QByteArray& out, qsizetype v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((v >> shift) & 0xff));
}

// The directory stores a side of 256 as 0.
char side_byte(int side) {
    return static_cast<char>(side == 256 ? 0 : side);
}

} // namespace

QByteArray encode_ico(const QList<QImage>& images) {
    if (images.isEmpty() || images.size() > 0xffff)
        return {};

    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        if (image.isNull() || image.width() > 256 || image.height() > 256)
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            return {};
        pngs << png;
    }

    constexpr int header_size = 6;
    constexpr int entry_size = 16;
    QByteArray out;
    put_u16(out, 0); // reserved
    put_u16(out, 1); // type: icon
    put_u16(out, static_cast<int>(images.size()));

    // Offsets count from the start of the output, so the first PNG begins right after the
    // directory: 7 images give 6 + 16 * 7 = 118.
    qsizetype offset = header_size + entry_size * images.size();
    for (qsizetype i = 0; i < images.size(); ++i) {
        out.append(side_byte(images[i].width()));
        out.append(side_byte(images[i].height()));
        out.append('\0'); // no palette
        out.append('\0'); // reserved
        put_u16(out, 1);  // colour planes
        put_u16(out, 32); // bits per pixel
        put_u32(out, pngs[i].size());
        put_u32(out, offset);
        offset += pngs[i].size();
    }
    for (const QByteArray& png : pngs)
        out.append(png);
    return out;
}

} // namespace app_icon
