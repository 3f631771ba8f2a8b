/*
 * Cuts window sizes to the work area less a frame allowance, and shifts a rectangle so that its
 * frame fits too. Both fitting functions take their limit from largest_client, so they agree on
 * it.
 */
#include "imaging/window_fit.h"

#include <QtGlobal>

#include <algorithm>

namespace imaging {

namespace {

// Qt's largest widget size (QWIDGETSIZE_MAX), without the widgets module.
constexpr int UNLIMITED = (1 << 24) - 1;

} // namespace

QSize largest_client(QSize available) {
    if (available.isEmpty())
        return {UNLIMITED, UNLIMITED};
    return (available - FRAME_ALLOWANCE).expandedTo(QSize(1, 1));
}

WindowSizes fit_window_sizes(QSize design, QSize design_minimum, QSize available) {
    const QSize room = largest_client(available);
    return {design.boundedTo(room), design_minimum.boundedTo(room)};
}

QRect fit_window_rect(const QRect& design, const QRect& available) {
    if (available.isEmpty())
        return design;
    const QSize size = design.size().boundedTo(largest_client(available.size()));
    // The outer frame, allowance included, stays inside the work area.
    const int right = available.x() + available.width() - size.width() - FRAME_ALLOWANCE.width();
    const int bottom =
        available.y() + available.height() - size.height() - FRAME_ALLOWANCE.height();
    // On a 1366 × 768 area at the origin, a 1400 × 700 design at (100, 50) is cut to 1350 × 700
    // and moves to (0, 28). The inner max keeps the upper bound from falling below the lower one,
    // as std::clamp requires.
    const int x = std::clamp(design.x(), available.x(), std::max(available.x(), right));
    const int y = std::clamp(design.y(), available.y(), std::max(available.y(), bottom));
    return {QPoint(x, y), size};
}

} // namespace imaging
