/*
 * Draws a vertical scrollbar by hand and turns presses and drags into requests for a new top,
 * given as a fraction of the whole from 0 to 1. It does not scroll anything itself: move_to() only
 * emits top_requested, and the thumb follows once set() or the view source supplies the new range.
 * Painting, hit testing and dragging all take their measures from thumb_geometry(), so what is
 * drawn and what can be grabbed agree.
 */
#include "viewer/chapter_scrollbar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui_kit/theme.h"
#include "viewer/rounded_shape.h"

namespace viewer {

namespace {

constexpr int TRACK_INSET = 6;
constexpr int MIN_THUMB = 34;
constexpr int THUMB_WIDTH = 10;
const QColor RAIL(ui_kit::theme::VIEWER_RAIL);

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// The floor of 0.03 also covers an empty or reversed range, where last is not above first.
double visible_fraction(double first, double last) {
    return std::max(0.03, std::min(1.0, last - first));
}

// Share of the region that the thumb's travel stands for.
double scroll_span(double visible) {
    // With everything visible the span would be 0; the floor keeps the division in
    // thumb_geometry() defined.
    return std::max(0.0001, 1.0 - visible);
}

// C++ division rounds towards zero, this rounds down: -3 by 2 gives -2, not -1.
int floor_div(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

// At height 212 with a view from 0.25 to 0.5, the track runs from 6 to 206, the thumb is 50 high,
// and its top is 6 + 150 * 0.25 / 0.75 = 56.
ThumbGeometry thumb_geometry(int width, int height, double first, double last) {
    const int h = std::max(1, height);
    const int w = std::max(1, width);
    ThumbGeometry g{};
    g.track_top = TRACK_INSET;
    g.track_bottom = std::max(TRACK_INSET + 1, h - TRACK_INSET);
    g.track_h = std::max(1, g.track_bottom - g.track_top);
    const double visible = visible_fraction(first, last);
    g.thumb_h = std::max(MIN_THUMB, static_cast<int>(std::trunc(g.track_h * visible)));
    // On a short bar the minimum thumb can exceed the track: at height 30 the track is 18, so the
    // thumb shrinks from 34 to 18 and cannot move.
    g.thumb_h = std::min(g.thumb_h, g.track_h);
    const int max_y = g.track_bottom - g.thumb_h;
    int y1 = g.track_top;
    if (visible < 0.999)
        y1 = g.track_top +
             static_cast<int>(std::trunc((g.track_h - g.thumb_h) * first / scroll_span(visible)));
    g.y1 = std::max(g.track_top, std::min(max_y, y1));
    g.y2 = g.y1 + g.thumb_h;
    g.x1 = std::max(3, floor_div(w - THUMB_WIDTH, 2));
    g.x2 = std::min(w - 3, g.x1 + THUMB_WIDTH);
    return g;
}

// The inverse of thumb_geometry(), with the thumb's centre put at y. In a track from 6 to 206 with
// a quarter visible, y 131 gives (131 - 6 - 25) / 150 * 0.75 = 0.5.
double fraction_from_y(int width, int height, double first, double last, int y) {
    const ThumbGeometry g = thumb_geometry(width, height, first, last);
    const double visible = visible_fraction(first, last);
    const int movable = std::max(1, g.track_h - g.thumb_h);
    const double frac = (y - g.track_top - g.thumb_h / 2.0) / movable;
    return clamp01(frac * scroll_span(visible));
}

// Measured from where the drag began rather than from the last move, so rounding does not add up
// and the thumb does not jump to centre on the pointer. With 150 pixels of travel and a quarter
// visible, 30 pixels down adds 0.15.
double drag_fraction(int width, int height, double first, double last, double drag_start_first,
                     int drag_start_y, int y) {
    const ThumbGeometry g = thumb_geometry(width, height, first, last);
    const double visible = visible_fraction(first, last);
    const int movable = std::max(1, g.track_h - g.thumb_h);
    const double delta = static_cast<double>(y - drag_start_y) / movable * scroll_span(visible);
    return clamp01(drag_start_first + delta);
}

bool press_starts_drag(const ThumbGeometry& geometry, int y) {
    return geometry.y1 <= y && y <= geometry.y2;
}

BlueChapterScrollbar::BlueChapterScrollbar(QWidget* container, int width, QColor trough,
                                           QColor thumb, QColor thumb_active)
    : QWidget(container)
    , trough_(trough)
    , thumb_(thumb)
    , thumb_active_(thumb_active) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedWidth(width);
}

void BlueChapterScrollbar::set(double first, double last) {
    // NaN passes through clamp01() unchanged, so it is caught here and shown as a fully visible
    // region.
    if (std::isnan(first) || std::isnan(last)) {
        first_ = 0.0;
        last_ = 1.0;
    } else {
        first_ = clamp01(first);
        last_ = clamp01(last);
    }
    active_ = false;
    update();
}

void BlueChapterScrollbar::set_view_source(ViewSource source) {
    source_ = std::move(source);
    update();
}

// Once a source is set, it replaces the values stored by set().
std::pair<double, double> BlueChapterScrollbar::view() const {
    if (!source_)
        return {first_, last_};
    const auto [first, last] = source_();
    if (std::isnan(first) || std::isnan(last))
        return {0.0, 1.0};
    return {clamp01(first), clamp01(last)};
}

void BlueChapterScrollbar::set(const QString& first, const QString& last) {
    bool ok_first = false;
    bool ok_last = false;
    const double f = first.trimmed().toDouble(&ok_first);
    const double l = last.trimmed().toDouble(&ok_last);
    // One unreadable number discards both, and the NaN pair then shows the whole region as
    // visible.
    if (ok_first && ok_last)
        set(f, l);
    else
        set(std::nan(""), std::nan(""));
}

ThumbGeometry BlueChapterScrollbar::geometry_now() const {
    const auto [first, last] = view();
    return thumb_geometry(width(), height(), first, last);
}

QColor BlueChapterScrollbar::thumb_fill() const {
    // dragging_ keeps the active colour when the pointer leaves the bar or set() clears active_ in
    // mid-drag.
    return (active_ || dragging_) ? thumb_active_ : thumb_;
}

void BlueChapterScrollbar::click_or_start_drag(int y) {
    if (press_starts_drag(geometry_now(), y)) {
        dragging_ = true;
        drag_start_y_ = y;
        drag_start_first_ = first();
        active_ = true;
        update();
    } else {
        move_to(fraction_from_y(width(), height(), first(), last(), y));
    }
}

void BlueChapterScrollbar::drag_thumb(int y) {
    if (!dragging_)
        return;
    move_to(drag_fraction(width(), height(), first(), last(), drag_start_first_, drag_start_y_, y));
    // A slot that answers the request by calling set() has just cleared active_, so it is raised
    // again afterwards.
    active_ = true;
    update();
}

void BlueChapterScrollbar::stop_drag() {
    dragging_ = false;
    active_ = false;
    update();
}

void BlueChapterScrollbar::move_to(double fraction) {
    if (std::isnan(fraction))
        return;
    Q_EMIT top_requested(clamp01(fraction));
}

void BlueChapterScrollbar::paintEvent(QPaintEvent*) {
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    const ThumbGeometry g = geometry_now();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The whole widget is filled because WA_OpaquePaintEvent stops Qt from clearing it first.
    p.fillRect(QRect(0, 0, w, h), trough_);
    p.setPen(Qt::NoPen);
    p.setBrush(RAIL);
    p.drawPolygon(rounded_rect_polygon(w / 2.0 - 3, TRACK_INSET, w / 2.0 + 3, h - TRACK_INSET, 5));
    p.setBrush(thumb_fill());
    p.drawPolygon(rounded_rect_polygon(g.x1, g.y1, g.x2, g.y2, 7));
}

void BlueChapterScrollbar::mousePressEvent(QMouseEvent* event) {
    // Rounds down rather than towards zero, so that a position just above the bar, such as -0.5,
    // becomes -1 and not 0.
    if (event->button() == Qt::LeftButton)
        click_or_start_drag(static_cast<int>(std::floor(event->position().y())));
    event->accept();
}

void BlueChapterScrollbar::mouseMoveEvent(QMouseEvent* event) {
    // Move events report no single button, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton)
        drag_thumb(static_cast<int>(std::floor(event->position().y())));
    event->accept();
}

void BlueChapterScrollbar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        stop_drag();
    event->accept();
}

void BlueChapterScrollbar::enterEvent(QEnterEvent* event) {
    active_ = true;
    update();
    QWidget::enterEvent(event);
}

void BlueChapterScrollbar::leaveEvent(QEvent* event) {
    active_ = false;
    update();
    QWidget::leaveEvent(event);
}

void BlueChapterScrollbar::resizeEvent(QResizeEvent* event) {
    active_ = false;
    update();
    QWidget::resizeEvent(event);
}

} // namespace viewer
