/*
 * Works out the usable area of a window's screen and sizes the window from it.
 */
#include "ui_kit/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui_kit {

QRect available_area(const QWidget* window) {
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void fit_to_screen(QWidget* window, QSize design, QSize design_minimum) {
    const WindowSizes sizes =
        fit_window_sizes(design, design_minimum, available_area(window).size());
    // The minimum goes first because resize() is bounded by it: an older, larger minimum would
    // hold the size up.
    window->setMinimumSize(sizes.minimum);
    window->resize(sizes.size);
}

} // namespace ui_kit
