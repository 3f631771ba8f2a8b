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
