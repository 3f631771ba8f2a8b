/*
 * Pins the arithmetic behind showing a burn picture: where and how large it is drawn at a zoom,
 * how zoom steps and their labels run, which wheel and key events act, and where the viewer window
 * opens. The functions are called with plain sizes, zooms and limits and need no window. Card and
 * viewer share the render and zoom functions and differ by the limits passed in.
 */
#include "imaging/burn_geometry.h"

#include <QStringList>

#include <climits>

#include <gtest/gtest.h>

namespace {

using namespace imaging;

// One worked example: picture, canvas, zoom and the choice of limits go in, the rest must come
// out. On each axis region is the larger of canvas and drawn size, so it holds the whole picture.
struct RenderCase {
    const char* name;
    QSize picture, canvas;
    double zoom;
    bool viewer;
    QSize size;
    QPoint pos;
    QSize region;
    const char* label;
};

// Empty because the cases carry their own data; it only ties RenderCase to the TEST_P below.
class BurnRenderGeometry : public ::testing::TestWithParam<RenderCase> {};

TEST_P(BurnRenderGeometry, MatchesWorkedExample) {
    const RenderCase c = GetParam();
    const BurnRender r = burn_render_geometry(c.picture, c.canvas, c.zoom,
                                              c.viewer ? BURN_VIEWER_LIMITS : BURN_CARD_LIMITS);
    EXPECT_EQ(r.size, c.size);
    EXPECT_EQ(r.pos, c.pos);
    EXPECT_EQ(r.region, c.region);
    EXPECT_EQ(r.label, QString::fromLatin1(c.label));
}

// Fitted: min(500 / 1000, 400 / 800) · 0.96 = 0.48 gives 480 × 384, centred at (500 - 480) / 2 =
// 10 and 8. ViewerTinyCanvas: 160 / 100 · 0.96 = 1.536 gives 153.6, cut to 153, and the offset 7 /
// 2 is cut to 3. A picture larger than the canvas starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, BurnRenderGeometry,
    ::testing::Values(
        RenderCase{
            "Fitted", {1000, 800}, {500, 400}, 1.0, false, {480, 384}, {10, 8}, {500, 400}, "100%"},
        // The canvas counts as 120 × 120; the fit 0.072 is raised to the smallest scale 0.08.
        RenderCase{"TinyCanvas",
                   {1200, 1600},
                   {100, 90},
                   1.0,
                   false,
                   {96, 128},
                   {12, 0},
                   {120, 128},
                   "100%"},
        // 2.4 × 6 is limited to 6; the label keeps the unlimited zoom.
        RenderCase{"LargestScale",
                   {200, 100},
                   {500, 400},
                   6.0,
                   false,
                   {1200, 600},
                   {0, 0},
                   {1200, 600},
                   "600%"},
        RenderCase{"SmallestScale",
                   {2000, 2000},
                   {400, 400},
                   0.15,
                   false,
                   {160, 160},
                   {120, 120},
                   {400, 400},
                   "15%"},
        RenderCase{"Viewer",
                   {1000, 1000},
                   {800, 800},
                   1.0,
                   true,
                   {768, 768},
                   {16, 16},
                   {800, 800},
                   "100%"},
        // The viewer assumes 160 where the card assumes 120, and allows scale 8.
        RenderCase{"ViewerTinyCanvas",
                   {100, 100},
                   {50, 50},
                   1.0,
                   true,
                   {153, 153},
                   {3, 3},
                   {160, 160},
                   "100%"},
        RenderCase{"ViewerLargestScale",
                   {100, 50},
                   {800, 800},
                   8.0,
                   true,
                   {800, 400},
                   {0, 200},
                   {800, 800},
                   "800%"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// fit_scale is the value before the limits, scale the one used for drawing: min(120 / 1200, 120 /
// 1600) · 0.96 = 0.072, then 0.08.
TEST(BurnRenderGeometry, FitScaleIsTheTighterSideTimesMargin) {
    const BurnRender r = burn_render_geometry({1200, 1600}, {100, 90}, 1.0, BURN_CARD_LIMITS);
    EXPECT_DOUBLE_EQ(r.fit_scale, 0.072);
    EXPECT_DOUBLE_EQ(r.scale, 0.08);
}

// With the last argument false the zoom shows in the label but not in the size: 300 × 200 sits
// (500 - 300) / 2 = 100 from the left.
TEST(BurnRenderGeometry, WithoutResamplingThePictureKeepsItsSize) {
    const BurnRender r = burn_render_geometry({300, 200}, {500, 400}, 2.0, BURN_CARD_LIMITS, false);
    EXPECT_EQ(r.size, QSize(300, 200));
    EXPECT_EQ(r.pos, QPoint(100, 100));
    EXPECT_EQ(r.region, QSize(500, 400));
    EXPECT_EQ(r.label, QStringLiteral("200%"));
}

// Feeds the zoom of one step into the next and takes the label from it on the side, so the label's
// truncation does not add up over the steps.
QStringList labels_of_steps(double (*step)(double, const BurnViewLimits&),
                            const BurnViewLimits& limits, int n) {
    QStringList out;
    double zoom = 1.0;
    for (int i = 0; i < n; ++i) {
        zoom = step(zoom, limits);
        out << burn_zoom_label(zoom);
    }
    return out;
}

// A step multiplies or divides by 1.18: 1.18² = 1.3924 reads 139%. The eleventh step in would read
// 617% and is held at 600%; the twelfth shows that it stays there.
TEST(BurnZoomSteps, CardLabelsStopAtItsLimits) {
    EXPECT_EQ(labels_of_steps(burn_zoom_in, BURN_CARD_LIMITS, 12).join(u' '),
              QStringLiteral("118% 139% 164% 193% 228% 269% 318% 375% 443% 523% 600% 600%"));
    EXPECT_EQ(labels_of_steps(burn_zoom_out, BURN_CARD_LIMITS, 13).join(u' '),
              QStringLiteral("84% 71% 60% 51% 43% 37% 31% 26% 22% 19% 16% 15% 15%"));
}

// Same steps, wider limits: the thirteenth step in would read 859% and is held at 800%, the
// thirteenth out would read 11% and is held at 12%.
TEST(BurnZoomSteps, ViewerLabelsStopAtItsLimits) {
    EXPECT_EQ(
        labels_of_steps(burn_zoom_in, BURN_VIEWER_LIMITS, 14).join(u' '),
        QStringLiteral("118% 139% 164% 193% 228% 269% 318% 375% 443% 523% 617% 728% 800% 800%"));
    EXPECT_EQ(labels_of_steps(burn_zoom_out, BURN_VIEWER_LIMITS, 14).join(u' '),
              QStringLiteral("84% 71% 60% 51% 43% 37% 31% 26% 22% 19% 16% 13% 12% 12%"));
}

// Compared without tolerance, so a drift left by multiplying and then dividing would fail.
TEST(BurnZoomSteps, InThenOutReturnsToExactlyOne) {
    EXPECT_EQ(burn_zoom_out(burn_zoom_in(1.0, BURN_CARD_LIMITS), BURN_CARD_LIMITS), 1.0);
    EXPECT_EQ(burn_zoom_label(1.0 / 1.18), QStringLiteral("84%")); // truncated, not rounded
}

// The platform is passed in as a flag, so both sets of rules are tested on whichever system runs
// this.
struct WheelCase {
    Qt::KeyboardModifiers mods;
    bool mac{};
    bool zooms{};
};

TEST(BurnWheel, OnlyControlAndMacCtrlZoom) {
    const WheelCase cases[] = {
        {Qt::NoModifier, false, false},
        {Qt::ControlModifier, false, true},
        {Qt::ControlModifier | Qt::ShiftModifier, false, true},
        {Qt::ShiftModifier, false, false},
        {Qt::AltModifier, false, false},
        // NumLock (X11 Mod2) reaches Qt at most as the keypad flag and must not zoom.
        {Qt::KeypadModifier, false, false},
        {Qt::MetaModifier, false, false},  // the Windows key elsewhere
        {Qt::MetaModifier, true, true},    // Ctrl on macOS
        {Qt::ControlModifier, true, true}, // Cmd on macOS
    };
    for (const WheelCase& c : cases)
        EXPECT_EQ(burn_wheel_zooms(c.mods, c.mac), c.zooms) << c.mods.toInt() << " mac " << c.mac;
}

// 0.3 · 233 = 69.9 is cut to 69, not rounded.
TEST(BurnWheel, ScrollsThreeTenthsOfTheVisibleHeight) {
    EXPECT_EQ(burn_wheel_scroll_pixels(400), 120);
    EXPECT_EQ(burn_wheel_scroll_pixels(233), 69);
    EXPECT_EQ(burn_wheel_scroll_pixels(0), 0);
}

// A printable text decides before the key code, as the last row shows; when the text is empty or a
// control character, the key code decides.
TEST(BurnViewerKeys, MatchedByTheTextTheyProduce) {
    const struct {
        int key;
        const char* text;
        BurnKey action;
    } cases[] = {
        {Qt::Key_Plus, "+", BurnKey::ZoomIn},   // Shift+= on a US layout, or the keypad
        {Qt::Key_Minus, "-", BurnKey::ZoomOut}, // main keyboard or keypad
        {Qt::Key_Equal, "=", BurnKey::None},    // "=" alone does nothing
        {Qt::Key_Underscore, "_", BurnKey::None},
        {Qt::Key_Plus, "", BurnKey::ZoomIn},       // a modifier ate the text
        {Qt::Key_Minus, "\x1f", BurnKey::ZoomOut}, // a control character
        {Qt::Key_Escape, "\x1b", BurnKey::Close},
        {Qt::Key_A, "a", BurnKey::None},
        {Qt::Key_unknown, "+", BurnKey::ZoomIn}, // a layout that produces "+" otherwise
    };
    for (const auto& c : cases)
        EXPECT_EQ(burn_viewer_key(c.key, QString::fromLatin1(c.text)), c.action) << c.key;
}

// The expected sides agree with 78 % of the screen height held between 780 and 980: 1080 gives
// 842, 768 would give 599 and is raised, 2160 would give 1684 and is lowered. An offset that would
// be negative becomes 0, as for 700 × 500.
TEST(BurnViewerGeometry, SquareCentredAndClampedToTheScreen) {
    const struct {
        QSize screen;
        const char* geometry{};
    } cases[] = {
        {{1920, 1080}, "842x842+539+119"}, {{1366, 768}, "780x780+293+0"},
        {{1280, 1024}, "798x798+241+113"}, {{3840, 2160}, "980x980+1430+590"},
        {{700, 500}, "780x780+0+0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(geometry_text(burn_viewer_geometry(c.screen)), QString::fromLatin1(c.geometry));
}

} // namespace
