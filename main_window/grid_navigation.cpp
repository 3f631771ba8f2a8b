/*
 * Adds a step to a cell: from (0, 9), (0, +1) gives column 10 and so nullopt.
 */
#include "main_window/grid_navigation.h"

namespace main_window {

std::optional<std::pair<int, int>> move_target(int row, int col, int dr, int dc) {
    const int r = row + dr;
    const int c = col + dc;
    if (r < 0 || r >= GRID_ROWS || c < 0 || c >= GRID_COLS)
        return std::nullopt;
    return std::pair{r, c};
}

} // namespace main_window
