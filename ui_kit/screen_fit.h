#pragma once
// Window sizes that fit the screen: the design's size and minimum where the screen's work
// area holds them, less where it does not, so that no window opens past the screen edges.

#include <QRect>
#include <QSize>

#include "imaging/window_fit.h"

class QWidget;

namespace ui_kit {

using imaging::fit_window_rect;
using imaging::fit_window_sizes;
using imaging::FRAME_ALLOWANCE;
using imaging::largest_client;
using imaging::WindowSizes;

// The work area of the screen `window` opens on (the primary screen while it has none);
// empty when there is no screen.
QRect available_area(const QWidget* window);

// Gives `window` the sizes of fit_window_sizes on its screen.
void fit_to_screen(QWidget* window, QSize design, QSize design_minimum);

} // namespace ui_kit
