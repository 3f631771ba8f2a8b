/*
 * Checks the body chart by itself and inside its panel, where mouse, keyboard, list and
 * accessibility actions must all end in the same tick state. A region is addressed by its index in
 * rules::chart_regions(), and the list's rows and their accessible children follow the same order.
 * The panel's total is counted in quarters of a percent, so 72 stands for 18 %. One test samples
 * the picture itself to show that the outlines used for clicks lie on the drawn regions.
 */
#include "rate_cards/burn_tick_chart.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <utility>

#include <gtest/gtest.h>

#include "files/resource_paths.h"
#include "imaging/burn_picture.h"
#include "rate_cards/rate_cards.h"
#include "rules/body_surface.h"
#include "rules/burn_figure.h"

namespace {

using rate_cards::BurnTickChart;

// Looked up by side and part, so the tests that use it do not depend on where the front trunk
// stands in the list.
int front_trunk() {
    return rules::chart_region_index({rules::Side::Front, rules::Part::Trunk});
}

TEST(BurnTickChartTest, AClickOnARegionTicksItAndASecondClickUnticksIt) {
    BurnTickChart chart(nullptr);
    // The chart is not shown here and no layout sizes it, so it gets a size before widget_point()
    // is asked for places to click.
    chart.resize(600, 520);
    QSignalSpy changed(&chart, &BurnTickChart::ticks_changed);
    for (int region = 0; region < rules::CHART_REGION_COUNT; ++region) {
        QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.widget_point(region).toPoint());
        EXPECT_TRUE(chart.is_ticked(region))
            << rules::chart_region_name(rules::chart_regions()[static_cast<std::size_t>(region)])
                   .toStdString();
        // The click also makes the region current. Comparing the index shows that the point
        // belongs to this region and not to a neighbour whose outline reaches over it.
        EXPECT_EQ(chart.current_region(), region);
    }
    QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.widget_point(front_trunk()).toPoint());
    EXPECT_FALSE(chart.is_ticked(front_trunk()));
    // One signal for each region ticked and one more for the single untick.
    EXPECT_EQ(changed.count(), rules::CHART_REGION_COUNT + 1);
    // Beside the figures nothing changes.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(changed.count(), rules::CHART_REGION_COUNT + 1);
}

// The hit regions are the regions drawn on bong.png: inside each outline the picture shows
// that region's tint.
TEST(BurnTickChartTest, HitRegionsLieOnTheirTintInThePicture) {
    const imaging::BurnPicture picture =
        imaging::load_burn_picture(files::resource_path(imaging::BURN_PICTURE_NAME), false);
    ASSERT_TRUE(picture.ok()) << picture.reason().toStdString();
    // The trunk has one tint in front and another behind, so swapped figures would show up there;
    // the other parts have the same tint on both sides.
    const auto tint = [](rules::ChartRegion r) -> QRgb {
        switch (r.part) {
        case rules::Part::HeadNeck:
            return qRgb(0xfe, 0xf0, 0x8a);
        case rules::Part::Trunk:
            return r.side == rules::Side::Front ? qRgb(0xbf, 0xdb, 0xfe) : qRgb(0xc7, 0xd2, 0xfe);
        case rules::Part::ArmLeftOfReader:
        case rules::Part::ArmRightOfReader:
            return qRgb(0xbb, 0xf7, 0xd0);
        case rules::Part::ThighLeftOfReader:
        case rules::Part::ThighRightOfReader:
            return qRgb(0xfe, 0xd7, 0xaa);
        case rules::Part::LegLeftOfReader:
        case rules::Part::LegRightOfReader:
            return qRgb(0xfb, 0xcf, 0xe8);
        case rules::Part::Perineum:
            break;
        }
        // Reached by the perineum, which leaves the switch without a colour of its own.
        return qRgb(0xfe, 0xca, 0xca);
    };
    for (const rules::ChartRegion& region : rules::chart_regions()) {
        const QPainterPath path = rules::chart_region_path(region);
        const QRectF box = path.boundingRect();
        // The region's percentage pill covers its middle; the perineum's sits below it.
        QRectF pill(0, 0, 90, 50);
        // The perineum's rectangle is left at the picture's origin, because its label lies outside
        // the region and hides none of it.
        if (region.part != rules::Part::Perineum)
            pill.moveCenter(rules::chart_region_label(region));
        int inside = 0;
        int tinted = 0;
        // Every third pixel in both directions is enough for a share and keeps the test quick.
        for (double y = box.top(); y < box.bottom(); y += 3) {
            for (double x = box.left(); x < box.right(); x += 3) {
                if (!path.contains(QPointF(x, y)) || pill.contains(QPointF(x, y)))
                    continue;
                ++inside;
                // The comparison adds 1 or 0. It asks for the exact colour, so a pixel blended at
                // an edge counts as not tinted.
                tinted += picture->pixel(QPoint(static_cast<int>(x), static_cast<int>(y))) ==
                          tint(region);
            }
        }
        // Outlines, the back's spine and fold and the perineum's leader line cover the rest.
        EXPECT_GT(inside, 20) << rules::chart_region_name(region).toStdString();
        // Integer arithmetic: of 21 samples, 21 * 7 / 10 gives 14, so at least 15 must have the
        // tint. The minimum number of samples above keeps a tiny or misplaced outline from passing
        // on a few lucky pixels.
        EXPECT_GT(tinted, inside * 7 / 10)
            << rules::chart_region_name(region).toStdString() << ": " << tinted << " of " << inside;
    }
}

