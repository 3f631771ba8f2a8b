#pragma once
// What every top-level window of the program does when it is made, and the one way a
// window that is already open is brought back to the user.

#include <QSize>
#include <QString>

class QWidget;

namespace ui_kit {

struct WindowSetup {
    QString title;
    QString object_name;
    // The design's size and minimum, fitted to the screen; an empty size leaves it to the window.
    QSize design;
    QSize minimum;
};

// Names the window for screen readers as a frame, deletes it on close, gives it the
// program's icon, its title and object name, and fits its size to the screen.
void set_up_window(QWidget* window, const WindowSetup& setup);

// For a window kept hidden after close: once hidden, it gives its pixels back (the backing
// store shrinks to a pixel, and freed memory returns to the system); shown again, it is
// painted afresh at its size.
void release_pixels_when_hidden(QWidget* window);

// Gives back what windows that are closed or hidden held beyond themselves: the fonts and
// glyphs cached for them, and the freed heap. Run after a window is deleted or hidden.
void release_closed_window_memory();

// Shows the window again as the user left it, un-minimised (a maximised window stays
// maximised), raised and active.
void bring_back(QWidget* window);

} // namespace ui_kit
