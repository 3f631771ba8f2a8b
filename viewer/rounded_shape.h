#pragma once
// The rounded rectangle that the chapter card and the chapter scrollbar draw.

#include <QPolygonF>

namespace viewer {

// The outline through the 12 control points (x1 + r, y1), (x2 − r, y1), (x2, y1),
// (x2, y1 + r), (x2, y2 − r), (x2, y2), (x2 − r, y2), (x1 + r, y2), (x1, y2),
// (x1, y2 − r), (x1, y1 + r), (x1, y1), smoothed as a closed quadratic B-spline: span k
// runs from the midpoint of points k−1 and k to the midpoint of points k and k+1 with
// point k as control, in `spline_steps` straight steps. The result holds
// 12 × spline_steps points, starting at the midpoint of the 12th and the 1st point; it
// is closed implicitly. A radius over half a side is not reduced.
QPolygonF rounded_rect_polygon(double x1, double y1, double x2, double y2, double r,
                               int spline_steps = 24);

} // namespace viewer
