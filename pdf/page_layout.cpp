/*
 * Places pages in one column and does the arithmetic of viewing them. layout_pages fixes the
 * offsets that page_rect and pages_between read, the centring and scrolling functions work out
 * view offsets, and the tile functions cut a page into squares for drawing.
 */
#include "pdf/page_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pdf {

int page_gap(double zoom) {
    return static_cast<int>(12.0 * zoom);
}

QRect PageLayout::page_rect(int page) const {
    const auto i = static_cast<std::size_t>(page);
    return QRect(QPoint(0, offsets[i]), sizes[i]);
}

std::pair<int, int> PageLayout::pages_between(int top, int bottom) const {
    const int n = page_count();
    int first = 0;
    // QRect's bottom() is the last row inside: a page 100 high at 0 ends at 99, so a view starting
    // at 100 skips it. A view wholly within a gap gives an empty range.
    while (first < n && page_rect(first).bottom() < top)
        ++first;
    int last = first;
    while (last < n && offsets[static_cast<std::size_t>(last)] < bottom)
        ++last;
    return {first, std::max(first, last)};
}

PageLayout layout_pages(const std::vector<QSize>& sizes, double zoom) {
    PageLayout layout;
    layout.sizes = sizes;
    layout.gap = page_gap(zoom);
    int y = 0;
    for (const QSize& s : sizes) {
        layout.total_width = std::max(layout.total_width, s.width());
        layout.offsets.push_back(y);
        // At zoom 1, pages 100 and 200 high start at 0 and 112, and the total is 324.
        y += s.height() + layout.gap;
    }
    layout.total_height = y;
    return layout;
}

QRectF hit_canvas_rect(const QRectF& page_rect, double zoom, int page_offset) {
    return QRectF(QPointF(page_rect.left() * zoom, page_rect.top() * zoom + page_offset),
                  QPointF(page_rect.right() * zoom, page_rect.bottom() * zoom + page_offset));
}

int centre_offset(double centre, int visible, int total) {
    const int view = std::max(1, visible);
    const int limit = std::max(0, total - view);
    // Rounds to the nearest pixel, then clamps: centre 900 in a view of 300 over 1000 wants 750
    // and gets 700.
    const auto wanted = static_cast<long long>(std::floor(centre - view / 2.0 + 0.5));
    return static_cast<int>(std::clamp<long long>(wanted, 0, limit));
}

QPoint centre_on(const QRectF& rect, const QSize& visible, int total_width, int total_height) {
    return QPoint(
        centre_offset((rect.left() + rect.right()) / 2.0, visible.width(), total_width),
        centre_offset((rect.top() + rect.bottom()) / 2.0, visible.height(), total_height));
}

int scroll_units(int offset, int units, int visible) {
    // In doubles and clamped: a wild wheel delta must not overflow the pixel offset.
    const double moved = std::trunc(static_cast<double>(units) * std::max(1, visible) / 10.0);
    // The result is not held to the pages' extent here and may be negative.
    const double target = static_cast<double>(offset) + moved;
    return static_cast<int>(std::clamp(target, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

std::vector<TileIndex> tiles_covering(const QRect& area, const QSize& page_size, int tile) {
    const QRect a = area.intersected(QRect(QPoint(0, 0), page_size));
    std::vector<TileIndex> out;
    if (a.isEmpty())
        return out;
    // right() and bottom() are inclusive, so an area ending at pixel 511 stays within tile 0.
    for (int row = a.top() / tile; row <= a.bottom() / tile; ++row)
        for (int col = a.left() / tile; col <= a.right() / tile; ++col)
            out.push_back({col, row});
    return out;
}

// Tiles at the right and bottom edges are cut to the page: at 1000 wide, column 1 covers 512 to
// 999, 488 pixels.
QRect tile_rect(TileIndex index, const QSize& page_size, int tile) {
    return QRect(index.col * tile, index.row * tile, tile, tile)
        .intersected(QRect(QPoint(0, 0), page_size));
}

} // namespace pdf
