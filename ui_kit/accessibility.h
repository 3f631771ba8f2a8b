#pragma once
// What screen readers see of the program beyond Qt's own interfaces.

class QWidget;

namespace ui_kit {

// Exposes `window`, one of the program's own top-level windows, as a frame named by its
// title, where Qt alone would show a nameless filler. Call it first in the window's
// constructor, before anything can ask for the window's accessible interface.
void expose_as_frame(QWidget* window);

} // namespace ui_kit
