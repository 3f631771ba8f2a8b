/*
 * Checks the shapes of the burn figure and the lookup from a point to its region. chart_region_at
 * answers with a position in chart_regions(), or with -1 for a miss, and the labels serve as
 * points that must lie inside their own region. The last test compares the outlines of trunk and
 * arm directly.
 */
#include "rules/burn_figure.h"

#include <gtest/gtest.h>

namespace {

TEST(BurnFigureTest, EachRegionIsHitAtItsLabelAndNowhereElse) {
    const auto& regions = rules::chart_regions();
    for (int i = 0; i < rules::CHART_REGION_COUNT; ++i) {
        const rules::ChartRegion region = regions[static_cast<std::size_t>(i)];
        const QPointF label = rules::chart_region_label(region);
        EXPECT_EQ(rules::chart_region_at(label), i)
            << rules::chart_region_name(region).toStdString();
        // The label sits on the figure of its side of the picture.
        EXPECT_EQ(label.x() < 530, region.side == rules::Side::Front);
    }
}

TEST(BurnFigureTest, PointsOffTheFiguresHitNothing) {
    for (const QPointF p : {QPointF(5, 5), QPointF(530, 600), QPointF(1300, 500),
                            QPointF(290, 1300), QPointF(290 - 60, 226 + 40)}) {
        EXPECT_EQ(rules::chart_region_at(p), -1) << p.x() << ", " << p.y();
    }
}

TEST(BurnFigureTest, TheTrunkLeavesTheLimbsOverItToThem) {
    const rules::ChartRegion trunk{rules::Side::Front, rules::Part::Trunk};
    const rules::ChartRegion arm{rules::Side::Front, rules::Part::ArmRightOfReader};
    // Outlines that share an edge can leave a thin sliver when intersected, so an overlap less
    // than 1 unit wide passes as none.
    EXPECT_TRUE(
        rules::chart_region_path(trunk).intersected(rules::chart_region_path(arm)).isEmpty() ||
        rules::chart_region_path(trunk)
                .intersected(rules::chart_region_path(arm))
                .boundingRect()
                .width() < 1.0);
    // The right-of-picture arm lies right of the figure's middle line.
    EXPECT_GT(rules::chart_region_path(arm).boundingRect().left(), rules::figure_origin(true).x());
}

} // namespace
