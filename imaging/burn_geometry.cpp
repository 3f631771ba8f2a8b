/*
 * Works out the size and place of the burn picture on its canvas and of the viewer window on the
 * screen, and maps wheel and key input to viewer actions. Zoom is relative to the fitted size, so
 * a new canvas size changes the scale while the zoom stays. Nothing is stored here: the caller
 * keeps the zoom, steps it within the limits and passes it to the render geometry.
 */
#include "imaging/burn_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/window_fit.h"

namespace imaging {

namespace {

int trunc_int(double v) {
    return static_cast<int>(v); // toward zero
}

int floor_half(int v) {
    return static_cast<int>(std::floor(v / 2.0));
}

} // namespace

BurnRender burn_render_geometry(QSize picture, QSize canvas, double zoom,
                                const BurnViewLimits& limits, bool resampled) {
    BurnRender r;
    r.label = burn_zoom_label(zoom);
    const int w0 = picture.width();
    const int h0 = picture.height();
    // An empty picture returns with its label set, before its sides are used as divisors.
    if (w0 <= 0 || h0 <= 0)
        return r;
    const int cw = std::max(canvas.width(), limits.min_canvas);
    const int ch = std::max(canvas.height(), limits.min_canvas);
    r.fit_scale =
        std::min(static_cast<double>(cw) / w0, static_cast<double>(ch) / h0) * BURN_FIT_MARGIN;
    // The lower bound is applied last, so it wins if the two bounds ever cross.
    r.scale = std::max(BURN_MIN_SCALE, std::min(limits.max_scale, r.fit_scale * zoom));
    int nw = std::max(1, trunc_int(w0 * r.scale));
    int nh = std::max(1, trunc_int(h0 * r.scale));
    // Without resampling the picture keeps its own pixel size, while the scale still reports what
    // the zoom asks for.
    if (!resampled) {
        nw = w0;
        nh = h0;
    }
    r.size = QSize(nw, nh);
    // On a canvas 800 wide, a picture of 500 starts at 150. One of 1000 starts at 0, and the
    // region grows to 1000 so that all of it can be scrolled to.
    r.pos = QPoint(std::max(floor_half(cw - nw), 0), std::max(floor_half(ch - nh), 0));
    r.region = QSize(std::max(nw, cw), std::max(nh, ch));
    return r;
}

double burn_zoom_in(double zoom, const BurnViewLimits& limits) {
    return std::min(zoom * BURN_ZOOM_STEP, limits.max_zoom);
}

double burn_zoom_out(double zoom, const BurnViewLimits& limits) {
    return std::max(zoom / BURN_ZOOM_STEP, limits.min_zoom);
}

QString burn_zoom_label(double zoom) {
    return QString::number(trunc_int(zoom * 100.0)) + QLatin1Char('%');
}

bool burn_wheel_zooms(Qt::KeyboardModifiers mods, bool mac_keys) {
    if (mods.testFlag(Qt::ControlModifier))
        return true;
    // On macOS Qt reports the Command key as Control and the Control key as Meta, so both zoom
    // there.
    return mac_keys && mods.testFlag(Qt::MetaModifier);
}

bool burn_wheel_zooms(Qt::KeyboardModifiers mods) {
#ifdef Q_OS_MACOS
    return burn_wheel_zooms(mods, true);
#else
    return burn_wheel_zooms(mods, false);
#endif
}

int burn_wheel_scroll_pixels(int visible_height) {
    return trunc_int(3 * 0.1 * std::max(visible_height, 0));
}

BurnKey burn_viewer_key(int key, const QString& text) {
    if (key == Qt::Key_Escape)
        return BurnKey::Close;
    if (text == QLatin1String("+"))
        return BurnKey::ZoomIn;
    if (text == QLatin1String("-"))
        return BurnKey::ZoomOut;
    // The typed character decides first; the key code counts only when the event carries no
    // printable text.
    if (text.isEmpty() || !text.at(0).isPrint()) {
        if (key == Qt::Key_Plus)
            return BurnKey::ZoomIn;
        if (key == Qt::Key_Minus)
            return BurnKey::ZoomOut;
    }
    return BurnKey::None;
}

QRect burn_viewer_geometry(QSize screen) {
    const int sw = screen.width();
    const int sh = screen.height();
    // A 1920 by 1080 screen gives 842, placed at 539, 119.
    const int side = std::min(std::max(780, trunc_int(std::min(sw, sh) * 0.78)), 980);
    return QRect(std::max(floor_half(sw - side), 0), std::max(floor_half(sh - side), 0), side,
                 side);
}

// Centres on the full screen, then shrinks the square to the available room and fits it in. The
// translation matters on a screen whose origin is not 0, 0.
QRect burn_viewer_geometry(const QRect& screen, const QRect& available) {
    const QRect design = burn_viewer_geometry(screen.size()).translated(screen.topLeft());
    const QSize room = imaging::largest_client(available.size());
    const int side = std::min({design.width(), room.width(), room.height()});
    return imaging::fit_window_rect(QRect(design.topLeft(), QSize(side, side)), available);
}

QString geometry_text(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace imaging
