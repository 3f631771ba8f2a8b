/*
 * Checks, from a table of cases, how a move by a row and column offset acts in a grid of 3 rows
 * and 10 columns. A move that stays inside gives the new cell, and one that would leave it gives
 * nullopt.
 */
#include "main_window/grid_navigation.h"

#include <gtest/gtest.h>

namespace {

using main_window::move_target;
using Cell = std::optional<std::pair<int, int>>;

TEST(MoveTarget, StepsInsideTheGridAndStopsAtEveryEdge) {
    struct Case {
        int row{}, col{}, dr{}, dc{};
        Cell expected;
    };
    const Case cases[] = {
        {0, 0, 0, +1, std::pair{0, 1}},
        {1, 5, 0, -1, std::pair{1, 4}},
        {1, 5, -1, 0, std::pair{0, 5}},
        {1, 5, +1, 0, std::pair{2, 5}},
        {0, 9, +1, 0, std::pair{1, 9}},
        {2, 0, -1, 0, std::pair{1, 0}},
        // No wrapping at the edges: Right in column 9, Left in column 0, Up in row 0,
        // Down in row 2.
        {0, 9, 0, +1, std::nullopt},
        {1, 0, 0, -1, std::nullopt},
        {0, 4, -1, 0, std::nullopt},
        {2, 7, +1, 0, std::nullopt},
        {2, 9, 0, +1, std::nullopt},
    };
    // The trace names the start and the offset, since a bare mismatch would not tell which case
    // failed. For example, "0,9 by 0,1" must give nullopt, not cell 1,0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " by " << c.dr << "," << c.dc);
        EXPECT_EQ(move_target(c.row, c.col, c.dr, c.dc), c.expected);
    }
}

} // namespace
