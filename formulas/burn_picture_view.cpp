#include "formulas/burn_picture_view.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "formulas/advanced_style.h"
#include "formulas/lanczos.h"
#include "shell/palette.h"
#include "shell/serial_image.h"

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

BurnPictureView::BurnPictureView(QWidget* parent, const BurnViewLimits& limits)
    : QFrame(parent)
    , limits_(limits) {
    setObjectName(QStringLiteral("burn_viewer_frame"));
    set_adv_style(this, "AdvBox.TFrame");

    canvas_ = new Canvas(this, [this] { paint_canvas(); });
    canvas_->setObjectName(QStringLiteral("burn_canvas"));
    canvas_->setMouseTracking(false);
    canvas_->installEventFilter(this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    set_adv_style(vbar_, "Adv.Vertical.TScrollbar");
    set_adv_style(hbar_, "Adv.Horizontal.TScrollbar");
    for (QScrollBar* bar : {vbar_, hbar_}) {
        bar->setRange(0, 0);
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, canvas_, qOverload<>(&QWidget::update));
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
    render_after_->setInterval(BURN_DEBOUNCE_MS);
    connect(render_after_, &QTimer::timeout, this, &BurnPictureView::render);
}

void BurnPictureView::set_picture(const QImage& picture, bool resampled) {
    base_ = picture;
    resampled_ = resampled;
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
    const BurnRender r = burn_render_geometry(base, canvas_size(), zoom_, limits_, resampled_);
    fit_scale_ = r.fit_scale;
    photo_ = resampled_ ? lanczos_resize(base_, r.size.width(), r.size.height()) : base_;
    photo_pos_ = r.pos;
    region_ = r.region;
    update_scrollbars();
    canvas_->update();
    Q_EMIT zoom_label_changed(r.label);
}

void BurnPictureView::schedule_render() {
    render_after_->start();
}

void BurnPictureView::zoom_in() {
    zoom_ = burn_zoom_in(zoom_, limits_);
    render();
}

void BurnPictureView::zoom_out() {
    zoom_ = burn_zoom_out(zoom_, limits_);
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
    p.fillRect(canvas_->rect(), QColor(QString::fromLatin1(COL_RESULT)));
    p.translate(-hbar_->value(), -vbar_->value());
    if (!photo_.isNull())
        shell::draw_image_serially(p, photo_pos_, photo_);
    if (!message_.isEmpty()) {
        p.setFont(message_font_);
        p.setPen(QColor(QString::fromLatin1(shell::palette::COL_MUTED)));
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
    if (burn_wheel_zooms(event->modifiers())) {
        if (direction > 0)
            zoom_in();
        else
            zoom_out();
        return;
    }
    vbar_->setValue(vbar_->value() - direction * burn_wheel_scroll_pixels(canvas_->height()));
}

bool BurnPictureView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != canvas_)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        update_scrollbars();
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
