/*
 * Draws a picture of two body figures and lets mouse and keyboard tick regions on it. The
 * constructor takes the shared picture as runs or as an image, or else keeps a message to show
 * instead. Region shapes and hit tests use picture pixels; picture_target places the panel in the
 * widget, and painting, widget_point and chart_point all derive their mapping from it. Clicks and
 * keys end in set_ticked, which repaints, refreshes the accessible description and emits
 * ticks_changed only on a real change.
 */
#include "rate_cards/burn_tick_chart.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "imaging/burn_picture.h"
#include "imaging/image_threads.h"
#include "rules/burn_figure.h"
#include "files/resource_paths.h"
#include "ui_kit/theme.h"

namespace rate_cards {

namespace {

// The figures' panel of bong.png, in picture pixels.
const QRectF FIGURES(30, 160, 1000, 860);

// The spoken state of one region, used as the accessible description. The index is not checked
// here, so it must be a valid one.
QString region_state(int region, bool ticked) {
    const rules::ChartRegion r = rules::chart_regions()[static_cast<std::size_t>(region)];
    return rules::chart_region_name(r) +
           (ticked ? QStringLiteral(": đã đánh dấu") : QStringLiteral(": chưa đánh dấu"));
}

} // namespace

BurnTickChart::BurnTickChart(QWidget* parent, const QString& image_path)
    : QWidget(parent) {
    setObjectName(QStringLiteral("burn_tick_chart"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Hình đánh dấu vùng bỏng"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QString path = image_path.isEmpty() ? files::resource_path(imaging::BURN_PICTURE_NAME) : image_path;
    // The pixels the burn card and its viewer decoded already, in the form they use.
    const imaging::SharedBurnRuns runs = imaging::image_library_available
                                             ? imaging::shared_burn_runs(path)
                                             : imaging::SharedBurnRuns(nullptr);
    // Three outcomes: a failure or existing runs are settled in this block, while success with a
    // null pointer means there are no runs and goes on to the full picture below.
    if (!runs.ok() || runs.value()) {
        if (runs.ok() && (*runs)->width == rules::CHART_SIDE &&
            (*runs)->height == rules::CHART_SIDE) {
            runs_ = *runs;
        } else {
            // An empty reason selects the text for a missing picture; a reason given is put into
            // the text for an unreadable one.
            missing_ = runs.ok() ? imaging::burn_unreadable_text(
                                       QStringLiteral("kích thước ảnh không đúng"))
                                 : (runs.reason().isEmpty()
                                        ? imaging::BURN_MISSING_TEXT
                                        : imaging::burn_unreadable_text(runs.reason()));
        }
        describe_current();
        return;
    }
    const imaging::SharedBurnPicture picture =
        imaging::shared_burn_picture(path, imaging::image_library_available);
    if (picture.ok() && (*picture)->width() == rules::CHART_SIDE &&
        (*picture)->height() == rules::CHART_SIDE) {
        picture_ = *picture;
        const QRect r = FIGURES.toRect();
        // The view starts at the panel's top left pixel, 30 x 4 = 120 bytes into row 160 at 32
        // bits, and keeps the whole picture's stride so that each row lines up. It does not own
        // the pixels: picture_ must stay alive as long as figures_ does.
        if (picture_->depth() == 32 || picture_->depth() == 24) {
            // A read-only view into the shared pixels, not a copy.
            figures_ = QImage(picture_->constScanLine(r.y()) + r.x() * (picture_->depth() / 8),
                              r.width(), r.height(), picture_->bytesPerLine(),
                              picture_->format());
        } else {
            // Other depths are copied, because a bare view would lose an indexed image's colour
            // table and pixels smaller than a byte have no whole byte offset.
            figures_ = picture_->copy(r);
        }
    } else {
        missing_ =
            picture.ok()
                ? imaging::burn_unreadable_text(QStringLiteral("kích thước ảnh không đúng"))
                : (picture.reason().isEmpty() ? imaging::BURN_MISSING_TEXT
                                              : imaging::burn_unreadable_text(picture.reason()));
    }
    describe_current();
}

QSize BurnTickChart::sizeHint() const {
    // Half the panel's 1000 x 860, so the figures fill the widget without margins; the minimum
    // size keeps the same ratio.
    return {500, 430};
}

QSize BurnTickChart::minimumSizeHint() const {
    return {300, 258};
}

void BurnTickChart::set_ticked(int region, bool ticked) {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value
    // and is caught as well.
    bool& slot = ticked_.at(static_cast<std::size_t>(region));
    if (slot == ticked)
        return;
    slot = ticked;
    // The description speaks of the current region only, so a change elsewhere leaves it alone.
    if (region == current_)
        describe_current();
    update();
    Q_EMIT ticks_changed();
}

// Emits one signal for the whole clearing rather than one per region, and none when nothing was
// ticked. The current region stays where it is.
void BurnTickChart::clear_ticks() {
    if (ticked_ == decltype(ticked_){})
        return;
    ticked_.fill(false);
    describe_current();
    update();
    Q_EMIT ticks_changed();
}

void BurnTickChart::set_current_region(int region) {
    // Wraps at both ends: -1 becomes the last region, and CHART_REGION_COUNT becomes 0.
    current_ = (region % rules::CHART_REGION_COUNT + rules::CHART_REGION_COUNT) %
               rules::CHART_REGION_COUNT;
    describe_current();
    update();
}

void BurnTickChart::toggle(int region) {
    set_ticked(region, !is_ticked(region));
}

void BurnTickChart::describe_current() {
    setAccessibleDescription(region_state(current_, is_ticked(current_)));
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// The largest rectangle of the panel's proportions that fits, centred: a 500 x 500 widget gives
// 500 x 430 with its top at 35.
QRectF BurnTickChart::picture_target() const {
    QSizeF size = FIGURES.size();
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(QRectF(rect()).center());
    return target;
}

QPointF BurnTickChart::widget_point(int region) const {
    const QPointF at =
        rules::chart_region_label(rules::chart_regions()[static_cast<std::size_t>(region)]);
    const QRectF target = picture_target();
    const double k = target.width() / FIGURES.width();
    // With the panel drawn at half size from the widget's corner, picture point (530, 590) lands
    // on (250, 215). chart_point is the inverse and must change along with this.
    return target.topLeft() + (at - FIGURES.topLeft()) * k;
}

QPointF BurnTickChart::chart_point(QPointF widget_point) const {
    const QRectF target = picture_target();
    const double k = FIGURES.width() / target.width();
    return FIGURES.topLeft() + (widget_point - target.topLeft()) * k;
}

void BurnTickChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only dropped here; the next paint scales it anew, so several resizes before a paint cost one
    // scaling.
    scaled_ = QPixmap();
}

void BurnTickChart::paintEvent(QPaintEvent*) {
    using namespace ui_kit::theme;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (figures_.isNull() && !runs_) {
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, missing_);
        return;
    }
    const QRectF target = picture_target();
    const qreal dpr = devicePixelRatioF();
    if (scaled_.isNull()) {
        // Scaled to device pixels to stay sharp: a 500 x 430 target at ratio 2 needs 1000 x 860.
        // Setting the ratio on the pixmap afterwards makes it draw at 500 x 430 again.
        const QSize px = (target.size() * dpr).toSize();
        const QImage figures = runs_ ? runs_->to_image(FIGURES.toRect()) : figures_;
        scaled_ = QPixmap::fromImage(
            figures.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(dpr);
    }
    p.drawPixmap(target.topLeft(), scaled_);

    p.setRenderHint(QPainter::Antialiasing);
    const double k = target.width() / FIGURES.width();
    // Points pass through these in reverse: the panel's origin is taken off, then the scale
    // applied, then the target's corner added. Region paths can so be drawn in picture pixels, and
    // pen widths scale with them.
    p.translate(target.topLeft());
    p.scale(k, k);
    p.translate(-FIGURES.topLeft());
    const auto& regions = rules::chart_regions();
    for (int i = 0; i < rules::CHART_REGION_COUNT; ++i) {
        if (!is_ticked(i))
            continue;
        p.setPen(QPen(QColor(QLatin1String(COL_TICK_OUTLINE)), 3));
        QColor fill{QLatin1String(COL_TICK_FILL)};
        fill.setAlpha(TICK_FILL_ALPHA);
        p.setBrush(fill);
        p.drawPath(rules::chart_region_path(regions[static_cast<std::size_t>(i)]));
    }
    // Drawn last so that the dashed outline lies over the shading of ticked regions.
    if (hasFocus()) {
        p.setPen(QPen(QColor(QLatin1String(COL_TICK_CURRENT)), 4, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPath(rules::chart_region_path(regions[static_cast<std::size_t>(current_)]));
    }
}

void BurnTickChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || (figures_.isNull() && !runs_)) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int region = rules::chart_region_at(chart_point(event->position()));
    if (region < 0)
        return;
    // The region becomes current before it is toggled, so set_ticked also refreshes the
    // description and the arrow keys go on from the clicked place.
    set_current_region(region);
    toggle(region);
}

void BurnTickChart::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        set_current_region(current_ + 1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        set_current_region(current_ - 1);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        toggle(current_);
        return;
    default:
        // Keys not used here go to the base class, which ignores them so that the parent can have
        // them.
        QWidget::keyPressEvent(event);
    }
}

} // namespace rate_cards
