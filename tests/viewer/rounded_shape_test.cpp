#include "viewer/rounded_shape.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace viewer;

namespace {

bool near(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

} // namespace

TEST(RoundedRect, SplineSpansStartAtTheMidpointsOfTheControlPoints) {
    const double x1 = 4, y1 = 4, x2 = 282, y2 = 80, r = 18;
    const QPolygonF poly = rounded_rect_polygon(x1, y1, x2, y2, r);
    ASSERT_EQ(poly.size(), 12 * 24);
    // Span k starts at the midpoint of control points k-1 and k (the 12th before the 1st).
    const QPointF starts[12] = {
        {x1 + r / 2, y1},    {(x1 + x2) / 2, y1}, {x2 - r / 2, y1},    {x2, y1 + r / 2},
        {x2, (y1 + y2) / 2}, {x2, y2 - r / 2},    {x2 - r / 2, y2},    {(x1 + x2) / 2, y2},
        {x1 + r / 2, y2},    {x1, y2 - r / 2},    {x1, (y1 + y2) / 2}, {x1, y1 + r / 2},
    };
    for (int k = 0; k < 12; ++k) {
        const QPointF start = poly[static_cast<qsizetype>(k) * 24];
        EXPECT_TRUE(near(start, starts[k]))
            << "span " << k << ": " << start.x() << "," << start.y();
    }
}

TEST(RoundedRect, EdgesStayStraightAndCornersAreParabolic) {
    const double x1 = 10, y1 = 20, x2 = 110, y2 = 60, r = 8;
    const QPolygonF poly = rounded_rect_polygon(x1, y1, x2, y2, r, 24);
    // Span 1 (control (x1 + r, y1)) lies on the top edge.
    for (int i = 24; i < 48; ++i)
        EXPECT_DOUBLE_EQ(poly[i].y(), y1) << i;
    // Half way through the top-right corner span: 1/4 start + 1/2 corner + 1/4 end.
    const QPointF mid = poly[2 * 24 + 12];
    EXPECT_NEAR(mid.x(), 0.25 * (x2 - r / 2) + 0.5 * x2 + 0.25 * x2, 1e-9);
    EXPECT_NEAR(mid.y(), 0.25 * y1 + 0.5 * y1 + 0.25 * (y1 + r / 2), 1e-9);
    for (const QPointF& p : poly) {
        EXPECT_GE(p.x(), x1 - 1e-9);
        EXPECT_LE(p.x(), x2 + 1e-9);
        EXPECT_GE(p.y(), y1 - 1e-9);
        EXPECT_LE(p.y(), y2 + 1e-9);
    }
}

TEST(RoundedRect, RadiusOverHalfASideIsNotReduced) {
    // The bar's thumb: 10 px wide with radius 7; the control points cross over.
    const QPolygonF poly = rounded_rect_polygon(5, 6, 15, 300, 7, 24);
    ASSERT_EQ(poly.size(), 288);
    EXPECT_TRUE(near(poly[0], QPointF(8.5, 6)));   // midpoint of (x1, y1) and (x1 + 7, y1)
    EXPECT_TRUE(near(poly[48], QPointF(11.5, 6))); // midpoint of (x2 − 7, y1) and (x2, y1)
}
