#pragma once
// Where an arrow key moves the focus in the grid of fields.

#include <optional>
#include <utility>

#include "case_model/case_data.h"

namespace main_window {

inline constexpr int GRID_COLS = 10;
inline constexpr int GRID_ROWS = case_model::FIELD_COUNT / GRID_COLS;
static_assert(GRID_ROWS * GRID_COLS == case_model::FIELD_COUNT, "the grid has no ragged row");

// The cell (row, column) one step of (dr, dc) away, or nothing past the grid's edges:
// there is no wrapping to the next row or column.
std::optional<std::pair<int, int>> move_target(int row, int col, int dr, int dc);

} // namespace main_window
