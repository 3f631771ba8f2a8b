/*
 * Builds the outline of a rounded rectangle as a list of points, by sampling twelve quadratic
 * curves around its sides and corners.
 */
#include "viewer/rounded_shape.h"

#include <array>

namespace viewer {

QPolygonF rounded_rect_polygon(double x1, double y1, double x2, double y2, double r,
                               int spline_steps) {
    const std::array<QPointF, 12> p = {{
        {x1 + r, y1},
        {x2 - r, y1},
        {x2, y1},
        {x2, y1 + r},
        {x2, y2 - r},
        {x2, y2},
        {x2 - r, y2},
        {x1 + r, y2},
        {x1, y2},
        {x1, y2 - r},
        {x1, y1 + r},
        {x1, y1},
    }};
    // A count below 1 becomes 1, so the outline has at least 12 points.
    const int steps = spline_steps < 1 ? 1 : spline_steps;
    QPolygonF out;
    out.reserve(qsizetype{12} * steps);
    for (std::size_t k = 0; k < p.size(); ++k) {
        const QPointF& prev = p[(k + p.size() - 1) % p.size()];
        const QPointF& ctrl = p[k];
        const QPointF& next = p[(k + 1) % p.size()];
        const QPointF a = (prev + ctrl) / 2.0;
        const QPointF b = (ctrl + next) / 2.0;
        // t stops short of 1, because the next span starts where this one ends.
        for (int i = 0; i < steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double u = 1.0 - t;
            out.append(a * (u * u) + ctrl * (2.0 * u * t) + b * (t * t));
        }
    }
    return out;
}

} // namespace viewer
