#pragma once
// The application-wide widget style, shared by the formulas window and the viewer, and
// where a window's style sheet is set.

#include <QString>

class QWidget;

namespace ui_kit {

// Selects Qt's Fusion style unless it is already in force: setting it again would rebuild
// and repolish every widget of every window. A refused style keeps the current one.
void select_fusion_style();

// Gives `sheet` to each child of `window` that is not a window of its own. Set on the window
// itself, a sheet reaches every window it opens as well, and Qt keeps the rules it resolved
// for each of their widgets in each state they are drawn in.
void set_children_style_sheet(QWidget* window, const QString& sheet);

} // namespace ui_kit
