#pragma once
// The picture area shared by the burn chart card and the full-size viewer: a canvas with
// its two scrollbars that fits, zooms and draws the chart, scrolls and zooms by the wheel,
// pans by dragging, and renders after a debounce when it is resized.

#include <QFont>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QSize>

#include "formulas/burn_geometry.h"
#include "shell/wheel_accumulator.h"

class QScrollBar;
class QTimer;

namespace formulas {

class BurnPictureView : public QFrame {
    Q_OBJECT
public:
    BurnPictureView(QWidget* parent, const BurnViewLimits& limits);

    // The picture to show from now on, and whether the Lanczos resampler may resize it
    // (otherwise it is drawn at its own size). The first render follows after the limits'
    // first-render delay.
    void set_picture(const QImage& picture, bool resampled);
    // A text drawn at `at` (top-left) in place of a picture, wrapped at `wrap_width`.
    void show_message(const QString& text, QPoint at, const QFont& font, int wrap_width);
    // Without handlers the canvas ignores the pointer and the wheel (a viewer whose
    // picture could not be read).
    void set_handlers_enabled(bool enabled) { handlers_enabled_ = enabled; }

    QSize base_size() const { return base_.isNull() ? QSize(0, 0) : base_.size(); }
    void render();
    void schedule_render();
    void zoom_in();
    void zoom_out();
    void zoom_fit();

    double zoom() const { return zoom_; }
    double fit_scale() const { return fit_scale_; }
    bool render_pending() const;
    // What the canvas shows now.
    const QImage& photo() const { return photo_; }
    QPoint photo_pos() const { return photo_pos_; }
    QSize scroll_region() const { return region_; }
    QPoint scroll_offset() const;
    QString message() const { return message_; }
    QWidget* canvas() const { return canvas_; }
    QSize canvas_size() const;
    QScrollBar* vbar() const { return vbar_; }
    QScrollBar* hbar() const { return hbar_; }

Q_SIGNALS:
    // After every render: the zoom label's new text.
    void zoom_label_changed(const QString& text);
    void double_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void paint_canvas();
    void wheel(class QWheelEvent* event);
    void update_scrollbars();

    BurnViewLimits limits_;
    double zoom_ = 1.0;
    double fit_scale_ = 1.0;
    QImage base_;
    bool resampled_ = true;
    QImage photo_;
    QPoint photo_pos_;
    QSize region_;
    QString message_;
    QPoint message_pos_;
    QFont message_font_;
    int message_wrap_ = 0;
    bool handlers_enabled_ = true;
    bool render_when_shown_ = false;

    QWidget* canvas_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QTimer* render_after_ = nullptr;
    shell::WheelAccumulator notches_;
    bool panning_ = false;
    QPoint pan_pointer_;
    QPoint pan_offset_;
};

} // namespace formulas
