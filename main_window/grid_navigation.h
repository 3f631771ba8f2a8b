#pragma once
// Where an arrow key moves the focus in the grid of fields.

#include <optional>
#include <utility>

namespace main_window {

inline constexpr int GRID_ROWS = 3;
inline constexpr int GRID_COLS = 10;

// The cell (row, column) one step of (dr, dc) away, or nothing past the grid's edges:
// there is no wrapping to the next row or column.
std::optional<std::pair<int, int>> move_target(int row, int col, int dr, int dc);

} // namespace main_window
