#include "formulas/burn_picture_view.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

#include "imaging/burn_picture.h"
#include "ui_kit/card_style.h"
#include "imaging/fonts.h"
#include "ui_kit/theme.h"
#include "imaging/serial_image.h"

namespace formulas {

namespace {

// The canvas paints whatever its view tells it to; all input goes through the view's filter.
class Canvas : public QWidget {
public:
    Canvas(QWidget* parent, std::function<void()> paint)
        : QWidget(parent)
        , paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override { paint_(); }

private:
    std::function<void()> paint_;
};

} // namespace

BurnPictureView::BurnPictureView(QWidget* parent, const imaging::BurnViewLimits& limits)
    : QFrame(parent)
    , limits_(limits) {
    setObjectName(QStringLiteral("burn_viewer_frame"));
    ui_kit::set_card_role(this, "box");

    canvas_ = new Canvas(this, [this] { paint_canvas(); });
    canvas_->setObjectName(QStringLiteral("burn_canvas"));
    canvas_->setMouseTracking(false);
    canvas_->installEventFilter(this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    ui_kit::set_card_role(vbar_, "scroll");
    ui_kit::set_card_role(hbar_, "scroll");
    for (QScrollBar* bar : {vbar_, hbar_}) {
        bar->setRange(0, 0);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, &BurnPictureView::scrolled);
    }

    // The vertical bar spans the frame's full height, the horizontal one only the canvas.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(canvas_, 0, 0);
    grid->addWidget(vbar_, 0, 1, 2, 1);
    grid->addWidget(hbar_, 1, 0);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);

    render_after_ = new QTimer(this);
    render_after_->setSingleShot(true);
    render_after_->setInterval(imaging::BURN_DEBOUNCE_MS);
    connect(render_after_, &QTimer::timeout, this, &BurnPictureView::render);
}

void BurnPictureView::set_picture(std::shared_ptr<const QImage> picture, bool resampled) {
    shared_ = std::move(picture);
    base_ = shared_ ? *shared_ : QImage();
    runs_.reset();
    resampled_ = resampled;
    // Not the debounce timer: this one is never cancelled by a resize.
    QTimer::singleShot(limits_.first_render_ms, this, &BurnPictureView::render);
}

std::optional<files::Failure> BurnPictureView::open_picture(const QString& path, bool resampled) {
    if (resampled) {
        imaging::SharedBurnRuns runs = imaging::shared_burn_runs(path);
        if (!runs)
            return files::Failure{runs.reason(), runs.missing()};
        if (runs.value()) {
            set_picture(std::move(runs).value());
            return std::nullopt;
        }
    }
    imaging::SharedBurnPicture picture = imaging::shared_burn_picture(path, resampled);
    if (!picture)
        return files::Failure{picture.reason(), picture.missing()};
    set_picture(std::move(picture).value(), resampled);
    return std::nullopt;
}

void BurnPictureView::set_picture(std::shared_ptr<const imaging::PixelRuns> picture) {
    shared_.reset();
    base_ = QImage();
    runs_ = std::move(picture);
    resampled_ = true;
    // Not the debounce timer: this one is never cancelled by a resize.
    QTimer::singleShot(limits_.first_render_ms, this, &BurnPictureView::render);
}

void BurnPictureView::show_message(const QString& text, QPoint at, const QFont& font,
                                   int wrap_width) {
    message_ = text;
    message_pos_ = at;
    message_font_ = font;
    message_wrap_ = wrap_width;
    canvas_->update();
}

bool BurnPictureView::render_pending() const {
    return render_after_->isActive();
}

QSize BurnPictureView::canvas_size() const {
    return canvas_->size();
}

QPoint BurnPictureView::scroll_offset() const {
    return {hbar_->value(), vbar_->value()};
}

imaging::BurnRender BurnPictureView::geometry() const {
    return burn_render_geometry(base_size(), canvas_size(), zoom_, limits_, resampled_);
}

