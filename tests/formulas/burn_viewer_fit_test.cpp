/*
 * Checks, over a table of screens and their work areas, the size and place given to the burn
 * viewer's window, written as WIDTHxHEIGHT+LEFT+TOP.
 */
#include <gtest/gtest.h>

#include "imaging/burn_geometry.h"

namespace {

using imaging::burn_viewer_geometry;
using imaging::geometry_text;

// The design's square where the work area holds it with its frame, else the largest square
// it holds, inside it.
TEST(BurnViewerFit, DesignSquareWhereItFitsLargestSquareElsewhere) {
    // On 1366x768 the side is 728 - 40 = 688 and the top is that of the work area, while the left
    // stays at (1366 - 780) / 2 = 293, where a 780 square would stand.
    const struct {
        const char* screen{};
        QRect geometry;
        QRect work_area;
        const char* expected{};
    } cases[] = {
        {"1920x1080", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, "842x842+539+119"},
        {"1280x1024", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, "798x798+241+113"},
        {"1366x768", {0, 0, 1366, 768}, {0, 0, 1366, 728}, "688x688+293+0"},
        {"1366x768, panel on top", {0, 0, 1366, 768}, {0, 32, 1366, 736}, "696x696+293+32"},
        {"1920x1080 at 150 %", {0, 0, 1280, 720}, {0, 0, 1280, 680}, "640x640+250+0"},
        {"second screen", {1920, 0, 1920, 1080}, {1920, 0, 1920, 1040}, "842x842+2459+119"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(geometry_text(burn_viewer_geometry(c.geometry, c.work_area)).toStdString(),
                  c.expected);
    }
}

} // namespace
