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

// The main window: its grid, result and six buttons.
inline constexpr const char* MAIN_WINDOW_BG = "#EEEEEE";
inline constexpr const char* MAIN_HEADING_FG = "#333";
inline constexpr const char* MAIN_RESULT_BG = "#ffe0b2";
inline constexpr const char* MAIN_RESULT_FG = "#d84315";
inline constexpr const char* MAIN_FOOTER_FG = "gray";
inline constexpr const char* MAIN_PANEL_BORDER = "#a0a0a0";
inline constexpr const char* MAIN_FIELD_FOCUS = "#2563eb";
inline constexpr const char* MAIN_FIELD_CITED = "#e0f2fe";
inline constexpr const char* MAIN_MENU_SELECTED = "#d6d6d6";
inline constexpr const char* MAIN_FIELD_SKIPPED = "#dc2626";
inline constexpr const char* MAIN_SKIPPED_FG = "#b91c1c";
inline constexpr const char* MAIN_TOTAL_BUTTON = "#FF0000";
inline constexpr const char* MAIN_CLEAR_BUTTON = "#008000";
inline constexpr const char* MAIN_STEPS_BUTTON = "#7c3aed";
inline constexpr const char* MAIN_ADVANCED_BUTTON = "#2563eb";
inline constexpr const char* MAIN_CIRCULAR_BUTTON = "#0ea5e9";
inline constexpr const char* MAIN_LOOKUP_BUTTON = "#0d9488";

// The step-detail window and its rows.
inline constexpr const char* STEP_HEADER_BG = "#0ea5e9";
inline constexpr const char* STEP_CLOSE_ACTIVE_BG = "#0284c7";
inline constexpr const char* STEP_DIVIDER = "#e5e7eb";
inline constexpr const char* STEP_NOTES_FG = "#9a3412";
inline constexpr const char* STEP_NOTES_BG = "#fff7ed";
inline constexpr const char* STEP_NOTES_BORDER = "#fdba74";
inline constexpr const char* STEP_ROW_FG = "#0f172a";
inline constexpr const char* STEP_ROW_BG = "white";
inline constexpr const char* STEP_ACCENT_FG = "#0ea5e9";
// A total the Circular does not allow (it rounds to 100 %).
inline constexpr const char* STEP_CONFLICT_FG = "#b91c1c";
inline constexpr const char* STEP_HINT_FG = "#475569";
inline constexpr const char* STEP_INJURIES_BG = "#eff6ff";
inline constexpr const char* STEP_TOTAL_BG = "#f0f9ff";
inline constexpr const char* STEP_INTEGER_BG = "#f8fafc";

// The lookup window.
inline constexpr const char* LOOKUP_WINDOW_BG = "#EEEEEE";
inline constexpr const char* LOOKUP_TEXT_FG = "#1f2937";
inline constexpr const char* LOOKUP_DETAIL_BORDER = "#a0a0a0";
inline constexpr const char* LOOKUP_TITLE_FG = "#0f766e";
inline constexpr const char* LOOKUP_PATH_FG = "#555";
inline constexpr const char* LOOKUP_RECORDS_FG = "#9a3412";
inline constexpr const char* LOOKUP_ADD_BG = "#0d9488";
inline constexpr const char* LOOKUP_ADD_HOVER = "#0f766e";
inline constexpr const char* LOOKUP_DISABLED_BG = "#9ca3af";
inline constexpr const char* LOOKUP_CIRCULAR_BG = "#0ea5e9";
inline constexpr const char* LOOKUP_CIRCULAR_HOVER = "#0284c7";
inline constexpr const char* LOOKUP_FOCUS = "#2563eb";
inline constexpr const char* LOOKUP_ERROR_FG = "#b91c1c";
inline constexpr const char* LOOKUP_DONE_FG = "#15803d";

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

// ---- The chapter viewer ------------------------------------------------------------------
// Its blues beside the ones above: the chapter cards, the chapter list's bar, the page
// canvas and the page scrollbars.
inline constexpr const char* VIEWER_CANVAS = "#f8fbff";
inline constexpr const char* VIEWER_ENTRY_BORDER = "#b7cbe0";
inline constexpr const char* VIEWER_BLUE_PRESSED = "#0369a1";
inline constexpr const char* VIEWER_RAIL = "#bae6fd";
inline constexpr const char* VIEWER_CARD_HOVER = "#e8f4ff";
inline constexpr const char* VIEWER_CARD_ACCENT = "#0ea5e9";
inline constexpr const char* VIEWER_SCROLL_TROUGH = "#e0f7ff";
inline constexpr const char* VIEWER_SCROLL_HANDLE = "#03a9f4";
inline constexpr const char* VIEWER_SCROLL_HANDLE_PRESSED = "#0277bd";

} // namespace ui_kit::theme
