#pragma once
// The two figures of the burn chart bong.png as shapes: the generator draws them and the
// tickable chart hit-tests and highlights the same shapes, so the two cannot drift apart.

#include <QPainterPath>
#include <QPointF>

#include "rules/body_surface.h"

namespace rules {

// The picture is CHART_SIDE pixels square.
inline constexpr int CHART_SIDE = 1600;
inline constexpr double FIGURE_SCALE = 0.94;

// The regions of one figure, in a frame 360 wide (x from -180) and 820 high, facing us.
// Index 0 of each limb pair is the limb drawn at x > 0.
struct Figure {
    QPainterPath head_neck, trunk, perineum;
    QPainterPath arm[2], thigh[2], leg[2];
};
Figure figure_outline();

// Where the figure's frame origin lies on the picture.
QPointF figure_origin(bool front);

// A region's outline in picture pixels; the trunk without the limbs and perineum drawn
// over it.
QPainterPath chart_region_path(ChartRegion region);
// The centre of the region's percentage label on the picture.
QPointF chart_region_label(ChartRegion region);
// The index in chart_regions() of the region under a picture point, or -1.
int chart_region_at(QPointF chart_point);

} // namespace rules
