/*
 * Shrinks and moves a window's designed geometry so that it fits the work area of its screen with
 * room left for the frame. The arithmetic is in functions of plain sizes and rectangles; only
 * available_area and fit_to_screen touch a screen or a window.
 */
#include "shell/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace shell {

QSize largest_client(QSize available) {
    // No known screen means no limit, so the design passes through unchanged.
    if (available.isEmpty())
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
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
    // The inner max keeps the clamp's bounds in order when the frame does not fit; the window then
    // starts at the area's left edge.
    const int x = std::clamp(design.x(), available.x(), std::max(available.x(), right));
    const int y = std::clamp(design.y(), available.y(), std::max(available.y(), bottom));
    return {QPoint(x, y), size};
}

QRect available_area(const QWidget* window) {
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void fit_to_screen(QWidget* window, QSize design, QSize design_minimum) {
    const WindowSizes sizes =
        fit_window_sizes(design, design_minimum, available_area(window).size());
    // Set before the resize, since a larger earlier minimum would hold the window above the new
    // size.
    window->setMinimumSize(sizes.minimum);
    window->resize(sizes.size);
}

} // namespace shell
