#pragma once
// Window sizes that fit a screen's work area: the design's size and minimum where the area
// holds them, less where it does not. Plain geometry, shared by the windows and the burn viewer.

#include <QRect>
#include <QSize>

namespace imaging {

// What the window manager's title bar and borders add around a window's client area,
// allowed for before the window is shown and its real frame is known.
inline constexpr QSize FRAME_ALLOWANCE{16, 40};

struct WindowSizes {
    QSize size;
    QSize minimum;
    friend bool operator==(const WindowSizes&, const WindowSizes&) = default;
};

// The largest client area that `available` (a work area in device-independent pixels)
// holds with the frame added; an empty `available` limits nothing.
QSize largest_client(QSize available);

// The design's size and minimum of a window, each side kept where it fits into `available`
// and cut to what fits where it does not.
WindowSizes fit_window_sizes(QSize design, QSize design_minimum, QSize available);

// A window rectangle placed by the design, cut to what `available` holds and moved inside
// it when it would cross an edge. An empty `available` keeps the design's rectangle.
QRect fit_window_rect(const QRect& design, const QRect& available);

} // namespace imaging
