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

} // namespace ui_kit::theme
