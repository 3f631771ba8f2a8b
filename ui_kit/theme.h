#pragma once
// The program's one theme: every colour a window paints or puts in a style sheet is named
// here, grouped by the window that uses it. Windows keep their own colours under any desktop
// palette, so none of these follows the system.

namespace ui_kit::theme {

inline constexpr const char* COL_PAGE = "#f4f9ff";
inline constexpr const char* COL_WHITE = "#ffffff";
inline constexpr const char* COL_BLUE = "#0288d1";
inline constexpr const char* COL_BLUE_DARK = "#075985";
inline constexpr const char* COL_BLUE_LIGHT = "#e0f2fe";
inline constexpr const char* COL_BORDER = "#dbeafe";
inline constexpr const char* COL_TEXT = "#0f172a";
inline constexpr const char* COL_MUTED = "#64748b";
inline constexpr const char* COL_ENTRY = "#f8fbff";

// ---- The formulas window and the rate cards -------------------------------------------

// Hover background of the primary and secondary buttons.
inline constexpr const char* COL_BUTTON_HOVER = "#0369a1";
inline constexpr const char* COL_BUTTON_LIGHT_HOVER = "#bae6fd";
// Background of result boxes and picture areas.
inline constexpr const char* COL_RESULT = "#f8fbff";
// The thin card scrollbars: trough, thumb, and the thumb pressed and hovered.
inline constexpr const char* COL_SCROLL_TROUGH = "#e0f7ff";
inline constexpr const char* COL_SCROLL_THUMB = "#03a9f4";
inline constexpr const char* COL_SCROLL_THUMB_PRESSED = "#0277bd";
inline constexpr const char* COL_SCROLL_THUMB_HOVER = "#0288d1";
// A ticked region of the burn chart: its outline, and its fill (drawn at TICK_FILL_ALPHA).
inline constexpr const char* COL_TICK_OUTLINE = "#991b1b";
inline constexpr const char* COL_TICK_FILL = "#dc2626";
inline constexpr int TICK_FILL_ALPHA = 120;
// The dashed outline of the region the keyboard is on.
inline constexpr const char* COL_TICK_CURRENT = "#075985";

} // namespace ui_kit::theme
