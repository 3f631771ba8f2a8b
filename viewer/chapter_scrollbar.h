#pragma once
// A slim, self-drawn blue vertical scrollbar for the chapter list.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

#include "ui_kit/theme.h"

namespace viewer {

struct ThumbGeometry {
    int x1, y1, x2, y2;
    int track_top, track_bottom, track_h, thumb_h;
    friend bool operator==(const ThumbGeometry&, const ThumbGeometry&) = default;
};

// The thumb of a bar `width` × `height` pixels showing the range first..last (fractions).
ThumbGeometry thumb_geometry(int width, int height, double first, double last);

// The fraction to put at the top of the view for a click on the track at y: the thumb's
// centre goes under the pointer. Clamped to 0..1.
double fraction_from_y(int width, int height, double first, double last, int y);

// The new top fraction while dragging: relative to where the drag began. Clamped to 0..1.
double drag_fraction(int width, int height, double first, double last, double drag_start_first,
                     int drag_start_y, int y);

// Whether a press at y lands on the thumb (both end rows included) and so starts a drag.
bool press_starts_drag(const ThumbGeometry& geometry, int y);

class BlueChapterScrollbar : public QWidget {
    Q_OBJECT
public:
    explicit BlueChapterScrollbar(QWidget* container, int width = 18,
                                  QColor trough = QColor(ui_kit::theme::COL_BLUE_LIGHT),
                                  QColor thumb = QColor(ui_kit::theme::COL_BLUE),
                                  QColor thumb_active = QColor(ui_kit::theme::VIEWER_BLUE_PRESSED));

    // The scrolled widget's report of its view: fractions at the top and the bottom,
    // clamped to 0..1. A value that is not a number shows the full range 0..1.
    void set(double first, double last);
    // The same from texts; when either does not convert to a number, the full range.
    void set(const QString& first, const QString& last);
    // Where the bar reads the view whenever it draws or is clicked, in place of the last
    // report: a scroll area changes its page step without a signal, so a report can be stale.
    using ViewSource = std::function<std::pair<double, double>()>;
    void set_view_source(ViewSource source);

    double first() const { return view().first; }
    double last() const { return view().second; }
    bool dragging() const { return dragging_; }
    bool active() const { return active_; }
    ThumbGeometry geometry_now() const;
    // The thumb colour drawn now: active while hovered or dragging.
    QColor thumb_fill() const;

    QColor trough_color() const { return trough_; }
    QColor thumb_color() const { return thumb_; }
    QColor thumb_active_color() const { return thumb_active_; }

Q_SIGNALS:
    // A click or a drag asks for `fraction` (0..1) of the list at the top of the view; the
    // scrolled widget moves and then reports its view back with set().
    void top_requested(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void click_or_start_drag(int y);
    void drag_thumb(int y);
    void stop_drag();
    void move_to(double fraction);
    std::pair<double, double> view() const;

    ViewSource source_;
    QColor trough_;
    QColor thumb_;
    QColor thumb_active_;
    double first_ = 0.0;
    double last_ = 1.0;
    bool dragging_ = false;
    bool active_ = false;
    int drag_start_y_ = 0;
    double drag_start_first_ = 0.0;
};

} // namespace viewer