TEST(BurnTickChartTest, ArrowKeysMoveBetweenRegionsAndSpaceTicks) {
    BurnTickChart chart(nullptr);
    chart.resize(600, 520);
    EXPECT_EQ(chart.current_region(), 0);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(chart.current_region(), 1);
    QTest::keyClick(&chart, Qt::Key_Space);
    EXPECT_TRUE(chart.is_ticked(1));
    // The description follows the current region, which is how a screen reader learns that Space
    // took effect.
    EXPECT_TRUE(chart.accessibleDescription().contains("đã đánh dấu"))
        << chart.accessibleDescription().toStdString();
    QTest::keyClick(&chart, Qt::Key_Left);
    QTest::keyClick(&chart, Qt::Key_Left); // wraps to the last region
    EXPECT_EQ(chart.current_region(), rules::CHART_REGION_COUNT - 1);
    // Return ticks just as Space does.
    QTest::keyClick(&chart, Qt::Key_Return);
    EXPECT_TRUE(chart.is_ticked(rules::CHART_REGION_COUNT - 1));
    // Strong focus takes both Tab and a click, so the keys work after either.
    EXPECT_EQ(chart.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(chart.accessibleName().isEmpty());
}

TEST(BurnTickChartTest, WithoutThePictureTheKeyboardAndListStillTick) {
    BurnTickChart chart(nullptr, QStringLiteral("/nonexistent/bong.png"));
    chart.resize(600, 520);
    // Grabbing makes the chart paint itself, which has to work with no picture loaded.
    EXPECT_FALSE(chart.grab().isNull());
    QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.widget_point(front_trunk()).toPoint());
    EXPECT_FALSE(chart.is_ticked(front_trunk())); // nothing drawn, nothing to click
    // Makes the region current without ticking it; the key press that follows does the ticking.
    chart.set_current_region(front_trunk());
    QTest::keyClick(&chart, Qt::Key_Space);
    EXPECT_TRUE(chart.is_ticked(front_trunk()));
}

TEST(BurnTickChartTest, ThePanelsListAndChartAgreeAndTheTotalFollowsTheScale) {
    rate_cards::BurnTickPanel panel(nullptr);
    auto* list = panel.findChild<QListWidget*>(QStringLiteral("tick_list"));
    ASSERT_NE(list, nullptr);
    // One row for each region lets a row number serve as a region index from here on.
    ASSERT_EQ(list->count(), rules::CHART_REGION_COUNT);
    // First from list to chart, then further down from chart to list. Each side has to update the
    // other without undoing the change that came in.
    list->item(front_trunk())->setCheckState(Qt::Checked);
    EXPECT_TRUE(panel.chart()->is_ticked(front_trunk()));
    EXPECT_EQ(panel.total_quarters(), 72);
    panel.chart()->set_ticked(0, true); // head and neck, front
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    // The front of the head and neck is 4,5 %, or 18 quarters: 72 + 18 = 90.
    EXPECT_EQ(panel.total_quarters(), 90);
    // Every region ticked is the whole body on every scale.
    for (int i = 0; i < rules::CHART_REGION_COUNT; ++i)
        panel.chart()->set_ticked(i, true);
    // Two regions were ticked before the loop and stayed so, since set_ticked() sets a state and
    // does not toggle it.
    EXPECT_EQ(panel.total_percent(), engine::Decimal::from_integer(100));
    panel.chart()->clear_ticks();
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(panel.total_quarters(), 0);
}

