/*
 * Checks the chart on which burnt body regions are ticked, first alone with mouse and keyboard,
 * then inside the panel that pairs it with a checkable list and a total. Regions are addressed by
 * index, and the same index serves as the row in the list. The widgets are never shown; events are
 * sent to them directly.
 */
#include "formulas/burn_tick_chart.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "formulas/rate_cards.h"
#include "rules/body_surface.h"

namespace {

using formulas::BurnTickChart;

int front_trunk() {
    return rules::chart_region_index({rules::Side::front, rules::Part::trunk});
}

TEST(BurnTickChartTest, AClickOnARegionTicksItAndASecondClickUnticksIt) {
    BurnTickChart chart(nullptr);
    chart.resize(600, 520);
    QSignalSpy changed(&chart, &BurnTickChart::ticks_changed);
    for (int region = 0; region < rules::CHART_REGION_COUNT; ++region) {
        // The click point comes from the chart itself, so the test follows the drawing at whatever
        // size the chart has.
        QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.widget_point(region).toPoint());
        EXPECT_TRUE(chart.is_ticked(region))
            << rules::chart_region_name(rules::chart_regions()[static_cast<std::size_t>(region)])
                   .toStdString();
        EXPECT_EQ(chart.current_region(), region);
    }
    QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.widget_point(front_trunk()).toPoint());
    EXPECT_FALSE(chart.is_ticked(front_trunk()));
    // One signal for each region ticked, plus one for unticking the front trunk.
    EXPECT_EQ(changed.count(), rules::CHART_REGION_COUNT + 1);
    // Beside the figures nothing changes.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(changed.count(), rules::CHART_REGION_COUNT + 1);
}

TEST(BurnTickChartTest, ArrowKeysMoveBetweenRegionsAndSpaceTicks) {
    BurnTickChart chart(nullptr);
    chart.resize(600, 520);
    EXPECT_EQ(chart.current_region(), 0);
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(chart.current_region(), 1);
    QTest::keyClick(&chart, Qt::Key_Space);
    EXPECT_TRUE(chart.is_ticked(1));
    EXPECT_TRUE(chart.accessibleDescription().contains("đã đánh dấu"))
        << chart.accessibleDescription().toStdString();
    // From region 1 the first Left reaches 0 and the second goes round the end.
    QTest::keyClick(&chart, Qt::Key_Left);
    QTest::keyClick(&chart, Qt::Key_Left); // wraps to the last region
    EXPECT_EQ(chart.current_region(), rules::CHART_REGION_COUNT - 1);
    QTest::keyClick(&chart, Qt::Key_Return);
    EXPECT_TRUE(chart.is_ticked(rules::CHART_REGION_COUNT - 1));
    EXPECT_EQ(chart.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(chart.accessibleName().isEmpty());
}

TEST(BurnTickChartTest, ThePanelsListAndChartAgreeAndTheTotalFollowsTheScale) {
    formulas::BurnTickPanel panel(nullptr);
    auto* list = panel.findChild<QListWidget*>(QStringLiteral("tick_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), rules::CHART_REGION_COUNT);
    list->item(front_trunk())->setCheckState(Qt::Checked);
    EXPECT_TRUE(panel.chart()->is_ticked(front_trunk()));
    // Totals are counted in quarters of a percent, so the front trunk's 18% is 72.
    EXPECT_EQ(panel.total_quarters(), 72);
    panel.chart()->set_ticked(0, true); // head and neck, front
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    // The front of the head and neck adds 4.5%, which is 18 quarters: 72 + 18 = 90.
    EXPECT_EQ(panel.total_quarters(), 90);
    // Every region ticked is the whole body on every scale.
    for (int i = 0; i < rules::CHART_REGION_COUNT; ++i)
        panel.chart()->set_ticked(i, true);
    // Region 0 and the front trunk were ticked before the loop, so this also shows that set_ticked
    // sets the state and does not toggle it.
    EXPECT_EQ(panel.total_percent(), engine::Decimal::from_integer(100));
    panel.chart()->clear_ticks();
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(panel.total_quarters(), 0);
}

} // namespace