QRect BurnPictureView::visible_device() const {
    const QRect logical = QRect(scroll_offset() - photo_pos_, canvas_size())
                              .intersected(QRect(QPoint(0, 0), photo_size_));
    if (logical.isEmpty())
        return {};
    const QPoint a(static_cast<int>(std::floor(logical.left() * ratio_)),
                   static_cast<int>(std::floor(logical.top() * ratio_)));
    const QPoint b(static_cast<int>(std::ceil((logical.right() + 1) * ratio_)),
                   static_cast<int>(std::ceil((logical.bottom() + 1) * ratio_)));
    return QRect(a, b - QPoint(1, 1)).intersected(QRect(QPoint(0, 0), tiles_.layout().full));
}

bool BurnPictureView::apply(const imaging::BurnRender& r) {
    fit_scale_ = r.fit_scale;
    photo_size_ = r.size;
    photo_pos_ = r.pos;
    region_ = r.region;
    laying_out_ = true; // the bars' clamping must not render tiles of the old layout
    update_scrollbars();
    laying_out_ = false;
    if (!resampled_)
        return true;
    ratio_ = canvas_->devicePixelRatioF();
    imaging::BurnTileCache::Layout layout;
    layout.full = QSize(std::max(1, static_cast<int>(std::lround(r.size.width() * ratio_))),
                        std::max(1, static_cast<int>(std::lround(r.size.height() * ratio_))));
    layout.tile = imaging::BurnTileCache::tile_size_for(
        QSize(static_cast<int>(std::ceil(canvas_size().width() * ratio_)),
              static_cast<int>(std::ceil(canvas_size().height() * ratio_))));
    const imaging::BurnTileCache::Layout& now = tiles_.layout();
    if (layout.full == now.full && layout.tile == now.tile) {
        layout.origin = now.origin; // the same render: the tiles already made stay valid
    } else {
        // The grid starts where the view does, so a zoom step resamples the visible area
        // in whole tiles and nothing beside it.
        const QPoint at = visible_device().topLeft();
        layout.origin = QPoint(at.x() % layout.tile.width(), at.y() % layout.tile.height());
    }
    tiles_.set_layout(layout);
    return runs_ ? tiles_.ensure(*runs_, visible_device(), render_threads_)
                 : tiles_.ensure(base_, visible_device(), render_threads_);
}

void BurnPictureView::render() {
    render_after_->stop();
    // A closed window, or a card not yet on screen: nothing is drawn until it is shown.
    if (!isVisible()) {
        render_when_shown_ = true;
        return;
    }
    render_when_shown_ = false;
    const QSize base = base_size();
    if (base.width() <= 0 || base.height() <= 0)
        return;
    if (apply(geometry())) {
        set_memory_message({});
        good_zoom_ = zoom_;
        drawn_ = true;
    } else {
        // The new scale's tiles are gone with the failure; the last good zoom renders again.
        set_memory_message(BURN_MEMORY_TEXT);
        tiles_.clear();
        const bool had_picture = drawn_;
        zoom_ = good_zoom_;
        drawn_ = had_picture && apply(geometry());
        if (!drawn_)
            tiles_.clear();
    }
    canvas_->update();
    Q_EMIT zoom_label_changed(geometry().label);
}

void BurnPictureView::scrolled() {
    // Only the tiles that come into view are resampled; a resize about to render skips it.
    if (drawn_ && resampled_ && !laying_out_ && !render_pending() &&
        !(runs_ ? tiles_.ensure(*runs_, visible_device(), render_threads_)
                : tiles_.ensure(base_, visible_device(), render_threads_)))
        set_memory_message(BURN_MEMORY_TEXT);
    canvas_->update();
}

void BurnPictureView::set_memory_message(const QString& text) {
    memory_message_ = text;
    // Drawn on the canvas; screen readers get it as the canvas's description.
    canvas_->setAccessibleDescription(text);
}

void BurnPictureView::schedule_render() {
    render_after_->start();
}

void BurnPictureView::zoom_in() {
    const double next = imaging::burn_zoom_in(zoom_, limits_);
    if (next == zoom_ && drawn_ && memory_message_.isEmpty())
        return; // at the limit: nothing changes, so nothing is rendered
    zoom_ = next;
    render();
}

void BurnPictureView::zoom_out() {
    const double next = imaging::burn_zoom_out(zoom_, limits_);
    if (next == zoom_ && drawn_ && memory_message_.isEmpty())
        return;
    zoom_ = next;
    render();
}

void BurnPictureView::zoom_fit() {
    zoom_ = 1.0;
    render();
}

