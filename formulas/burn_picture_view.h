#pragma once
// The picture area shared by the burn chart card and the full-size viewer: a canvas with
// its two scrollbars that fits, zooms and draws the chart, scrolls and zooms by the wheel,
// pans by dragging, and renders after a debounce when it is resized. Only the visible part
// of the scaled picture is resampled, in tiles at the screen's device pixel ratio.

#include <QFont>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstddef>
#include <memory>
#include <optional>

#include "files/result.h"
#include "imaging/burn_geometry.h"
#include "imaging/burn_tiles.h"
#include "imaging/lanczos.h"
#include "imaging/wheel_accumulator.h"

class QScrollBar;
class QTimer;

namespace formulas {

// Shown in the view when a zoom's render cannot get its memory; the view stays at the
// last zoom that rendered.
inline const QString BURN_MEMORY_TEXT =
    QStringLiteral("Không đủ bộ nhớ để hiển thị ở mức phóng này");

class BurnPictureView : public QFrame {
    Q_OBJECT
public:
    BurnPictureView(QWidget* parent, const imaging::BurnViewLimits& limits);

    // The picture to show from now on, and whether the Lanczos resampler may resize it
    // (otherwise it is drawn at its own size). The first render follows after the limits'
    // first-render delay.
    void set_picture(std::shared_ptr<const QImage> picture, bool resampled);
    // The picture kept as runs, resampled.
    void set_picture(std::shared_ptr<const imaging::PixelRuns> picture);
    // The picture at `path`, in the form the view shares with the others: kept as runs
    // when resampled, as decoded otherwise. Nothing when shown, else why it cannot be.
    std::optional<files::Failure> open_picture(const QString& path, bool resampled);
    // A text drawn at `at` (top-left) in place of a picture, wrapped at `wrap_width`.
    void show_message(const QString& text, QPoint at, const QFont& font, int wrap_width);
    // Without handlers the canvas ignores the pointer and the wheel (a viewer whose
    // picture could not be read).
    void set_handlers_enabled(bool enabled) { handlers_enabled_ = enabled; }

    QSize base_size() const {
        if (runs_)
            return {runs_->width, runs_->height};
        return base_.isNull() ? QSize(0, 0) : base_.size();
    }
    // The decoded picture, shared with every other view of the same file.
    const QImage& source() const { return base_; }
    // The picture kept as runs, shared with the other resampled views; null otherwise.
    const imaging::PixelRuns* runs() const { return runs_.get(); }
    void render();
    void schedule_render();
    void zoom_in();
    void zoom_out();
    void zoom_fit();

    double zoom() const { return zoom_; }
    double fit_scale() const { return fit_scale_; }
    bool render_pending() const;
    // What the canvas shows now: the scaled picture's size and place (logical pixels).
    bool has_picture() const { return drawn_; }
    QSize photo_size() const { return drawn_ ? photo_size_ : QSize(); }
    QPoint photo_pos() const { return photo_pos_; }
    // The rendered tiles, in device pixels of the scaled picture.
    const imaging::BurnTileCache& tiles() const { return tiles_; }
    double device_ratio() const { return ratio_; }
    // Renders fail, as when memory runs out, once the tiles would hold more than this.
    void set_memory_limit(std::size_t bytes) { tiles_.set_allocation_limit(bytes); }
    // Threads that resample tiles (0: a few); 1 keeps the work on the caller's thread.
    void set_render_threads(unsigned threads) { render_threads_ = threads; }
    // BURN_MEMORY_TEXT while the last zoom asked for could not be rendered.
    QString memory_message() const { return memory_message_; }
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
    // Lays out the render `r` and resamples its visible tiles; false when out of memory.
    bool apply(const imaging::BurnRender& r);
    imaging::BurnRender geometry() const;
    // The visible part of the scaled picture, in its device pixels.
    QRect visible_device() const;
    void scrolled();
    void set_memory_message(const QString& text);
    void wheel(class QWheelEvent* event);
    void update_scrollbars();

    imaging::BurnViewLimits limits_;
    double zoom_ = 1.0;
    double fit_scale_ = 1.0;
    std::shared_ptr<const QImage> shared_;
    QImage base_;
    std::shared_ptr<const imaging::PixelRuns> runs_;
    bool resampled_ = true;
    bool drawn_ = false;
    double good_zoom_ = 1.0; // the last zoom that rendered
    double ratio_ = 1.0;     // device pixel ratio of the tiles
    imaging::BurnTileCache tiles_;
    QString memory_message_;
    QSize photo_size_;
    QPoint photo_pos_;
    QSize region_;
    QString message_;
    QPoint message_pos_;
    QFont message_font_;
    int message_wrap_ = 0;
    bool handlers_enabled_ = true;
    bool render_when_shown_ = false;
    bool laying_out_ = false;
    unsigned render_threads_ = 0;

    QWidget* canvas_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QTimer* render_after_ = nullptr;
    imaging::WheelAccumulator notches_;
    bool panning_ = false;
    QPoint pan_pointer_;
    QPoint pan_offset_;
};

} // namespace formulas
