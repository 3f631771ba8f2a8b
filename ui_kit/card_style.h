#pragma once
// The look of the formulas window: its named styles as one style sheet built from the
// palette. A widget takes a named style through the dynamic property "advStyle", e.g.
// setProperty("advStyle", "AdvWhite.TLabel") or set_adv_style(w, "Adv.Vertical.TScrollbar").
//
// Named styles: Adv.TLabel, AdvWhite.TLabel, AdvMuted.TLabel, AdvTitle.TLabel,
// AdvHeader.TLabel, AdvSub.TLabel, AdvResult.TLabel (labels); Adv.TEntry (QLineEdit);
// Adv.Vertical.TScrollbar, Adv.Horizontal.TScrollbar (QScrollBar).
// Frames: AdvPage.TFrame (COL_PAGE), AdvCard.TFrame (COL_WHITE, 1-px COL_BORDER border),
// AdvBox.TFrame (#f8fbff, 1-px COL_BORDER border: result boxes and picture areas),
// AdvWhite.TFrame (COL_WHITE, no border: rows inside a card).

#include <QString>

class QWidget;

namespace ui_kit {

// The style sheet of the whole formulas window; children (and child windows such as the
// full-size burn chart viewer) inherit it.
QString advanced_style_sheet();

// Gives `widget` a named style of advanced_style_sheet().
void set_adv_style(QWidget* widget, const char* style_name);

// Hover background of the primary and secondary buttons.
inline constexpr const char* COL_BUTTON_HOVER = "#0369a1";
inline constexpr const char* COL_BUTTON_LIGHT_HOVER = "#bae6fd";
// Background of result boxes and picture areas.
inline constexpr const char* COL_RESULT = "#f8fbff";

} // namespace ui_kit
