#pragma once
// Image conversion and drawing that never wait on another thread. Qt's raster code hands
// parts of a large conversion or blend to QThreadPool::globalInstance() and waits for
// them; when the pool cannot start a thread (a machine short of memory or threads) the
// part is lost and the wait never ends. Done in pieces small enough, Qt keeps the work on
// the caller's thread.

#include <QImage>
#include <QPoint>
#include <QRectF>

class QPainter;

namespace imaging {

// Rows per piece that Qt converts without the pool: it splits from 2 × 65,536 pixels on.
int serial_conversion_rows(int width);
// Rows per piece that Qt draws without the pool: it splits from 96 spans (device rows)
// on; 32 rows stays below that up to a device pixel ratio of 2.
inline constexpr int SERIAL_DRAW_ROWS = 32;

// image.convertToFormat(format), piece by piece. A null image when either is null or the
// result cannot be allocated.
QImage convert_serially(const QImage& image, QImage::Format format);

// p.drawImage(target, image), piece by piece: each band of rows to its share of target.
void draw_image_serially(QPainter& p, const QRectF& target, const QImage& image);
// p.drawImage(at, image), piece by piece.
void draw_image_serially(QPainter& p, QPoint at, const QImage& image);

} // namespace imaging
