#pragma once
// The application-wide widget style, shared by the formulas window and the viewer.

namespace ui_kit {

// Selects Qt's Fusion style unless it is already in force: setting it again would rebuild
// and repolish every widget of every window. A refused style keeps the current one.
void select_fusion_style();

} // namespace ui_kit
