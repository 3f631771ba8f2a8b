#pragma once
// Where the pages of a chapter lie on the page canvas, and the arithmetic of scrolling
// over them: pages stacked at x = 0 with a gap of trunc(12 x zoom) below each one.

#include <QPoint>
#include <QRectF>
#include <QSize>

#include <utility>
#include <vector>

namespace pdf {

// One search hit: its page and its rectangles in page points.
struct SearchHit {
    int page = 0;
    std::vector<QRectF> rects;
};

// trunc(12 x zoom): 15 at 1.3, 6 at 0.5, 36 at 3.0.
int page_gap(double zoom);

struct PageLayout {
    std::vector<QSize> sizes; // pixel size of each page at the zoom
    std::vector<int> offsets; // canvas y of each page's top edge
    int gap = 0;
    int total_width = 0;  // widest page
    int total_height = 0; // all pages, one gap below each, the last included

    int page_count() const { return static_cast<int>(sizes.size()); }
    QRect page_rect(int page) const;
    // Pages [first, last) that meet the canvas rows top..bottom (exclusive).
    std::pair<int, int> pages_between(int top, int bottom) const;
};

PageLayout layout_pages(const std::vector<QSize>& sizes, double zoom);

// A rectangle in page points as it lies on the canvas at `zoom`.
QRectF hit_canvas_rect(const QRectF& page_rect, double zoom, int page_offset);

// The view's offset along one axis that puts `centre` in the middle of a view `visible`
// pixels long, kept within 0..total - visible (0 when the pages are shorter).
int centre_offset(double centre, int visible, int total);

// The same along both axes for a rectangle.
QPoint centre_on(const QRectF& rect, const QSize& visible, int total_width, int total_height);

// Scrolling by units of a tenth of the visible length, the new offset cut to whole pixels.
int scroll_units(int offset, int units, int visible);

// The device-pixel tiles of a page that cover `area` (page pixels at the render scale).
inline constexpr int TILE = 512;
struct TileIndex {
    int col;
    int row;
};
std::vector<TileIndex> tiles_covering(const QRect& area, const QSize& page_size, int tile = TILE);
QRect tile_rect(TileIndex index, const QSize& page_size, int tile = TILE);

} // namespace pdf
