/*
 * Builds one figure from curves in its own frame and places it twice on the picture, for the front
 * and for the back. figure_outline gives the shapes, to_chart scales and moves them, and
 * region_paths keeps the finished outlines in the order of chart_regions(). Looking up an outline
 * and finding the region under a point both read that one cached array, so an index means the same
 * in each. Neighbouring shapes repeat the same edge points; move a point in one and its neighbour
 * must follow, or a gap or an overlap appears.
 */
#include "rules/burn_figure.h"

#include <QTransform>

#include <array>
#include <cstddef>

namespace rules {

namespace {

// Negates x about the figure's middle line, x = 0, so a limb must be drawn in figure units before
// it is mirrored, not after to_chart.
QPainterPath mirrored(const QPainterPath& p) {
    return QTransform(-1, 0, 0, 1, 0, 0).map(p);
}

} // namespace

Figure figure_outline() {
    Figure f;
    QPainterPath head;
    head.addEllipse(QPointF(0, 62), 46, 56);
    QPainterPath neck;
    neck.moveTo(-21, 100);
    neck.lineTo(21, 100);
    neck.cubicTo(21, 120, 24, 134, 30, 146);
    neck.lineTo(-30, 146);
    neck.cubicTo(-24, 134, -21, 120, -21, 100);
    // The ellipse reaches down to y = 118 and the neck starts at y = 100, so the two overlap and
    // the union is one shape without a seam.
    f.head_neck = head.united(neck);

    QPainterPath trunk;
    trunk.moveTo(-30, 146);
    trunk.lineTo(30, 146);
    trunk.cubicTo(60, 150, 88, 154, 100, 170);
    trunk.cubicTo(96, 200, 90, 222, 88, 238);
    trunk.cubicTo(82, 290, 72, 320, 74, 348);
    trunk.cubicTo(78, 380, 92, 400, 94, 426);
    // From here to (94, 426) on the other side the curve is the top edge of the thighs, run in the
    // opposite direction.
    trunk.cubicTo(60, 436, 30, 444, 0, 452);
    trunk.cubicTo(-30, 444, -60, 436, -94, 426);
    trunk.cubicTo(-92, 400, -78, 380, -74, 348);
    trunk.cubicTo(-72, 320, -82, 290, -88, 238);
    trunk.cubicTo(-90, 222, -96, 200, -100, 170);
    trunk.cubicTo(-88, 154, -60, 150, -30, 146);
    f.trunk = trunk;

    QPainterPath per;
    per.moveTo(-20, 440);
    // Spans roughly y = 437 to 476, across the trunk's lower edge and the inner tops of both
    // thighs.
    per.cubicTo(-10, 436, 10, 436, 20, 440);
    per.cubicTo(14, 458, 8, 470, 0, 476);
    per.cubicTo(-8, 470, -14, 458, -20, 440);
    f.perineum = per;

    // The right-hand side as drawn (x > 0); the other side is its mirror.
    QPainterPath arm;
    arm.moveTo(100, 170);
    arm.cubicTo(122, 178, 134, 200, 138, 236);
    arm.cubicTo(144, 290, 152, 330, 160, 372);
    arm.cubicTo(166, 404, 172, 424, 176, 444);
    arm.lineTo(146, 452);
    arm.cubicTo(140, 430, 132, 410, 124, 380);
    arm.cubicTo(114, 340, 104, 300, 96, 262);
    arm.lineTo(88, 238);
    // Closes the arm along the trunk's own curve from (100, 170) to (88, 238), taken backwards, so
    // the shoulder has no gap.
    arm.cubicTo(90, 222, 96, 200, 100, 170);
    QPainterPath hand;
    hand.moveTo(146, 452);
    hand.lineTo(176, 444);
    hand.cubicTo(188, 470, 196, 500, 190, 528);
    hand.cubicTo(184, 546, 166, 548, 158, 532);
    hand.cubicTo(148, 510, 144, 480, 146, 452);
    // Arm and hand share the wrist edge from (146, 452) to (176, 444); joined, they are one region
    // to tick.
    f.arm[0] = arm.united(hand);
    f.arm[1] = mirrored(f.arm[0]);

    QPainterPath thigh;
    thigh.moveTo(0, 452);
    thigh.cubicTo(30, 444, 60, 436, 94, 426);
    thigh.cubicTo(100, 480, 94, 560, 84, 626);
    thigh.lineTo(20, 626);
    thigh.cubicTo(14, 560, 8, 500, 0, 476);
    thigh.lineTo(0, 452);
    f.thigh[0] = thigh;
    f.thigh[1] = mirrored(thigh);

    QPainterPath leg;
    leg.moveTo(20, 626);
    leg.lineTo(84, 626);
    leg.cubicTo(88, 680, 80, 730, 66, 770);
    leg.cubicTo(64, 782, 66, 790, 70, 794);
    leg.cubicTo(86, 800, 104, 806, 104, 814);
    leg.lineTo(34, 816);
    leg.cubicTo(30, 800, 32, 786, 34, 772);
    leg.cubicTo(26, 730, 18, 680, 20, 626);
    f.leg[0] = leg;
    f.leg[1] = mirrored(leg);
    return f;
}

QPointF figure_origin(bool front) {
    // Scaled by 0.94, a figure stays within about 185 pixels of its origin on either side, so
    // figures 480 pixels apart do not touch.
    return front ? QPointF(290, 226) : QPointF(770, 226);
}

namespace {

// index 0 of a limb pair is the one drawn on the right of the picture (x > 0)
int limb(Part part) {
    switch (part) {
    case Part::ArmRightOfReader:
    case Part::ThighRightOfReader:
    case Part::LegRightOfReader:
        return 0;
    default:
        // Head, trunk and perineum land here too; chart_region_label then mirrors an x of 0, which
        // changes nothing.
        return 1;
    }
}

QPainterPath figure_path(const Figure& f, Part part) {
    switch (part) {
    case Part::HeadNeck:
        return f.head_neck;
    case Part::Trunk:
        return f.trunk;
    case Part::Perineum:
        return f.perineum;
    case Part::ArmLeftOfReader:
    case Part::ArmRightOfReader:
        return f.arm[limb(part)];
    case Part::ThighLeftOfReader:
    case Part::ThighRightOfReader:
        return f.thigh[limb(part)];
    case Part::LegLeftOfReader:
    case Part::LegRightOfReader:
        return f.leg[limb(part)];
    }
    return {};
}

QTransform to_chart(bool front) {
    const QPointF origin = figure_origin(front);
    // Qt applies the later scale to the point first and the translation after it: figure point (0,
    // 100) on the front becomes (290, 226 + 94) = (290, 320).
    return QTransform::fromTranslate(origin.x(), origin.y()).scale(FIGURE_SCALE, FIGURE_SCALE);
}

} // namespace

namespace {

QPainterPath build_region_path(const Figure& figure, ChartRegion region) {
    const bool front = region.side == Side::Front;
    QPainterPath path = to_chart(front).map(figure_path(figure, region.part));
    // The trunk is drawn first and the limbs over it, so a point on a limb is the limb's.
    if (region.part == Part::Trunk) {
        // The lower legs are left out because they begin at y = 626, far below the trunk's end at
        // 452. The head only meets the trunk along the neck's edge.
        for (const Part over : {Part::ArmLeftOfReader, Part::ArmRightOfReader,
                                Part::ThighLeftOfReader, Part::ThighRightOfReader}) {
            path = path.subtracted(to_chart(front).map(figure_path(figure, over)));
        }
        // The back has no perineum region, so its trunk keeps that spot; cutting it there would
        // leave a hole that no region answers for.
        if (front)
            path = path.subtracted(to_chart(front).map(figure.perineum));
    }
    return path;
}

// The outlines take milliseconds to build (the trunk's subtractions): once, on first use.
const std::array<QPainterPath, CHART_REGION_COUNT>& region_paths() {
    // A local static is initialised once even when several threads call at the same time.
    // Afterwards the paths are only read.
    static const std::array<QPainterPath, CHART_REGION_COUNT> paths = [] {
        const Figure figure = figure_outline();
        std::array<QPainterPath, CHART_REGION_COUNT> built;
        for (std::size_t i = 0; i < built.size(); ++i)
            built[i] = build_region_path(figure, chart_regions()[i]);
        return built;
    }();
    return paths;
}

} // namespace

QPainterPath chart_region_path(ChartRegion region) {
    const int index = chart_region_index(region);
    // A region missing from chart_regions() gets an empty path instead of an index out of range.
    return index < 0 ? QPainterPath() : region_paths()[static_cast<std::size_t>(index)];
}

QPointF chart_region_label(ChartRegion region) {
    // Figure units, in the order of Part; a limb's point is that of the one on the right of
    // the picture, mirrored for the other.
    static constexpr std::array<double, 9> xs{0, 0, 138, 138, 56, 56, 52, 52, 0};
    static constexpr std::array<double, 9> ys{58, 290, 318, 318, 522, 522, 700, 700, 458};
    // Ties both tables to the enum: they are indexed by Part, so a new part or a new order there
    // needs the same change here.
    static_assert(static_cast<std::size_t>(Part::Perineum) + 1 == xs.size());
    const auto part = static_cast<std::size_t>(region.part);
    const double side = limb(region.part) == 0 ? 1.0 : -1.0;
    // The left arm on the front: (−138, 318) becomes (290 − 129.72, 226 + 298.92) = (160.28,
    // 524.92).
    return to_chart(region.side == Side::Front).map(QPointF(side * xs[part], ys[part]));
}

int chart_region_at(QPointF chart_point) {
    const auto& regions = chart_regions();
    const auto& paths = region_paths();
    // The perineum first: it lies over the trunk and the thighs.
    const int perineum = chart_region_index({Side::Front, Part::Perineum});
    if (paths[static_cast<std::size_t>(perineum)].contains(chart_point))
        return perineum;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        // The bounding box is a cheap test that spares most regions the exact one on the curves.
        // The first match wins, so on a shared edge the lower index is returned.
        if (static_cast<int>(i) != perineum && paths[i].boundingRect().contains(chart_point) &&
            paths[i].contains(chart_point))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace rules