// The panel's body-area list as a screen reader reaches it.
class BurnTickListTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests use `list` and `view`
    // without checking them again.
    void SetUp() override {
        panel.show();
        list = panel.findChild<QListWidget*>(QStringLiteral("tick_list"));
        ASSERT_NE(list, nullptr);
        view = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(view, nullptr);
    }

    rate_cards::BurnTickPanel panel{nullptr};
    // Both pointers are borrowed: the list belongs to the panel, and the interface is kept by Qt's
    // accessibility cache.
    QListWidget* list = nullptr;
    QAccessibleInterface* view = nullptr;
};

// A screen reader ticks a region by the row's toggle action, as the keyboard does by Space;
// the action does not merely select the row.
TEST_F(BurnTickListTest, TheListsToggleActionAndSpaceTickTheRegion) {
    for (const int region : {front_trunk(), 0}) {
        SCOPED_TRACE(region);
        QAccessibleInterface* row = view->child(region);
        ASSERT_NE(row, nullptr);
        // Shows that the accessible child number is the row number before the row is used to tick
        // anything.
        EXPECT_EQ(row->text(QAccessible::Name), list->item(region)->text());
        QAccessibleActionInterface* actions = row->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        // Three toggles leave the region ticked, which the total after the loop counts on.
        for (const bool ticked : {true, false, true}) {
            actions->doAction(QAccessibleActionInterface::toggleAction());
            EXPECT_EQ(panel.chart()->is_ticked(region), ticked);
            EXPECT_EQ(list->item(region)->checkState(), ticked ? Qt::Checked : Qt::Unchecked);
            // The state is read back through the interface too, since that is what a screen reader
            // announces.
            EXPECT_EQ(row->state().checked, ticked);
        }
    }
    // Front trunk 72 and front of head and neck 18, both left ticked by the loop.
    EXPECT_EQ(panel.total_quarters(), 90);

    // The row the keyboard is on: Space ticks and unticks it, the arrows only move.
    const int keyed = 4;
    const int clicked = 5;
    ASSERT_GT(list->count(), clicked);
    list->setFocus();
    list->setCurrentRow(keyed);
    EXPECT_FALSE(panel.chart()->is_ticked(keyed));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(panel.chart()->is_ticked(keyed));
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_NE(list->currentRow(), keyed);
    // Moving down ticks nothing in the new row and leaves the old row's tick alone.
    EXPECT_FALSE(panel.chart()->is_ticked(list->currentRow()));
    EXPECT_TRUE(panel.chart()->is_ticked(keyed));
    QTest::keyClick(list, Qt::Key_Up);
    ASSERT_EQ(list->currentRow(), keyed);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(panel.chart()->is_ticked(keyed));
    // A row clicked still toggles by its action.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(clicked)).center());
    EXPECT_EQ(list->currentRow(), clicked);
    // The click falls in the middle of the row, away from its check box, so it moves the current
    // row and ticks nothing.
    EXPECT_FALSE(panel.chart()->is_ticked(clicked));
    QAccessibleInterface* clicked_row = view->child(clicked);
    ASSERT_NE(clicked_row, nullptr);
    QAccessibleActionInterface* clicked_actions = clicked_row->actionInterface();
    ASSERT_NE(clicked_actions, nullptr);
    clicked_actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(panel.chart()->is_ticked(clicked));
    clicked_actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(panel.chart()->is_ticked(clicked));
}

// Through the list's table interface a reader adds and removes a row's selection: adding
// ticks the region (again: it stays ticked), removing unticks it, and no row shows selected.
TEST_F(BurnTickListTest, TheTableInterfacesRowSelectionTicksAndUnticks) {
    QAccessibleTableInterface* table = view->tableInterface();
    ASSERT_NE(table, nullptr);
    const int region = front_trunk();
    // Each call is made twice to tell setting from toggling: a toggle would untick the region at
    // the second step. The last step leaves it ticked for the total below.
    for (const auto& [add, ticked] :
         {std::pair{true, true}, {true, true}, {false, false}, {false, false}, {true, true}}) {
        SCOPED_TRACE(add);
        if (add)
            table->selectRow(region);
        else
            table->unselectRow(region);
        EXPECT_EQ(panel.chart()->is_ticked(region), ticked);
        EXPECT_EQ(list->item(region)->checkState(), ticked ? Qt::Checked : Qt::Unchecked);
        // The tick takes the place of a selection. A row that stayed selected as well would be
        // announced with two states that can disagree.
        EXPECT_EQ(table->selectedRowCount(), 0);
        EXPECT_FALSE(table->isRowSelected(region));
    }
    EXPECT_EQ(panel.total_quarters(), 72);
    EXPECT_FALSE(panel.chart()->is_ticked(0));
}

} // namespace
