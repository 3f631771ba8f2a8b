/*
 * Converts and draws pictures in bands of rows, so that one call to Qt handles a limited number of
 * them. The conversion allocates the whole result first and copies each converted band into its
 * place, while drawing gives each band the matching slice of the target. Both drawing overloads
 * meet in the one that takes a rectangle.
 */
#include "imaging/serial_image.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace imaging {

int serial_conversion_rows(int width) {
    // A width of 1,000 gives 131 rows, or 131,000 pixels; a width above 131,071 still gets one
    // row, so the caller's loop moves on.
    return std::max(1, (2 * 65536 - 1) / std::max(1, width));
}

QImage convert_serially(const QImage& image, QImage::Format format) {
    if (image.isNull())
        return {};
    if (image.format() == format)
        return image;
    QImage out(image.size(), format);
    if (out.isNull())
        return {};
    const int w = image.width();
    const int step = serial_conversion_rows(w);
    for (int y = 0; y < image.height(); y += step) {
        const int rows = std::min(step, image.height() - y);
        // A view on the source rows, without copying them.
        QImage piece(image.constScanLine(y), w, rows, image.bytesPerLine(), image.format());
        // A view made from raw bytes has no colour table, and an indexed image would lose its
        // colours without one.
        if (!image.colorTable().isEmpty())
            piece.setColorTable(image.colorTable());
        const QImage converted = piece.convertToFormat(format);
        if (converted.isNull())
            return {};
        // The shorter stride keeps each copy inside both rows.
        const auto line =
            static_cast<std::size_t>(std::min(converted.bytesPerLine(), out.bytesPerLine()));
        for (int r = 0; r < rows; ++r)
            std::memcpy(out.scanLine(y + r), converted.constScanLine(r), line);
    }
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

void draw_image_serially(QPainter& p, const QRectF& target, const QImage& image) {
    if (image.isNull())
        return;
    const double scale_y = target.height() / image.height();
    for (int y = 0; y < image.height(); y += SERIAL_DRAW_ROWS) {
        const int rows = std::min(SERIAL_DRAW_ROWS, image.height() - y);
        p.drawImage(QRectF(target.x(), target.y() + y * scale_y, target.width(), rows * scale_y),
                    image, QRectF(0, y, image.width(), rows));
    }
}

void draw_image_serially(QPainter& p, QPoint at, const QImage& image) {
    draw_image_serially(p, QRectF(at, QSizeF(image.size()) / image.devicePixelRatio()), image);
}

} // namespace imaging
