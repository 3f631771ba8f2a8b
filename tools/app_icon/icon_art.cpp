#include "tools/app_icon/icon_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ui_kit/theme.h"

namespace app_icon {

namespace {

QColor colour(const char* hex) {
    return QColor(QString::fromLatin1(hex));
}

// A plus sign centred on `c` whose arms are `len` long and `thick` wide.
QPainterPath cross_path(QPointF c, qreal len, qreal thick) {
    const qreal r = thick * 0.22;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(c.x() - thick / 2, c.y() - len / 2, thick, len), r, r);
    path.addRoundedRect(QRectF(c.x() - len / 2, c.y() - thick / 2, len, thick), r, r);
    return path.simplified();
}

} // namespace

QImage draw_app_icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size <= 0)
        return image;

    const qreal s = size;
    const bool small = size <= 24;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Tile: a rounded square, bright blue at the top, deep blue at the bottom.
    const qreal margin = small ? 0.0 : s * 0.03;
    const QRectF tile(margin, margin, s - 2 * margin, s - 2 * margin);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0.0, colour(ui_kit::theme::COL_BLUE));
    fill.setColorAt(1.0, colour(ui_kit::theme::COL_BLUE_DARK));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const qreal corner = tile.width() * 0.22;
    p.drawRoundedRect(tile, corner, corner);

    const QPointF centre = tile.center();
    if (!small) {
        // Gauge ring: a pale track with a white arc over three quarters of it.
        const qreal ring_w = s * 0.07;
        const qreal ring_r = s * 0.33;
        const QRectF ring(centre.x() - ring_r, centre.y() - ring_r, 2 * ring_r, 2 * ring_r);
        QPen track(colour(ui_kit::theme::COL_BLUE_LIGHT), ring_w, Qt::SolidLine, Qt::RoundCap);
        QColor track_colour = track.color();
        track_colour.setAlphaF(0.35f);
        track.setColor(track_colour);
        p.setBrush(Qt::NoBrush);
        p.setPen(track);
        p.drawEllipse(ring);
        p.setPen(QPen(Qt::white, ring_w, Qt::SolidLine, Qt::RoundCap));
        // Qt angles are in 1/16 degree, counter-clockwise from three o'clock.
        p.drawArc(ring, 90 * 16, -270 * 16);
    }

    const qreal len = small ? s * 0.70 : s * 0.38;
    const qreal thick = small ? s * 0.26 : s * 0.13;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(cross_path(centre, len, thick));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace app_icon
