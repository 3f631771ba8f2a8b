/*
 * Checks, from tables of cases, the arithmetic that fits windows to a screen's work area. One test
 * covers a window's size and minimum size, the other a rectangle that also has a position. In
 * both, the room for the window is the work area less FRAME_ALLOWANCE, which the expected values
 * put at 16 px in width and 40 px in height. An empty work area means no screen is known, and the
 * design then comes back unchanged.
 */
#include "ui_kit/screen_fit.h"

#include <gtest/gtest.h>

namespace {

using ui_kit::fit_window_rect;
using ui_kit::fit_window_sizes;
using ui_kit::FRAME_ALLOWANCE;
using ui_kit::WindowSizes;

struct Design {
    const char* window;
    QSize size;
    QSize minimum;
};

constexpr Design MAIN{"main window", {860, 470}, {0, 0}};
constexpr Design STEPS{"step detail", {880, 600}, {760, 460}};
constexpr Design FORMULAS{"formulas", {1280, 820}, {1120, 720}};
// The minimum equals the size, so both have to shrink together on a small screen.
constexpr Design VIEWER{"chapter viewer", {1280, 900}, {1280, 900}};

// One design on one work area. For example, FORMULAS on 1280 × 688 has 1264 × 648 to use: the size
// is cut to that, the minimum width of 1120 still fits, and the minimum height drops from 720 to
// 648.
struct FitCase {
    const char* screen{};
    QSize available; // work area in device-independent pixels, taskbar taken off
    Design design;
    WindowSizes expected;
};

// Work areas: a 40 px taskbar at 1× and 125 %, 1920 × 1080 at 150 % (1280 × 720) with its
// taskbar, and a 1280 × 720 screen with a 32 px panel.
const FitCase FIT_CASES[] = {
    {"1920x1080", {1920, 1040}, MAIN, {{860, 470}, {0, 0}}},
    {"1920x1080", {1920, 1040}, STEPS, {{880, 600}, {760, 460}}},
    {"1920x1080", {1920, 1040}, FORMULAS, {{1280, 820}, {1120, 720}}},
    {"1920x1080", {1920, 1040}, VIEWER, {{1280, 900}, {1280, 900}}},
    {"1366x768", {1366, 728}, MAIN, {{860, 470}, {0, 0}}},
    {"1366x768", {1366, 728}, STEPS, {{880, 600}, {760, 460}}},
    {"1366x768", {1366, 728}, FORMULAS, {{1280, 688}, {1120, 688}}},
    {"1366x768", {1366, 728}, VIEWER, {{1280, 688}, {1280, 688}}},
    {"1920x1080 at 125 %", {1536, 824}, FORMULAS, {{1280, 784}, {1120, 720}}},
    {"1920x1080 at 125 %", {1536, 824}, VIEWER, {{1280, 784}, {1280, 784}}},
    {"1920x1080 at 150 %", {1280, 688}, STEPS, {{880, 600}, {760, 460}}},
    {"1920x1080 at 150 %", {1280, 688}, FORMULAS, {{1264, 648}, {1120, 648}}},
    {"1920x1080 at 150 %", {1280, 688}, VIEWER, {{1264, 648}, {1264, 648}}},
    {"1280x720", {1280, 688}, MAIN, {{860, 470}, {0, 0}}},
    {"1024x600", {1024, 560}, STEPS, {{880, 520}, {760, 460}}},
    {"1024x600", {1024, 560}, FORMULAS, {{1008, 520}, {1008, 520}}},
    {"no screen", {}, VIEWER, {{1280, 900}, {1280, 900}}},
};

TEST(ScreenFit, DesignSizesHoldWhereTheyFitAndShrinkToTheWorkAreaElsewhere) {
    for (const FitCase& c : FIT_CASES) {
        SCOPED_TRACE(testing::Message() << c.design.window << " on " << c.screen);
        const WindowSizes got = fit_window_sizes(c.design.size, c.design.minimum, c.available);
        EXPECT_EQ(got.size, c.expected.size);
        EXPECT_EQ(got.minimum, c.expected.minimum);
        // A minimum above the size would make Qt enlarge the window again, past the work area.
        EXPECT_TRUE(got.minimum.width() <= got.size.width() &&
                    got.minimum.height() <= got.size.height());
        if (!c.available.isEmpty()) {
            // With its frame the window stays within the work area.
            const QSize outer = got.size + FRAME_ALLOWANCE;
            EXPECT_TRUE(outer.width() <= c.available.width() &&
                        outer.height() <= c.available.height());
        }
    }
}

// A rectangle is cut to the usable size and moved only as far as needed. With the top panel the
// usable area is 1350 × 696 from (0, 32), so a 600 px high window can start no lower than 32 + 696
// - 600 = 128, and a 600 px wide one no further right than 1350 - 600 = 750. On the second screen,
// x = 539 lies left of the area and becomes 1920, y = 119 becomes 0, and the height is cut to 728
// - 40 = 688.
TEST(ScreenFit, PlacedRectanglesAreMovedAndCutIntoTheWorkArea) {
    const QRect top_panel(0, 32, 1366, 736); // a panel along the top edge
    const struct {
        const char* what{};
        QRect design;
        QRect available;
        QRect expected;
    } cases[] = {
        {"fits as placed", {539, 119, 842, 842}, {0, 0, 1920, 1040}, {539, 119, 842, 842}},
        {"above the work area", {293, 0, 600, 600}, top_panel, {293, 32, 600, 600}},
        {"past the bottom edge", {293, 200, 600, 600}, top_panel, {293, 128, 600, 600}},
        {"past the right edge", {900, 40, 600, 600}, top_panel, {750, 40, 600, 600}},
        {"larger than the work area", {-10, -5, 1500, 900}, top_panel, {0, 32, 1350, 696}},
        {"work area on a second screen",
         {539, 119, 842, 842},
         {1920, 0, 1366, 728},
         {1920, 0, 842, 688}},
        {"no screen", {10, 20, 842, 842}, {}, {10, 20, 842, 842}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fit_window_rect(c.design, c.available), c.expected);
    }
}

} // namespace
