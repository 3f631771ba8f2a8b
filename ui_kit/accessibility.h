#pragma once
// What screen readers see of the program beyond Qt's own interfaces.

#include <QString>

class QLabel;
class QWidget;

namespace ui_kit {

// The program's own accessible interfaces: scroll areas (see the source) and the frames
// below. Installed once, before the first window; expose_as_frame calls it too, so every
// window built through window_setup has them.
void install_accessible_interfaces();

// Exposes `window`, one of the program's own top-level windows, as a frame named by its
// title, where Qt alone would show a nameless filler. Call it first in the window's
// constructor, before anything can ask for the window's accessible interface.
void expose_as_frame(QWidget* window);

// A label whose text is the thing to hear: screen readers get the text itself as its name
// (whatever it says now), and `what` (what kind of text it is) as its description.
void name_by_text(QLabel* label, const QString& what);

// A label whose changes are spoken where they happen, without the focus going there: a
// screen reader sees a notification named by its text, `what` (what kind of message it is)
// as its description.
void make_announced(QLabel* label, const QString& what);

// Speaks the label's text now, a refusal or a fault as an alert.
void announce(QLabel* label, bool alert = false);

// Shows `text` in an announced label and speaks it (nothing is spoken for an empty text).
void say(QLabel* label, const QString& text, bool alert = false);

} // namespace ui_kit