void BurnPictureView::update_scrollbars() {
    const QSize c = canvas_size();
    // setRange clamps the values, so the view keeps its offset within the new region.
    hbar_->setRange(0, std::max(0, region_.width() - c.width()));
    vbar_->setRange(0, std::max(0, region_.height() - c.height()));
    hbar_->setPageStep(std::max(1, c.width()));
    vbar_->setPageStep(std::max(1, c.height()));
    hbar_->setSingleStep(std::max(1, c.width() / 10));
    vbar_->setSingleStep(std::max(1, c.height() / 10));
}

void BurnPictureView::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (render_when_shown_)
        render();
}

void BurnPictureView::paint_canvas() {
    QPainter p(canvas_);
    p.fillRect(canvas_->rect(), QColor(QString::fromLatin1(ui_kit::theme::COL_RESULT)));
    // Moved to a screen of another pixel ratio: the tiles are made again for it.
    if (drawn_ && resampled_ && canvas_->devicePixelRatioF() != ratio_ && !render_pending())
        schedule_render();
    if (drawn_ && resampled_) {
        // Device pixels one to one: the tiles were resampled at the screen's ratio.
        p.save();
        p.scale(1.0 / ratio_, 1.0 / ratio_);
        const QPoint at((photo_pos_ - scroll_offset()) * ratio_);
        tiles_.draw(p, visible_device(), at);
        p.restore();
    }
    if (!memory_message_.isEmpty()) {
        p.setFont(imaging::ui_font(10, true));
        const QRect box(QPoint(16, 16),
                        p.fontMetrics().size(Qt::TextSingleLine, memory_message_) + QSize(28, 18));
        p.fillRect(box, QColor(QString::fromLatin1(ui_kit::theme::COL_WHITE)));
        p.setPen(QColor(QString::fromLatin1(ui_kit::theme::COL_BLUE_DARK)));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.drawText(box, Qt::AlignCenter, memory_message_);
    }
    p.translate(-hbar_->value(), -vbar_->value());
    if (drawn_ && !resampled_)
        imaging::draw_image_serially(p, photo_pos_, base_);
    if (!message_.isEmpty()) {
        p.setFont(message_font_);
        p.setPen(QColor(QString::fromLatin1(ui_kit::theme::COL_MUTED)));
        p.drawText(QRect(message_pos_, QSize(message_wrap_, 10000)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message_);
    }
}

void BurnPictureView::wheel(QWheelEvent* event) {
    int delta = event->angleDelta().y();
    // Where the platform turned a Shift or Alt wheel sideways, it still scrolls vertically.
    if (delta == 0 && (event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier)))
        delta = event->angleDelta().x();
    const int notches = notches_.add(delta);
    if (notches == 0)
        return;
    // One step per event, however far a single event turned: a huge delta must neither
    // render hundreds of zoom steps nor overflow the scroll arithmetic.
    const int direction = notches > 0 ? 1 : -1;
    if (imaging::burn_wheel_zooms(event->modifiers())) {
        if (direction > 0)
            zoom_in();
        else
            zoom_out();
        return;
    }
    vbar_->setValue(vbar_->value() - direction * imaging::burn_wheel_scroll_pixels(canvas_->height()));
}

bool BurnPictureView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != canvas_)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        laying_out_ = true; // the render after the debounce lays the tiles out anew
        update_scrollbars();
        laying_out_ = false;
        if (handlers_enabled_)
            schedule_render();
        return false;
    case QEvent::Wheel:
        if (handlers_enabled_)
            wheel(static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (handlers_enabled_ && me->button() == Qt::LeftButton) {
            panning_ = true;
            pan_pointer_ = me->position().toPoint();
            pan_offset_ = scroll_offset();
        }
        return handlers_enabled_;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (panning_ && (me->buttons() & Qt::LeftButton)) {
            const QPoint moved = me->position().toPoint() - pan_pointer_;
            hbar_->setValue(pan_offset_.x() - moved.x());
            vbar_->setValue(pan_offset_.y() - moved.y());
        }
        return handlers_enabled_;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            panning_ = false;
        return handlers_enabled_;
    case QEvent::MouseButtonDblClick:
        if (handlers_enabled_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Q_EMIT double_clicked();
        return handlers_enabled_;
    default:
        return false;
    }
}

} // namespace formulas
